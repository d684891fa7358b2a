// The ad configuration asset: read once, a bad field costs only itself, a missing asset gives none.
#include "ads/SDKData.h"
#include "ads/SDKManager.h"
#include "engine/World.h"
#include "platform/TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace torvane::test {
namespace {

// Checks the ad configuration at two levels. The parser is given JSON text directly and must
// return a value or nothing, logging a field of the wrong type by name. The manager is given a
// file path and must hand out the parsed data as a pointer, null when it could not be had. Every
// test that expects a complaint, or expects none, opens a log capture first.
TEST(SDKDataTest, FieldsOfTheRightTypeAreReadAndAWrongOneStaysEmpty) {
    LogCapture log;
    auto data = ParseSDKData(R"({"gadAPPID": "1101", "gadRewardVideoPosID": 7, "mtpGameId": 42,
                                 "vendorAdsAndroidGameId": "v-9"})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gadAPPID, "1101");
    EXPECT_EQ(data->vendorAdsAndroidGameId, "v-9");
    EXPECT_EQ(data->mtpGameId, 42);
    EXPECT_EQ(data->gadRewardVideoPosID, "");
    // The flag gathers over all logged errors, so the test does not depend on how many there are
    // or in which order they come.
    bool named = false;
    for (const auto& line : log.Errors()) named |= line.find("gadRewardVideoPosID") != std::string::npos;
    EXPECT_TRUE(named) << "the wrong field is named in the log";
}

TEST(SDKDataTest, TextThatIsNoObjectGivesNothing) {
    LogCapture log;
    // None of these texts is a complete JSON object: the second is an array, the third breaks off
    // before its value, and the last is a bare string.
    for (const char* text : {"", "[1, 2]", "{\"gadAPPID\": ", "\"SDKData\""})
        EXPECT_FALSE(ParseSDKData(text)) << text;
}

TEST(SDKDataTest, TheManagerReadsTheAssetOnFirstUseOnly) {
    TempFolder folder;
    auto file = folder.Path() / "SDKData.json";
    std::ofstream(file) << R"({"gadAPPID": "first"})";
    World world;
    SDKManager::Setup setup;
    setup.sdkDataFile = file;
    auto& manager = world.CreateNode("SDKManager").AddComponent<SDKManager>(setup);
    ASSERT_NE(manager.SdkData(), nullptr);
    EXPECT_EQ(manager.SdkData()->gadAPPID, "first");
    // The temporary stream closes at the end of the statement, so the new text is on disk before
    // the next read. A manager that opened the file again would now answer "second".
    std::ofstream(file) << R"({"gadAPPID": "second"})";
    EXPECT_EQ(manager.SdkData()->gadAPPID, "first");
}

TEST(SDKDataTest, AMissingAssetLeavesItEmpty) {
    LogCapture log;
    TempFolder folder;
    World world;
    SDKManager::Setup setup;
    setup.sdkDataFile = folder.Path() / "none.json";
    auto& manager = world.CreateNode("SDKManager").AddComponent<SDKManager>(setup);
    EXPECT_EQ(manager.SdkData(), nullptr);
    EXPECT_FALSE(log.Errors().empty());
}

TEST(SDKDataTest, TheShippedAssetReadsWithoutComplaint) {
    LogCapture log;
    World world;
    SDKManager::Setup setup;
    setup.sdkDataFile = std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "SDKData.json";
    auto& manager = world.CreateNode("SDKManager").AddComponent<SDKManager>(setup);
    EXPECT_NE(manager.SdkData(), nullptr);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace torvane::test
