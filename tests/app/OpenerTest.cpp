// The two alternative openers: a logo shown for its time, and a splash clip on white that a tap
// cancels; each then loads the next scene in its place.
#include "app/LogoPanel.h"
#include "app/VideoPlayer.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "platform/RecordingAudio.h"
#include "platform/ScriptedVideo.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Runs two opening scenes in a test world with a scripted clip and recorded sound. The constructor
// registers an empty scene to land in and two openers, each holding one component set to load that
// empty scene. A test loads an opener by name, steps the world by a known amount and asks which
// scene is active. The video and audio are declared before the world so that they outlive it,
// since the splash component is handed pointers to them.
struct Openers {
    ScriptedVideo video;
    RecordingAudio audio;
    World world;
    SceneManager& scenes = Singleton<SceneManager>::Instance(world);

    Openers() {
        scenes.Register("Next", [](Node&) {});
        scenes.Register("Logo", [](Node& root) {
            auto& logo = root.GetWorld().CreateNode("Logo", &root).AddComponent<LogoPanel>();
            logo.logoDurTime = 1.0f;
            logo.NextScene = "Next";
        });
        // Captures this because the component needs the addresses of two members, so the fixture
        // must stay in place while this scene can be loaded.
        scenes.Register("Splash", [this](Node& root) {
            auto& splash =
                root.GetWorld().CreateNode("Splash", &root).AddComponent<SplashVideo>(&video, &audio);
            splash.videoUrl = "splash.webm";
            splash.mainScene = "Next";
        });
    }
    // Gives an empty name while no scene is active, so a comparison fails cleanly instead of
    // reading through null.
    std::string Active() const { return scenes.ActiveScene() ? scenes.ActiveScene()->Name() : ""; }
};

TEST(OpenerTest, TheLogoGivesWayAfterItsTime) {
    Openers o;
    ASSERT_TRUE(o.scenes.LoadScene("Logo"));
    o.world.StepSeconds(1.0);  // started in the first frame: its second is not over yet
    EXPECT_EQ(o.Active(), "Logo");
    o.world.Step();
    EXPECT_EQ(o.Active(), "Next");
}

TEST(OpenerTest, TheSplashClipPlaysOnAWhiteFill) {
    Openers o;
    o.video.Add("splash.webm", ScriptedVideo::Evenly(30));
    ASSERT_TRUE(o.scenes.LoadScene("Splash"));
    o.world.StepFrames(2);
    Node* white = o.scenes.ActiveScene()->FindChild("Splash");
    // Each lookup passes a null on, so a missing level ends at the assertion below.
    white = white ? white->FindChild("SplashCanvas") : nullptr;
    white = white ? white->FindChild("White") : nullptr;
    ASSERT_NE(white, nullptr);
    auto* image = white->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // Without a picture, only a fill draws anything.
    EXPECT_TRUE(image->plainFill);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
}

TEST(OpenerTest, TheSplashClipPlaysToItsEndOrUntilATap) {
    for (bool tap : {false, true}) {
        Openers o;
        o.video.Add("splash.webm", ScriptedVideo::Evenly(30));  // one second
        ASSERT_TRUE(o.scenes.LoadScene("Splash"));
        o.world.StepFrames(10);
        ASSERT_EQ(o.Active(), "Splash") << tap;
        if (tap) {
            Vec2 middle{o.world.Camera().ScreenWidth() / 2, o.world.Camera().ScreenHeight() / 2};
            o.world.Input().PointerDown(0, middle);
            // Press and release get a frame each, and the scene is checked after the second.
            o.world.Step();
            o.world.Input().PointerUp(0, middle);
            o.world.Step();
            EXPECT_EQ(o.Active(), "Next") << "a tap cancels the splash";
        } else {
            // 10 + 18 = 28 steps leave the 30-frame clip running; 4 more make 32, past its end.
            o.world.StepFrames(18);
            EXPECT_EQ(o.Active(), "Splash") << "the clip was not over";
            o.world.StepFrames(4);
            EXPECT_EQ(o.Active(), "Next");
        }
    }
}

}  // namespace
}  // namespace torvane
