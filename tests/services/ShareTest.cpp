// Sharing over the bridge, against the stand-ins of the share plug-in, the intent and the activity in
// an embedded JVM: the plug-in's four texts, the capture they refer to, the text-only share sheet,
// and the game-over screen's share on Android.
#include "engine/Node.h"
#include "engine/ScreenCaptures.h"
#include "platform/TempFolder.h"
#include "screens/SceneFixture.h"
#include "services/NativeShare.h"
#include "services/Share.h"
#include "support/JvmFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::LogCapture;

// The JVM fixture supplies the bridge and the record of Java calls; this class adds the world, the
// queue of screen captures and a temporary data folder.
class ShareTest : public test::JvmFixture {
  protected:
    Share& MakeShare(const std::string& pluginClass = "com.zelk.torvane.SharePlugin") {
        Share::Setup setup;
        setup.bridge = bridge.get();
        setup.captures = &captures;
        setup.dataFolder = data.Path();
        setup.sharePluginClass = pluginClass;
        Share& share = world.CreateNode("Share").AddComponent<Share>(setup);
        world.Step();
        return share;
    }

    World world;
    ScreenCaptures captures;
    test::TempFolder data;
};

// The last argument decides the fourth text: false passes an empty one, true the path of the
// picture. The Chinese texts and the emoji, which Java stores as two characters, must come through
// the bridge unchanged.
TEST_F(ShareTest, HandsFourTextsToThePluginWithThePictureOnlyWhenAsked) {
    LogCapture log;
    Share& share = MakeShare();
    EXPECT_EQ(Share::instance(), &share);
    EXPECT_EQ(share.imagePath, (data.Path() / "ZelkGame.png").string());
    EXPECT_TRUE(log.Contains("sharePluginClass is not null"));
    share.CallShare("头条", "subject", "一起玩😀", false);
    share.CallShare("头条", "subject", "一起玩😀", true);
    EXPECT_EQ(Calls(),
              "SharePlugin.share [头条] [subject] [一起玩😀] []\n"
              "SharePlugin.share [头条] [subject] [一起玩😀] [" +
                  share.imagePath + "]");
    EXPECT_TRUE(log.Contains("share call start : " + share.imagePath));
    EXPECT_TRUE(log.Contains("share call end"));
}

// A missing class does not stop the component from being created; it is only logged. The later
// call then reaches no Java method and leaves an error in the log.
TEST_F(ShareTest, WithoutThePluginItSaysSoAndASharingFailsInTheBridge) {
    LogCapture log;
    Share& share = MakeShare("com.example.NoPlugin");
    EXPECT_TRUE(log.Contains("sharePluginClass is null"));
    share.CallShare("a", "b", "c", true);
    EXPECT_EQ(Calls(), "");
    EXPECT_FALSE(log.Errors().empty());
}

// ScreenShot only queues a request. The callbacks stay silent until Serve has handed out the file,
// so a caller must not expect the picture when ScreenShot returns.
TEST_F(ShareTest, CapturesGoToTheOneFixedFileOnceTheFrameIsDrawn) {
    Share& share = MakeShare();
    std::vector<bool> told;
    share.ScreenShot([&](bool saved) { told.push_back(saved); });
    share.ScreenShot([&](bool saved) { told.push_back(saved); });
    EXPECT_TRUE(told.empty());
    std::vector<std::string> written;
    // Stands in for the code that writes the picture: it notes the path and reports success, after
    // which both callbacks receive true.
    captures.Serve([&](const std::filesystem::path& file) {
        written.push_back(file.string());
        return true;
    });
    EXPECT_EQ(written, (std::vector<std::string>{share.imagePath, share.imagePath}))
        << "the second write wins";
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
}

// Of the four arguments, just the text and the chooser title reach the intent; the picture path
// and the web address do not appear in it. The call without a title gives an empty one.
TEST_F(ShareTest, NativeShareSendsThePlainTextThroughAChooser) {
    NativeShare::Setup setup;
    setup.bridge = bridge.get();
    setup.captures = &captures;
    setup.dataFolder = data.Path();
    NativeShare& native = world.CreateNode("NativeShare").AddComponent<NativeShare>(setup);
    // The request is there before anything is shared, so it can come only from creating the
    // component.
    EXPECT_TRUE(captures.Pending()) << "its creation asks for a screenshot";
    EXPECT_EQ(native.ScreenShotPath(), data.Path().string() + "/新年祝福.png");
    native.Share("来玩 Torvane", "/ignored.png", "https://ignored.example", "分享到");
    native.ShareScreenshotWithText("text only");
    EXPECT_EQ(
        Calls(),
        "Activity.startActivity chooser title=[分享到] of action=android.intent.action.SEND type=text/plain "
        "android.intent.extra.TEXT=来玩 Torvane\n"
        "Activity.startActivity chooser title=[] of action=android.intent.action.SEND type=text/plain "
        "android.intent.extra.TEXT=text only");
}

// The game-over screen on Android: the capture first, then the plug-in with the player's language.
class GameOverAndroidShareTest : public test::JvmFixture {};

// Follows one tap through both stages: it queues a capture, and the plug-in is called only after
// the capture has been served. Sharing at once would refer to a picture not yet written.
TEST_F(GameOverAndroidShareTest, SharesTheCaptureWithALineInThePlayersLanguage) {
    // The test already has the JVM fixture as its base, so the game scene comes in as a local
    // object. The using lines make the members it needs reachable from the test body.
    struct Scene : test::SceneFixture {
        using SceneFixture::BuildAndDeal;
        using SceneFixture::GetBoard;
        using SceneFixture::scene;
        using SceneFixture::Tap;
        using SceneFixture::world;
        // Needed to make the struct concrete, since GoogleTest leaves TestBody purely virtual; it
        // is never run as a test.
        void TestBody() override {}
    } game;
    ScreenCaptures captures;
    test::TempFolder data;
    Share::Setup setup;
    setup.bridge = bridge.get();
    setup.captures = &captures;
    setup.dataFolder = data.Path();
    setup.sharePluginClass = "com.zelk.torvane.SharePlugin";
    // Added to the game's own world before the scene is built, so the game-over screen shares
    // through this component.
    Share& share = game.world.CreateNode("Share").AddComponent<Share>(setup);
    game.BuildAndDeal();
    // A score that is easy to recognise; the expected text below must contain 345.
    game.GetBoard().score = 345;
    game.GetBoard().ShowGameOverUI();
    game.Tap(*game.scene.gameOverUI->shareButton);
    EXPECT_EQ(Calls(), "") << "the share waits for the capture";
    int written = 0;
    captures.Serve([&](const std::filesystem::path& file) {
        EXPECT_EQ(file.string(), share.imagePath);
        ++written;
        return true;
    });
    // One tap leads to exactly one capture.
    EXPECT_EQ(written, 1);
    EXPECT_EQ(Calls(), "SharePlugin.share [Torvane] [Torvane] [我在 Torvane 中得了345分，你能超过我吗？] [" +
                           share.imagePath + "]");
}

}  // namespace
}  // namespace torvane
