// The opening scene: the intro clip plays while the main scene is built with its activation held,
// and the main scene takes over only after the clip's last picture has had its time; a clip that is
// missing, cannot be opened or breaks off, and a tap on the intro, all count as the clip's end.
#include "ShellFixture.h"

#include "app/HYKBManager.h"
#include "app/VideoPlayer.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "platform/TempFolder.h"
#include "platform/webm/WebmVideo.h"
#include "screens/StartUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace torvane {
namespace {

using test::LogCapture;
using test::ShellFixture;

// Launches the whole shell with a scripted clip and follows the change from the opening scene to
// the main scene. The script fixes how many pictures there are and how the clip fails, and the
// tests step the world by hand and watch the player, the active scene and the log. Each way the
// clip can end must lead to the start screen. Player fetches the video player anew from the
// manager in the world, so it may be called once the shell has been launched.
VideoPlayer& Player(World& world) {
    return *Singleton<HYKBManager>::Instance(world).videoPlayer;
}

// Counts errors of the video category alone, so complaints from other parts of the shell do not
// disturb the checks for none or exactly one.
int VideoErrors(const LogCapture& log) {
    return static_cast<int>(std::count_if(log.All().begin(), log.All().end(), [](const auto& line) {
        return line.category == "video" && line.level == Log::Level::Error;
    }));
}

TEST(IntroTest, TheMainSceneTakesOverOnlyAfterTheLastPicture) {
    LogCapture log;
    ShellFixture f;
    constexpr int kPictures = 20;
    f.video.Add(ShellFixture::Clip(), ScriptedVideo::Evenly(kPictures));
    f.Launch();
    SceneManager& scenes = Singleton<SceneManager>::Instance(f.world);
    bool builtDuringIntro = false;
    int lastPictureFrame = -1;
    while (!f.shell->Game()) {
        ASSERT_LT(f.world.Time(), 10.0) << "the main scene never took over";
        f.world.Step();
        VideoPlayer& player = Player(f.world);
        // The picture on screen is the only one held: the next is looked at without its pixels.
        ASSERT_LE(player.PictureBytes(), std::size_t{4 * 4 * 4}) << "frame " << f.world.Frame();
        if (player.PicturesShown() == kPictures && lastPictureFrame < 0)
            lastPictureFrame = static_cast<int>(f.world.Frame());
        if (player.PicturesShown() < kPictures || lastPictureFrame == f.world.Frame()) {
            // Until the last picture has had its frame, the opening scene stays the active one.
            ASSERT_EQ(f.shell->Game(), nullptr) << "frame " << f.world.Frame();
            ASSERT_EQ(scenes.ActiveScene()->Name(), Shell::kOpeningScene);
            builtDuringIntro = builtDuringIntro || scenes.GetNode().GetWorld().Root().FindChild("Game");
        }
    }
    EXPECT_TRUE(builtDuringIntro) << "the main scene was to be built while the clip played";
    EXPECT_EQ(Player(f.world).PicturesShown(), kPictures);
    EXPECT_GT(f.world.Frame(), lastPictureFrame);
    // The pictures took their time: the clip's 20 frames of 1/30 s, after the first frame.
    EXPECT_GE(f.world.Time(), kPictures / 30.0);
    f.world.Step();
    EXPECT_TRUE(f.shell->Game()->startUI->IsShow());
    EXPECT_EQ(VideoErrors(log), 0);
    EXPECT_EQ(f.world.Root().FindChild(Shell::kOpeningScene), nullptr)
        << "the opening scene was to be replaced";
    // The player lives on with the store's manager; the pictures do not.
    EXPECT_EQ(Player(f.world).PictureBytes(), 0u);
    EXPECT_EQ(Player(f.world).GetNode().GetComponent<RawImage>()->Pixels(), nullptr);
}

TEST(IntroTest, TheBackdropFillsTheScreenBlackUntilTheClipEnds) {
    ShellFixture f;
    f.video.Add(ShellFixture::Clip(), ScriptedVideo::Evenly(10));
    f.Launch();
    f.world.StepFrames(3);
    Image* backdrop = Singleton<HYKBManager>::Instance(f.world).bgImage;
    ASSERT_NE(backdrop, nullptr);
    // An image without a picture draws nothing unless it is a fill.
    EXPECT_TRUE(backdrop->sprite.empty());
    EXPECT_TRUE(backdrop->plainFill);
    EXPECT_EQ(backdrop->color, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(Player(f.world).IsPlaying());
    Player(f.world).Skip();
    f.world.Step();
    EXPECT_EQ(backdrop->color, (Color{1, 1, 1, 1})) << "white once the clip has ended";
}

TEST(IntroTest, AClipThatCannotPlayCountsAsEndedWithOneLogLine) {
    struct Case {
        const char* name;
        bool scripted;
        ScriptedVideo::Script script;
    };
    ScriptedVideo::Script corrupt;
    corrupt.unopenable = true;
    // This clip opens and shows three pictures before it fails, which exercises the error in
    // mid-play and not the one at opening.
    ScriptedVideo::Script breaks = ScriptedVideo::Evenly(3);
    breaks.breaksAfterPictures = true;
    const Case cases[] = {
        {"missing", false, {}},
        {"corrupt", true, corrupt},
        {"breaks off", true, breaks},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ShellFixture f;
        // The missing clip is the one that is never registered with the scripted video.
        if (c.scripted) f.video.Add(ShellFixture::Clip(), c.script);
        f.Launch();
        ASSERT_TRUE(f.RunUntilGame(2)) << c.name << ": stuck on the opening scene";
        f.world.Step();
        EXPECT_TRUE(f.shell->Game()->startUI->IsShow()) << c.name;
        EXPECT_EQ(VideoErrors(log), 1) << c.name;
    }
}

TEST(IntroTest, ACorruptClipFileReachesTheStartScreen) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Video");
    std::ofstream(folder.Path() / "Video" / "Intro.webm") << std::string(4096, '\x5a');
    LogCapture log;
    ShellFixture f;
    WebmVideo webm;
    ShellSetup setup = f.Setup(&webm);
    setup.assetsFolder = folder.Path();  // the clip only; the game's own assets stay
    f.Launch(std::move(setup));
    ASSERT_TRUE(f.RunUntilGame(2)) << "stuck on the opening scene";
    f.world.Step();
    EXPECT_TRUE(f.shell->Game()->startUI->IsShow());
    EXPECT_EQ(VideoErrors(log), 1);
}

TEST(IntroTest, ATapOnTheIntroSkipsIt) {
    ShellFixture f;
    f.video.Add(ShellFixture::Clip(), ScriptedVideo::Evenly(300));  // ten seconds
    f.Launch();
    f.world.StepFrames(5);
    ASSERT_TRUE(Player(f.world).IsPlaying());
    Vec2 middle{f.world.Camera().ScreenWidth() / 2, f.world.Camera().ScreenHeight() / 2};
    f.world.Input().PointerDown(0, middle);
    // A frame passes between down and up so that the press is seen before it is released.
    f.world.Step();
    f.world.Input().PointerUp(0, middle);
    ASSERT_TRUE(f.RunUntilGame(1)) << "the tap did not end the intro";
    // Far fewer than the 300 pictures were shown, so it was the tap that ended the clip and not
    // its natural end.
    EXPECT_LT(Player(f.world).PicturesShown(), 20);
}

TEST(IntroTest, TheClipsSoundPlaysWithItsFirstPictureAndStopsWhenSkipped) {
    ShellFixture f;
    ScriptedVideo::Script script = ScriptedVideo::Evenly(300);
    // Ten seconds of mono sound at 48000 samples a second, as long as the 300 pictures at 30 a
    // second. The sound therefore cannot run out before the skip.
    script.sound = PcmSound{48000, 1, std::vector<std::int16_t>(48000 * 10, 100)};
    f.video.Add(ShellFixture::Clip(), script);
    f.Launch();
    f.world.Step();
    ASSERT_EQ(Player(f.world).PicturesShown(), 1);
    // The voice is found by the clip's path because others may be playing, and a voice without a
    // clip is passed over.
    auto voice = std::find_if(f.audio.Voices().begin(), f.audio.Voices().end(), [](RecordingVoice* v) {
        return v->Clip() && v->Clip()->Path() == ShellFixture::Clip().string();
    });
    ASSERT_NE(voice, f.audio.Voices().end()) << "the clip's sound was not played";
    EXPECT_TRUE((*voice)->IsPlaying());
    f.shell->SkipIntro();
    // Checked without another frame, so skipping must silence the voice at once.
    EXPECT_FALSE((*voice)->IsPlaying());
}

}  // namespace
}  // namespace torvane
