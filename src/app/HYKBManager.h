// The opening scene's root object: it starts the background load of the main scene with its
// activation held, plays the intro clip, and lets the main scene in when the clip has ended. In the
// main scene it runs the store logic when the trigger asks (Init), which always ends by hiding the
// store overlay and announcing "HYKB_LogicFinish" on the event bus. Persistent across scene changes.
#pragma once

#include "app/EChannelType.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <memory>
#include <optional>
#include <string>

namespace torvane {

class Image;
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
    };

    HYKBManager() = default;
    explicit HYKBManager(Setup setup);

    Image* bgImage = nullptr;
    Node* uiRoot = nullptr;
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

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnVideoEnd();

    std::optional<std::string> signingText_;
};

// In the main scene: hands over to the store logic unless the channel is Google Play or the App Store.
class HYKBManagerTrigger : public Behaviour {
  protected:
    void Start() override;
};

}  // namespace torvane
