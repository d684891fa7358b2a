#include "app/OpeningScene.h"

#include "ads/SDKManager.h"
#include "app/VideoPlayer.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "store/HYKBFcm.h"
#include "store/KBUpdatePanel.h"

namespace torvane {

void BuildOpeningScene(Node& scene, const OpeningSceneSetup& setup) {
    World& world = scene.GetWorld();
    Node& store = world.CreateNode("HYKBManager", &scene);
    auto& manager = store.AddComponent<HYKBManager>(setup.store);

    Node& canvas = world.CreateNode("Canvas", &store);
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    Node& background = world.CreateNode("BgImage", &canvas);
    background.AddComponent<RectTransform>().Stretch();
    // A fill: black behind the clip's letterbox until it ends.
    auto& bgImage = background.AddComponent<Image>(Color{0, 0, 0, 1});
    bgImage.raycastTarget = false;
    manager.bgImage = &bgImage;

    Node& video = world.CreateNode("VideoPlayer", &canvas);
    video.SetActive(false);
    video.AddComponent<RectTransform>().Stretch();
    video.AddComponent<RawImage>().raycastTarget = true;  // a tap skips the intro
    manager.videoPlayer = &video.AddComponent<VideoPlayer>(setup.video, setup.audio, setup.introClip);

    // The store overlay has a canvas of its own, so that it can be raised over the game scene
    // without the opening's background.
    Node& overlay = world.CreateNode("StoreOverlay", &store);
    overlay.AddComponent<Canvas>();
    overlay.AddComponent<GraphicRaycaster>();
    manager.overlayCanvas = &overlay;
    Node& uiRoot = world.CreateNode("UIRoot", &overlay);
    uiRoot.AddComponent<RectTransform>().Stretch();
    manager.uiRoot = &uiRoot;
    manager.kbUpdatePanel = &KBUpdatePanel::Build(world, uiRoot);

    world.CreateNode("Main", &scene).AddComponent<Main>(setup.main);
    world.CreateNode("SDKManager", &scene).AddComponent<SDKManager>();
    world.CreateNode("HYKBFcm", &scene).AddComponent<HYKBFcm>();
}

}  // namespace torvane
