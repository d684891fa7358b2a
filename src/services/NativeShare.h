// A plain-text share through the system's share sheet (an ACTION_SEND intent in a chooser), and a
// screenshot under a configurable name in the data folder. Nothing in the game calls it; it is
// there for buttons that want a text-only share. Persistent across scene changes.
#pragma once

#include "engine/Component.h"
#include "engine/ScreenCaptures.h"

#include <filesystem>
#include <string>

namespace torvane {

class AndroidBridge;

class NativeShare : public Component {
  public:
    struct Setup {
        AndroidBridge* bridge = nullptr;
        ScreenCaptures* captures = nullptr;
        std::filesystem::path dataFolder;
    };

    NativeShare() = default;
    explicit NativeShare(Setup setup) : setup_(std::move(setup)) {}

    std::string ScreenshotName = "新年祝福.png";

    void ScreenShot();
    std::string ScreenShotPath() const;
    // The message carries `shareText` only: `imagePath` and `url` are not attached.
    void Share(const std::string& shareText, const std::string& imagePath, const std::string& url,
               const std::string& subject);
    void ShareScreenshotWithText(const std::string& text);

  protected:
    void Awake() override;

  private:
    Setup setup_;
};

}  // namespace torvane
