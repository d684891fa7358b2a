// The opening scene's root object: it starts the background load of the main scene with its
// activation held, plays the intro clip, and lets the main scene in when the clip has ended. In the
// main scene it runs the store logic when the trigger asks (Init), which always ends by hiding the
// store overlay and announcing "HYKB_LogicFinish" on the event bus. Persistent across scene changes.
#pragma once

#include "app/EChannelType.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sequence.h"
#include "store/CheckUpdateData.h"
#include "store/StoreServices.h"

#include <memory>
#include <optional>
#include <string>

namespace torvane {

class Image;
class KBUpdatePanel;
class Node;
class SceneLoad;
class VideoPlayer;

class HYKBManager : public Behaviour {
  public:
    struct Setup {
        EGameType gameType = EGameType::None;
        std::string checkUpdateUrl;
        std::string mainScene;
        std::optional<std::string> signingText;  // the store's; never logged
        StoreServices services;
    };

    HYKBManager() = default;
    explicit HYKBManager(Setup setup);

    Image* bgImage = nullptr;
    Node* uiRoot = nullptr;
    // The canvas of uiRoot: persistent beneath the scenes until the store logic starts, then raised
    // over the game scene.
    Node* overlayCanvas = nullptr;
    KBUpdatePanel* kbUpdatePanel = nullptr;
    VideoPlayer* videoPlayer = nullptr;
    EGameType gameType = EGameType::None;
    std::string checkUpdateUrl;
    std::string mainScene;
    std::shared_ptr<SceneLoad> gameScene;

    void PlayVideo();
    void LoadMainScene();
    void Init();
    void HideUIRoot();
    void HideHYKBUIRoot();

    // The update check: the frame-driven request to the version service, then its evaluation.
    Sequence CheckUpdate();
    // Shows the prompt when the store wants an update of a newer version, else ends the store logic.
    void CheckUpdate(const CheckUpdateData& cud);
    static std::string GetHYKBGameId(EGameType game);
    // MD5 of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
    static std::string MD5Str(const std::string& input);
    std::string GetTimeSpan() const;
    // True while the request to the version service is under way (from Init to its evaluation).
    bool UpdateCheckInFlight() const { return updateInFlight_; }
    // The title's page in the store app (on the desktop, the store website's page in the browser).
    void OpenOnHYKBApp(const std::string& gameId);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnVideoEnd();

    std::optional<std::string> signingText_;
    StoreServices services_;
    bool updateInFlight_ = false;
};

// The longest answer of the version service that is read; a longer one is a failed transfer.
inline constexpr std::size_t kCheckUpdateBodyLimit = 256 * 1024;

// In the main scene: hands over to the store logic unless the channel is Google Play or the App Store.
class HYKBManagerTrigger : public Behaviour {
  protected:
    void Start() override;
};

}  // namespace torvane
