// Sharing from the device: a capture of the whole screen into one fixed PNG in the data folder
// ("ZelkGame.png", replaced by every capture) and a share request (headline, subject, text and,
// optionally, that picture) handed to the application's share plug-in through the Android bridge.
// One live instance, persistent across scene changes. Off Android there is no plug-in: the captures
// still work, the share requests fail in the bridge (logged).
#pragma once

#include "engine/Component.h"
#include "engine/ScreenCaptures.h"

#include <filesystem>
#include <string>

namespace torvane {

class AndroidBridge;

class Share : public Component {
  public:
    struct Setup {
        AndroidBridge* bridge = nullptr;
        ScreenCaptures* captures = nullptr;  // nullptr: nothing is drawn, nothing can be captured
        std::filesystem::path dataFolder;
        std::string sharePluginClass;          // the plug-in's class with the static share(4 texts)
        std::filesystem::path picturesFolder;  // off Android a shared picture is saved here instead
    };

    Share() = default;
    explicit Share(Setup setup) : setup_(std::move(setup)) {}

    // The live instance, or nullptr before one was made.
    static Share* instance();

    std::string imagePath;  // set when the service first becomes active

    bool OnAndroid() const;
    const std::filesystem::path& PicturesFolder() const { return setup_.picturesFolder; }
    // Captures the screen once the current frame is drawn into imagePath; `done` hears the result.
    void ScreenShot(ScreenCaptures::Done done = {});
    // The same capture into another file (the desktop's pictures folder).
    void ScreenShotTo(const std::filesystem::path& file, ScreenCaptures::Done done = {});
    void CallShare(const std::string& handline, const std::string& subject, const std::string& text,
                   bool image);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    Setup setup_;
    bool started_ = false;
};

}  // namespace torvane
