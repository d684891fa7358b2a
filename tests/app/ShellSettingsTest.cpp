// The settings file: every field read by name and type; a missing or malformed file and a field of
// the wrong type fall back to the defaults with a log line naming what was wrong. The store's
// signing text comes from the environment or the per-user settings folder only.
#include "app/ShellSettings.h"
#include "platform/TempFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace torvane {
namespace {

// Checks how settings are read from a JSON file, and how two values can come from the environment
// instead. Write puts a test's text into a temporary folder under the expected file name and
// returns the path, which goes straight to the loader. The tests then compare the fields with the
// expected ones and look at the captured log, because loading reports problems there and still
// returns usable settings. Environment variables belong to the whole process, so the tests that
// set them also unset them.
std::filesystem::path Write(const test::TempFolder& folder, const std::string& text) {
    std::filesystem::path file = folder.Path() / kSettingsFile;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(ShellSettingsTest, TheShippedFileIsReadWhole) {
    test::LogCapture log;
    ShellSettings s = LoadShellSettings(std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / kSettingsFile);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(s.gameType, EGameType::Torvane);
    EXPECT_EQ(s.mainScene, "Game");
    EXPECT_FALSE(s.privacyUrl.empty());
    EXPECT_FALSE(s.userAgreementUrl.empty());
    EXPECT_EQ(s.CheckUpdateUrl(), "https://" + s.storeApiHost + "/hykb/gave/api/ApiGameActionV2.php");
}

TEST(ShellSettingsTest, GoodFieldsAreTakenAndBadOnesFallBackWithALogLine) {
    struct Case {
        std::string text;
        // Only a fragment is matched, so the rest of the message may change freely.
        const char* logged;  // a part of the one error line; nullptr: none
        ShellSettings expected;
    };
    ShellSettings defaults;
    // Differs from the defaults in each field it sets, so a field that was skipped in loading
    // can't pass unnoticed.
    ShellSettings configured = defaults;
    configured.identifier = "org.example.game";
    configured.curVersion = 12;
    configured.isDebug = true;
    configured.channelType = EChannelType::TapTap;
    configured.mainScene = "Other";
    configured.updateTimeoutSeconds = 2.5;
    // Shows that fields fail one by one: a bad isDebug falls back while curVersion beside it is
    // still taken as 3.
    ShellSettings onlyVersion = defaults;
    onlyVersion.curVersion = 3;
    // An unknown key is ignored without a log line. Channel names are matched by exact case, so
    // lower-case hykb is refused. 99999999999 is whole but too big for the field, and is reported
    // like a quoted number. Text that breaks off is rejected entirely: even the identifier that
    // could be read before the break stays at its default.
    const Case cases[] = {
        {R"({"identifier": "org.example.game", "curVersion": 12, "isDebug": true, "channelType": "TapTap",
             "mainScene": "Other", "updateTimeoutSeconds": 2.5, "unknown": [1]})",
         nullptr, configured},
        {R"({"curVersion": "12"})", "\"curVersion\" is not a whole number", defaults},
        {R"({"isDebug": 1, "curVersion": 3})", "\"isDebug\" is not true or false", onlyVersion},
        {R"({"channelType": "hykb"})", "\"channelType\" is not a channel's name", defaults},
        {R"({"curVersion": 99999999999})", "\"curVersion\" is not a whole number", defaults},
        {R"({"updateTimeoutSeconds": 0})", "\"updateTimeoutSeconds\" is not a number of seconds above 0",
         defaults},
        {R"({"updateTimeoutSeconds": "15"})", "\"updateTimeoutSeconds\" is not a number", defaults},
        {R"({"identifier": "x",)", "not a JSON object", defaults},
        {R"(["identifier"])", "not a JSON object", defaults},
    };
    for (const Case& c : cases) {
        // A new folder and a new log for each case keep one case's error out of the next one's
        // count.
        test::TempFolder folder;
        test::LogCapture log;
        ShellSettings s = LoadShellSettings(Write(folder, c.text));
        EXPECT_EQ(s.identifier, c.expected.identifier) << c.text;
        EXPECT_EQ(s.curVersion, c.expected.curVersion) << c.text;
        EXPECT_EQ(s.isDebug, c.expected.isDebug) << c.text;
        EXPECT_EQ(s.channelType, c.expected.channelType) << c.text;
        EXPECT_EQ(s.mainScene, c.expected.mainScene) << c.text;
        // Exact comparison works here, since 2.5 has an exact binary form.
        EXPECT_EQ(s.updateTimeoutSeconds, c.expected.updateTimeoutSeconds) << c.text;
        std::vector<std::string> errors = log.Errors();
        if (!c.logged) {
            EXPECT_TRUE(errors.empty()) << c.text;
        } else {
            // Stops the test on a wrong count, because the next line reads the first entry.
            ASSERT_EQ(errors.size(), 1u) << c.text;
            EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        }
    }
}

TEST(ShellSettingsTest, AMissingFileGivesTheDefaultsWithALogLine) {
    test::TempFolder folder;
    test::LogCapture log;
    // The folder exists but nothing was written to it, so this is the unreadable file case, not
    // the malformed one.
    ShellSettings s = LoadShellSettings(folder.Path() / kSettingsFile);
    EXPECT_EQ(s.mainScene, ShellSettings{}.mainScene);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("cannot be read"), std::string::npos);
}

TEST(ShellSettingsTest, TheSigningTextComesFromTheEnvironmentOrTheUserFolder) {
    test::TempFolder folder;
    // Both names are cleared first, as a value set on the machine running the test would win over
    // the file and hide the empty result.
    unsetenv(kSigningTextVariable);
    unsetenv(kOldSigningTextVariable);
    EXPECT_FALSE(LoadStoreSigningText(folder.Path()).has_value());
    // The spaces in front and the newline at the end are trimmed on reading, so a file saved by an
    // ordinary editor works.
    std::ofstream(folder.Path() / kSigningTextFile) << "  from-file\n";
    EXPECT_EQ(LoadStoreSigningText(folder.Path()), "from-file");
    // The sources pile up from here: the file stays in place while the old name is set, then the
    // new one. Each result therefore shows which source wins: new name, old name, file.
    setenv(kOldSigningTextVariable, "from-old-env", 1);
    EXPECT_EQ(LoadStoreSigningText(folder.Path()), "from-old-env");
    setenv(kSigningTextVariable, "from-env", 1);
    EXPECT_EQ(LoadStoreSigningText(folder.Path()), "from-env");  // the new name wins
    unsetenv(kSigningTextVariable);
    unsetenv(kOldSigningTextVariable);
}

TEST(ShellSettingsTest, AStandInServiceAddressReplacesTheConfiguredOne) {
    ShellSettings s;
    s.storeApiHost = "api.store.example";
    unsetenv(kUpdateUrlVariable);
    EXPECT_EQ(s.CheckUpdateUrl(), "https://api.store.example/hykb/gave/api/ApiGameActionV2.php");
    // The value replaces the whole address, not just the host: the usual path is not appended to
    // it.
    setenv(kUpdateUrlVariable, "https://127.0.0.1:4443/v", 1);
    EXPECT_EQ(s.CheckUpdateUrl(), "https://127.0.0.1:4443/v");
    // Left set, it would also override the address in any later test of this process that builds
    // it from the host.
    unsetenv(kUpdateUrlVariable);
}

}  // namespace
}  // namespace torvane
