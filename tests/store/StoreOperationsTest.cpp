// The store's small operations: the digest, the time stamp, the store id table, reading an answer
// whatever its JSON types, and the store logic without its prompt.
#include "app/HYKBManager.h"
#include "app/Main.h"
#include "app/ShellFixture.h"
#include "app/ZelkEvent.h"
#include "engine/Singleton.h"
#include "progress/UConst.h"
#include "store/CheckUpdateData.h"
#include "store/StoreSignature.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

namespace torvane {
namespace {

using test::LogCapture;

// The comparison is exact, so the digest must be lowercase hex with two digits for every byte: the
// second byte of the "abc" digest is 01, and dropping its zero would fail.
TEST(StoreOperationsTest, Md5StrGivesTheRfc1321Digests) {
    EXPECT_EQ(HYKBManager::MD5Str(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HYKBManager::MD5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HYKBManager::MD5Str("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    // UTF-8 bytes: "好" is e5 a5 bd.
    EXPECT_EQ(HYKBManager::MD5Str("好"), HYKBManager::MD5Str(std::string("\xe5\xa5\xbd")));
}

// The expected value is the milliseconds rounded to seconds, plus the zone's offset from UTC,
// minus eight hours. For New York that is 1,700,000,000 - 18,000 - 28,800 = 1,699,953,200; in
// Shanghai the offset and the eight hours cancel out.
TEST(StoreOperationsTest, TheTimeStampCountsFromEightOClockOnTheLocalClock) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // `old` serves only to tell whether TZ was set.
    std::string saved = old ? old : "";
    struct Case {
        const char* tz;
        std::int64_t unixMillis;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"Asia/Shanghai", 1'700'000'000'000, 1'700'000'000},  // UTC+8: the Unix time
        {"Asia/Shanghai", 1'700'000'000'499, 1'700'000'000},
        {"Asia/Shanghai", 1'700'000'000'500, 1'700'000'000},  // a tie goes to the even second
        {"Asia/Shanghai", 1'700'000'001'500, 1'700'000'002},
        {"Asia/Shanghai", 1'700'000'001'501, 1'700'000'002},
        {"UTC", 1'700'000'000'000, 1'700'000'000 - 8 * 3600},
        {"America/New_York", 1'700'000'000'000, 1'700'000'000 - 5 * 3600 - 8 * 3600},  // EST, UTC-5
    };
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        // Makes the C library read the new TZ before the local time is worked out.
        tzset();
        EXPECT_EQ(TimeSpanAt(c.unixMillis), std::to_string(c.expected)) << c.tz << " " << c.unixMillis;
    }
    // An unset TZ must be removed again, not set to an empty string, because the two can select
    // different zones for the tests that follow in this process.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(StoreOperationsTest, EightCatalogueTitlesHaveStoreIdsAndNoOtherDoes) {
    const std::set<int> carried = {7, 10, 11, 12, 13, 15, 16, 17};
    std::set<std::string> ids;
    // The sweep covers every value from 0 to 23, so an id given to a title outside the set is
    // caught as well as one that is lost.
    for (int value = 0; value <= 23; ++value) {
        std::string id = HYKBManager::GetHYKBGameId(static_cast<EGameType>(value));
        if (!carried.count(value)) {
            EXPECT_EQ(id, "") << value;
            continue;
        }
        EXPECT_TRUE(id.size() == 5 || id.size() == 6) << value << " " << id;
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), carried.size());  // no two titles share one
}

// Only a JSON object yields a record. A numeric code is read as its decimal text, while a boolean,
// null, array or object leaves the field absent. A result counts only when it is an object, and a
// bad field inside it does not discard the rest: with force_update null, both code "100" and the
// result remain.
TEST(StoreOperationsTest, AnAnswerOfOddTypesNeverThrowsAndReadsAsAbsent) {
    struct Case {
        const char* body;
        bool record;
        std::optional<std::string> code;
        bool result;
        std::optional<std::string> force;
    };
    const Case cases[] = {
        {"", false, {}, false, {}},
        {"[1,2]", false, {}, false, {}},
        {"\"100\"", false, {}, false, {}},
        {R"({"code":100})", true, "100", false, {}},
        {R"({"code":-3})", true, "-3", false, {}},
        {R"({"code":true,"result":null})", true, {}, false, {}},
        {R"({"code":{"a":1},"result":[]})", true, {}, false, {}},
        {R"({"code":"100","result":{"force_update":null,"msg":1,"download_url":[]}})", true, "100", true, {}},
        {R"({"result":{"force_update":"1"}})", true, {}, true, "1"},
    };
    for (const Case& c : cases) {
        std::optional<CheckUpdateData> data;
        ASSERT_NO_THROW(data = ParseCheckUpdateData(c.body)) << c.body;
        // This must be an ASSERT, since an unexpected empty optional would otherwise be
        // dereferenced below.
        ASSERT_EQ(data.has_value(), c.record) << c.body;
        if (!data) continue;
        EXPECT_EQ(data->code, c.code) << c.body;
        ASSERT_EQ(data->result.has_value(), c.result) << c.body;
        if (data->result) {
            EXPECT_EQ(data->result->force_update, c.force) << c.body;
        }
    }
}

// The piece after the last dot is read as a number, so "1.2.10" gives 10, and a version without
// dots is a single piece. An empty or non-numeric piece gives 0, the same answer as a real zero in
// "2.0.0".
TEST(StoreOperationsTest, OnlyTheLastPieceOfAVersionCounts) {
    struct Case {
        const char* version;
        int piece;
    };
    const Case cases[] = {{"1.2.10", 10}, {"2.0.0", 0}, {"7", 7}, {"", 0}, {"1.0.beta", 0}, {"1.0.", 0}};
    for (const Case& c : cases) EXPECT_EQ(LastVersionPiece(c.version), c.piece) << c.version;
}

TEST(StoreOperationsTest, WithoutAPromptTheStoreLogicEndsAtOnce) {
    LogCapture log;
    World world;
    Main::Setup setup;
    setup.curVersion = 1;
    world.CreateNode("Main").AddComponent<Main>(setup);
    HYKBManager& store = world.CreateNode("HYKBManager").AddComponent<HYKBManager>();
    // Only uiRoot is assigned; kbUpdatePanel stays unset, which is the case under test.
    store.uiRoot = &world.CreateNode("UIRoot");
    int finished = 0;
    // The handler is registered before CheckUpdate because no Step follows: the event has to fire
    // inside that call to be counted.
    Singleton<ZelkEvent::EventManager>::Instance(world).Register(
        std::string(UConst::Event_HYKBLogicFinish),
        ZelkEvent::EventHandler([&finished](const std::any&, const ZelkEvent::Event&) { ++finished; }));
    CheckUpdateData wanted;
    wanted.code = "100";
    wanted.result = CheckUpdateResultData{};
    wanted.result->force_update = "1";
    // The last piece is 7 against the game's curVersion of 1, so this answer describes a newer,
    // forced version.
    wanted.result->last_client_version = "1.0.7";
    store.CheckUpdate(wanted);
    EXPECT_EQ(finished, 1);
    // Besides finishing exactly once, the store must hide its root, and the missing prompt must
    // show up as a logged error.
    EXPECT_FALSE(store.uiRoot->ActiveSelf());
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace torvane
