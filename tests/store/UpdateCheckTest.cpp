// The update check against a stand-in of the store's version service on loopback HTTPS: what the
// request carries, how each kind of answer is judged, and that nothing the service does keeps the
// player out of the game.
#include "StoreRun.h"
#include "VersionServiceStandIn.h"

#include "app/Main.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace torvane {
namespace {

using test::LogCapture;
using test::StoreRun;
using test::TempFolder;
using test::VersionServiceStandIn;

// The device's clock set to UTC+8, where the time stamp is the Unix time in seconds.
class ChinaTime {
  public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. An empty `old_` means TZ was not set at all, which differs from being set to an
    // empty text.
    ChinaTime() {
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        setenv("TZ", "Asia/Shanghai", 1);
        // The C library keeps the zone it has read, so it must be told to read TZ again after each
        // change.
        tzset();
    }
    // Puts back the earlier zone, or removes TZ if there was none, so later tests in the same
    // process see the environment they would have had.
    ~ChinaTime() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> old_;
};

// Looks for `text` anywhere within a message, whereas LogCapture's own Contains wants the whole
// message to match. The search for leaked text needs this looser form.
bool Contains(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.All())
        if (line.message.find(text) != std::string::npos) return true;
    return false;
}

TEST(UpdateCheckTest, TheRequestSendsItsFieldsInOrderSignedWithTheTimeStamp) {
    // Declared first and so destroyed last: the zone holds for the whole launch.
    ChinaTime china;
    LogCapture log;
    TempFolder folder;
    VersionServiceStandIn service(folder.Path());
    ASSERT_TRUE(service.Ready());
    service.Answer(R"({"code":"100","result":{"force_update":"-1"}})");
    StoreRun run(service.Certificate());
    ASSERT_TRUE(run.Launch(service.Host(), 5));

    auto received = service.Received();
    ASSERT_EQ(received.size(), 1u);
    // 1 700 000 000.5 s rounds to the even second; this title has no store id, so gameid is empty.
    const std::string ts = "1700000000";
    // The expected token is built with the game's own MD5Str, so the test pins the text that is
    // digested, its marks and their order, and not the digest function itself.
    const std::string token =
        HYKBManager::MD5Str(std::string("#&") + test::kTestSigningText + "*" + ts + "|");
    // Comparing the whole body as one string pins the order of the fields as well as their values,
    // and that an empty gameid is still sent.
    EXPECT_EQ(received[0].body, "gameid=&ac=readgameversion&ts=" + ts + "&token=" + token);
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(run.logicFinish, 1);
    // Neither the secret, the digest's input nor the token reach the log.
    EXPECT_TRUE(Contains(log, "ts=" + ts));
    // The time stamp found just above shows that the request was logged, so the absence of these
    // two texts is not merely an empty log.
    EXPECT_FALSE(Contains(log, test::kTestSigningText));
    EXPECT_FALSE(Contains(log, token));
}

TEST(UpdateCheckTest, EachAnswerIsJudgedAsTheStoreMeansIt) {
    const std::string kDefaultTip = "新版本内容已更新，请前往官方授权渠道好游快爆App下载更新！";
    // One answer and what must follow from it. `dismiss` and `tip` are looked at only when
    // `prompt` is true, and a null `logged` means that no message is asked for.
    struct Case {
        const char* what;
        const char* body;
        int curVersion;
        bool prompt;
        bool dismiss = false;  // with a prompt
        std::string tip = {};  // with a prompt
        const char* logged = nullptr;
    };
    // The last piece of the version is compared as a number with curVersion and must be greater.
    // From 1.2.10 the piece is 10, and 10 > 9 prompts, though as text "10" sorts before "9". From
    // 2.0.0 it is 0, so 9 gets no prompt, and 1.0.5 against 5 is equal and gets none either. A
    // force_update that is the number 2 counts as absent, yet the prompt still appears and can be
    // dismissed.
    const Case cases[] = {
        {"no update", R"({"code":"100","result":{"force_update":"-1","last_client_version":"1.0.9"}})", 5,
         false},
        {"forced",
         R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.7","tiptxt":"快更新"}})", 5,
         true, false, "快更新"},
        {"optional",
         R"({"code":"100","result":{"force_update":"2","last_client_version":"1.0.7","tiptxt":"有新版"}})", 5,
         true, true, "有新版"},
        {"same version", R"({"code":"100","result":{"force_update":"2","last_client_version":"1.0.5"}})", 5,
         false},
        {"last piece greater",
         R"({"code":"100","result":{"force_update":"2","last_client_version":"1.2.10"}})", 9, true, true,
         kDefaultTip},
        {"only the last piece counts",
         R"({"code":"100","result":{"force_update":"2","last_client_version":"2.0.0"}})", 9, false},
        {"empty version", R"({"code":"100","result":{"force_update":"2","last_client_version":""}})", 5,
         false},
        {"empty tip",
         R"({"code":"100","result":{"force_update":"2","last_client_version":"1.0.7","tiptxt":""}})", 5, true,
         true, kDefaultTip},
        {"not JSON", "<html>busy</html>", 5, false, false, {}, "解析失败"},
        {"no result", R"({"code":"100"})", 5, false, false, {}, "result 解析失败"},
        {"result not an object",
         R"({"code":"100","result":"1.0.7"})",
         5,
         false,
         false,
         {},
         "result 解析失败"},
        {"code as a number", R"({"code":100,"result":{"force_update":"2","last_client_version":"1.0.7"}})", 5,
         true, true, kDefaultTip},
        {"another code", R"({"code":"101","result":{"force_update":"2","last_client_version":"1.0.7"}})", 5,
         false},
        {"fields of the wrong type read as absent",
         R"({"code":"100","result":{"force_update":2,"last_client_version":"1.0.7","tiptxt":7}})", 5, true,
         true, kDefaultTip},
    };
    TempFolder folder;
    VersionServiceStandIn service(folder.Path());
    ASSERT_TRUE(service.Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the StoreRun are new for each case while the service is shared, so no
        // message, prompt or logicFinish count carries over from the case before.
        LogCapture log;
        service.Answer(c.body);
        StoreRun run(service.Certificate());
        ASSERT_TRUE(run.Launch(service.Host(), c.curVersion));
        EXPECT_EQ(run.PromptShown(), c.prompt);
        EXPECT_EQ(run.OverlayShown(), c.prompt);
        // An open prompt holds the player back, so logicFinish stays 0. In each other case, failed
        // parses included, it is reported exactly once.
        EXPECT_EQ(run.logicFinish, c.prompt ? 0 : 1);
        if (c.prompt) {
            // A forced update hides the cancel button, which leaves the player no way past the
            // prompt.
            EXPECT_EQ(run.Prompt().cancelBtn->GetNode().ActiveSelf(), c.dismiss);
            EXPECT_EQ(run.Prompt().tipText->text, c.tip);
        }
        if (c.logged) {
            EXPECT_TRUE(Contains(log, c.logged));
        }
        // Showing the prompt must not open the store page by itself; that takes a press.
        EXPECT_TRUE(run.browser.Opened().empty());
    }
}

TEST(UpdateCheckTest, AnAnswerLongerThanTheLimitIsAFailedTransfer) {
    TempFolder folder;
    VersionServiceStandIn service(folder.Path());
    ASSERT_TRUE(service.Ready());
    // An answer that would prompt, made longer than the limit by white space JSON allows.
    std::string body = R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.7"}})";
    // The padding alone is as long as the limit, so the whole answer exceeds it by body.size()
    // bytes. It is still valid JSON, so its length is the only reason to reject it.
    service.Answer(body + std::string(kCheckUpdateBodyLimit, ' '));
    StoreRun run(service.Certificate());
    ASSERT_TRUE(run.Launch(service.Host(), 5));
    EXPECT_FALSE(run.PromptShown());
    EXPECT_EQ(run.logicFinish, 1);
    // Just within the limit it is read.
    service.Answer(body + std::string(kCheckUpdateBodyLimit - body.size(), ' '));
    // This answer is padded to exactly kCheckUpdateBodyLimit bytes, so the limit itself is still
    // accepted.
    StoreRun within(service.Certificate());
    ASSERT_TRUE(within.Launch(service.Host(), 5));
    EXPECT_TRUE(within.PromptShown());
}

TEST(UpdateCheckTest, ThePromptsButtonsOpenTheStorePageOrLetThePlayerIn) {
    TempFolder folder;
    VersionServiceStandIn service(folder.Path());
    ASSERT_TRUE(service.Ready());
    service.Answer(R"({"code":"100","result":{"force_update":"2","last_client_version":"1.0.7"}})");
    StoreRun run(service.Certificate());
    ASSERT_TRUE(run.Launch(service.Host(), 5));
    // An assertion and not an expectation, because the steps below reach into the prompt's
    // buttons.
    ASSERT_TRUE(run.PromptShown());
    // The update opens the present title's page (Main's title, which has no store id) and stays.
    run.Prompt().okBtn->onClick.Invoke();
    const std::string page = std::string("https://") + test::kWebHost + "/a/" +
                             HYKBManager::GetHYKBGameId(Singleton<Main>::Instance(run.f.world).gameType) +
                             ".htm";
    EXPECT_EQ(run.browser.Opened(), std::vector<std::string>{page});
    // Opening the page neither closes the prompt nor lets the player in, so cancel can still be
    // pressed afterwards.
    EXPECT_TRUE(run.PromptShown());
    EXPECT_EQ(run.logicFinish, 0);
    run.Prompt().cancelBtn->onClick.Invoke();
    EXPECT_FALSE(run.OverlayShown());
    EXPECT_FALSE(run.PromptShown());
    // The count is 1 after both presses, so only the cancel has let the player in.
    EXPECT_EQ(run.logicFinish, 1);
}

}  // namespace
}  // namespace torvane
