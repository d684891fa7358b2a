/*
 * Runs two openers that each end by asking the single SceneManager to load a scene by name: one
 * waits on a timer, the other builds a canvas with a white fill and a movie image and waits for
 * its player to report the end.
 */
#include "app/LogoPanel.h"

#include "app/VideoPlayer.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace torvane {

void LogoPanel::Start() {
    GetNode().Invoke("LoadNextScene", logoDurTime,
                     [this] { Singleton<SceneManager>::Instance(GetWorld()).LoadScene(NextScene); });
}

void SplashVideo::Start() {
    World& world = GetWorld();
    Node& canvas = world.CreateNode("SplashCanvas", &GetNode());
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    Node& white = world.CreateNode("White", &canvas);
    white.AddComponent<RectTransform>().Stretch();
    // Takes no raycast, so the movie image is the one target for taps here.
    white.AddComponent<Image>(Color{1, 1, 1, 1}).raycastTarget = false;
    Node& movie = world.CreateNode("Movie", &canvas);
    movie.AddComponent<RectTransform>().Stretch();
    movie.AddComponent<RawImage>().raycastTarget = true;  // a tap anywhere cancels
    auto& player = movie.AddComponent<VideoPlayer>(library_, audio_, videoUrl);
    // Set before Play, so the end of the clip finds its handler however soon it comes.
    player.loopPointReached = [this] { Singleton<SceneManager>::Instance(GetWorld()).LoadScene(mainScene); };
    player.Play();
}

}  // namespace torvane
