/*
 * Runs the opening in two stages. Start begins loading the main scene with its activation held,
 * and the end of the clip releases it through OnVideoEnd and LoadMainScene. Later the trigger in
 * the main scene calls Init, which either starts the update check or finishes at once through
 * HideUIRoot. The object survives the scene change, so both stages share its fields.
 */
#include "app/HYKBManager.h"

#include "app/Main.h"
#include "app/VideoPlayer.h"
#include "app/ZelkEvent.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "platform/net/NetworkReachability.h"
#include "progress/UConst.h"

namespace torvane {

HYKBManager::HYKBManager(Setup setup)
    : gameType(setup.gameType),
      checkUpdateUrl(std::move(setup.checkUpdateUrl)),
      mainScene(std::move(setup.mainScene)),
      signingText_(std::move(setup.signingText)),
      services_(setup.services) {}

void HYKBManager::Awake() {
    // The engine's own analytics and reporting: this engine has none, so nothing is collected.
    SceneManager::DontDestroyOnLoad(GetNode());
    Log::Info("shell", "start main");
}

void HYKBManager::Start() {
    Log::Info("shell", "-----------开始异步加载场景: {}", static_cast<float>(GetWorld().Time()));
    gameScene = Singleton<SceneManager>::Instance(GetWorld()).LoadSceneAsync(mainScene);
    // Without this hold the main scene could take over in the middle of the clip.
    if (gameScene) gameScene->allowSceneActivation = false;
    Log::Info("shell", "-----------开始播放视频: {}", static_cast<float>(GetWorld().Time()));
    PlayVideo();
}

void HYKBManager::PlayVideo() {
    if (!videoPlayer) {
        OnVideoEnd();  // nothing to wait for
        return;
    }
    videoPlayer->GetNode().SetActive(true);
    // Set before Play, so that even a clip that ends at once is noticed.
    videoPlayer->loopPointReached = [this] { OnVideoEnd(); };
    videoPlayer->Play();
}

void HYKBManager::OnVideoEnd() {
    // Opaque white tint: the background picture shows in its own colours while the scenes change.
    if (bgImage) bgImage->color = Color{1, 1, 1, 1};
    LoadMainScene();
}

void HYKBManager::LoadMainScene() {
    Log::Info("shell", "-----------切场景: {}", static_cast<float>(GetWorld().Time()));
    if (gameScene) gameScene->allowSceneActivation = true;
}

void HYKBManager::Init() {
    if (videoPlayer) videoPlayer->GetNode().SetActive(false);
    if (overlayCanvas) {
        // Over everything of the game scene, which is drawn after the persistent objects.
        overlayCanvas->SetParent(GetWorld().Root());
        overlayCanvas->SetAsLastSibling();
    }
    // No network, and below it a missing signing text, HTTP client or address, end the store logic
    // straight away, so the game does not wait for a check that cannot run.
    if (!services_.network || !services_.network->IsReachable()) {
        HideUIRoot();
        Log::Info("store", "当前设备无网络，直接进游戏");
        return;
    }
    if (!signingText_ || !services_.http || checkUpdateUrl.empty()) {
        Log::Info("store", "{}; the update check is skipped",
                  !signingText_     ? "no store signing text"
                  : !services_.http ? "no HTTP client"
                                    : "no version service address");
        HideUIRoot();
        return;
    }
    GetNode().StartSequence(CheckUpdate());
}

// Unlike HideHYKBUIRoot, this also pushes the finish event, so use it where the store logic ends.
void HYKBManager::HideUIRoot() {
    HideHYKBUIRoot();
    Singleton<ZelkEvent::EventManager>::Instance(GetWorld())
        .PushEvent(std::string(UConst::Event_HYKBLogicFinish));
}

void HYKBManager::HideHYKBUIRoot() {
    if (uiRoot) uiRoot->SetActive(false);
}

void HYKBManagerTrigger::Start() {
    EChannelType channel = Singleton<Main>::Instance(GetWorld()).channelType;
    // On these two channels Init is not called, so no finish event is pushed from here.
    if (channel == EChannelType::AppleStore || channel == EChannelType::GooglePlay) return;
    Singleton<HYKBManager>::Instance(GetWorld()).Init();
}

}  // namespace torvane
