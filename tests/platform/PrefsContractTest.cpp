// What every preferences store promises, run against the in-memory store and the SQLite store alike.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "platform/MemoryPrefs.h"
#include "platform/SqlitePrefs.h"

namespace torvane {
namespace {

// A maker gives the typed fixture one way to build a store. Both makers have the same Make()
// signature, so the tests below compile unchanged against either.
struct MemoryMaker {
    std::unique_ptr<Prefs> Make() { return std::make_unique<MemoryPrefs>(); }
};

// The maker owns the folder the database lies in, so each test, having its own fixture and maker,
// starts on a fresh file.
struct SqliteMaker {
    test::TempFolder folder;
    std::unique_ptr<Prefs> Make() {
        SqlitePrefs::Failure failure;
        std::string reason;
        // The failure details are dropped here; a null store is caught by SetUp instead.
        return SqlitePrefs::Open(folder.Path() / "prefs.sqlite", failure, reason);
    }
};

template <typename Maker>
class PrefsContractTest : public testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies may dereference
    // `prefs` without checking it.
    void SetUp() override { ASSERT_NE(prefs, nullptr); }

    // Order matters: `prefs` is built by `maker`, so `maker` must come first. Members are
    // destroyed in reverse, so the store is gone before the folder that holds its file.
    Maker maker;
    std::unique_ptr<Prefs> prefs = maker.Make();
};

using Stores = testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PrefsContractTest, Stores);

// `this->` is needed in each body because the fixture is a template base, whose members are not
// found by plain name.
TYPED_TEST(PrefsContractTest, UnwrittenKeyReadsTheCallersDefault) {
    Prefs& prefs = *this->prefs;
    EXPECT_FALSE(prefs.HasKey("hightscore"));
    EXPECT_EQ(prefs.GetInt("hightscore"), 0);
    EXPECT_EQ(prefs.GetInt("SoundZelk", 1), 1);
    EXPECT_EQ(prefs.GetInt("MusicKey", -5), -5);
}

TYPED_TEST(PrefsContractTest, EveryIntValueRoundTrips) {
    Prefs& prefs = *this->prefs;
    const int values[] = {INT_MIN, -1, 0, 1, 2, INT_MAX};
    for (int value : values) {
        std::string key = "value" + std::to_string(value);
        prefs.SetInt(key, value);
        // 12345 is not among the values, so a lost write cannot pass as a stored one.
        EXPECT_EQ(prefs.GetInt(key, 12345), value) << key;
    }
}

// A stored 0 is a value, not an absent key: "showGuide" = 0 must not read as a caller's default of 1.
TYPED_TEST(PrefsContractTest, StoredZeroIsNotTheDefault) {
    Prefs& prefs = *this->prefs;
    prefs.SetInt("showGuide", 0);
    EXPECT_TRUE(prefs.HasKey("showGuide"));
    EXPECT_EQ(prefs.GetInt("showGuide", 1), 0);
}

TYPED_TEST(PrefsContractTest, OverwriteReplacesOnlyThatKey) {
    Prefs& prefs = *this->prefs;
    prefs.SetInt("hightscore", 500);
    prefs.SetInt("totalscore", 900);
    prefs.SetInt("hightscore", 501);
    EXPECT_EQ(prefs.GetInt("hightscore"), 501);
    EXPECT_EQ(prefs.GetInt("totalscore"), 900);
}

// Keys are compared as exact bytes: case matters, and empty or non-ASCII keys are keys like any other.
TYPED_TEST(PrefsContractTest, KeysAreExactText) {
    Prefs& prefs = *this->prefs;
    prefs.SetInt("MusicKey", 2);
    prefs.SetInt("musickey", 1);
    prefs.SetInt("", 7);
    prefs.SetInt("成就", 3);
    EXPECT_EQ(prefs.GetInt("MusicKey"), 2);
    EXPECT_EQ(prefs.GetInt("musickey"), 1);
    EXPECT_EQ(prefs.GetInt(""), 7);
    EXPECT_EQ(prefs.GetInt("成就"), 3);
    EXPECT_FALSE(prefs.HasKey("MUSICKEY"));
}

TYPED_TEST(PrefsContractTest, DeleteKeyForgetsOnlyThatKey) {
    Prefs& prefs = *this->prefs;
    prefs.SetInt("cardcollectSpear3", 1);
    prefs.SetInt("cardcollectSpear4", 1);
    prefs.DeleteKey("cardcollectSpear3");
    // Deleting a key that was never written must do nothing and leave the others alone.
    prefs.DeleteKey("neverWritten");
    EXPECT_FALSE(prefs.HasKey("cardcollectSpear3"));
    // With -1 as default, a surviving 1 and a leftover 0 both show up as failures.
    EXPECT_EQ(prefs.GetInt("cardcollectSpear3", -1), -1);
    EXPECT_EQ(prefs.GetInt("cardcollectSpear4"), 1);
}

TYPED_TEST(PrefsContractTest, DeleteAllForgetsEverythingAndTheStoreStaysUsable) {
    Prefs& prefs = *this->prefs;
    prefs.SetInt("hightscore", 10);
    prefs.SetInt("12achievemComplete", 1);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("hightscore"));
    EXPECT_FALSE(prefs.HasKey("12achievemComplete"));
    // Writing after the wipe shows that DeleteAll removes the contents without leaving the store
    // unable to take new keys.
    prefs.SetInt("hightscore", 11);
    EXPECT_EQ(prefs.GetInt("hightscore"), 11);
}

}  // namespace
}  // namespace torvane
