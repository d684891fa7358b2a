// torvane-sim update-check as a tester runs it, against a stand-in version service on loopback
// HTTPS: a service that never answers and one whose certificate does not verify both let the player
// in within the time-out; the prompt's buttons; the command line's contract.
#include "VersionServiceStandIn.h"

#include "app/HYKBManager.h"
#include "app/ShellSettings.h"
#include "sim/SimGame.h"
#include "sim/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace torvane {
namespace {

using test::RunSim;
using test::ShellQuote;
using test::TempFolder;
using test::ToolRun;
using test::VersionServiceStandIn;
using Json = nlohmann::json;

// Runs the torvane-sim binary's update-check command as a separate process and checks its exit
// status and the JSON lines it prints. The tests that need a service start one in their own
// temporary folder, wait for Ready, set its answer or make it hang, and then call Run. Run hands
// the service's address, the certificate to trust and the signing text over in the environment,
// and the rest as arguments. Line parses one printed line, which is compared with kFinished or a
// literal, while the service's own record shows what really reached it.
struct Driver {
    TempFolder folder;
    // The service is trusted through TORVANE_CA_FILE; `trusted` names the certificate handed over.
    ToolRun Run(const VersionServiceStandIn& service, const std::filesystem::path& trusted,
                const std::string& arguments) {
        // The assignments stand in front of the program name, so the shell sets them for that one
        // process and the test's own environment stays as it was. The last one ends in a space to
        // part it from the program.
        std::string env = "TORVANE_UPDATE_URL=" + ShellQuote(service.Url()) +
                          " TORVANE_CA_FILE=" + ShellQuote(trusted.string()) +
                          " TORVANE_STORE_SIGN=T3stSigningText0 ";
        // `arguments` goes in unquoted, so one string can carry several options. Two runs of the
        // same Driver share this data folder.
        return test::RunTool(env + ShellQuote(TORVANE_BINARY_DIR "/torvane-sim") +
                                 " update-check --data-dir " + ShellQuote(folder.Path().string()) + " " +
                                 arguments,
                             folder.Path() / "err.txt");
    }
};

// A missing line gives a null value and a malformed one a discarded value, as exceptions are off
// in the parse. Neither equals an expected object, so a comparison fails instead of reading past
// the end.
Json Line(const ToolRun& run, std::size_t i) {
    return i < run.lines.size() ? Json::parse(run.lines[i], nullptr, false) : Json();
}

const Json kFinished =
    Json::parse(R"({"outcome":"finished","requests":1,"logicFinish":1,"prompt":null,"opened":[]})");

TEST(UpdateCheckDriverTest, AServiceThatNeverAnswersLetsThePlayerInAtTheTimeOut) {
    TempFolder serviceFolder;
    VersionServiceStandIn service(serviceFolder.Path());
    ASSERT_TRUE(service.Ready());
    service.Hang();
    Driver driver;
    ToolRun run = driver.Run(service, service.Certificate(), "--channel HYKB --network on --timeout 1");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(Line(run, 0), kFinished);
    // The request is recorded before the service starts to hang, so one entry shows that it got
    // through and was not sent again.
    EXPECT_EQ(service.Received().size(), 1u);
}

TEST(UpdateCheckDriverTest, ACertificateThatDoesNotVerifyIsAFailedTransfer) {
    TempFolder serviceFolder;
    VersionServiceStandIn service(serviceFolder.Path());
    ASSERT_TRUE(service.Ready());
    // An answer that would prompt, behind a certificate the game was not told to trust.
    service.Answer(R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.9"}})");
    // The second certificate gets its own stem, so the files the service is already using are
    // untouched. Both name localhost, so the host name is not what makes the check fail.
    ASSERT_TRUE(test::MakeCertificate(serviceFolder.Path(), "stranger"));
    Driver driver;
    ToolRun run = driver.Run(service, serviceFolder.Path() / "stranger.pem",
                             "--channel HYKB --network on --cur-version 1 --timeout 5");
    ASSERT_EQ(run.status, 0) << run.err;
    // The failed transfer still counts as one request in the printed line.
    EXPECT_EQ(Line(run, 0), kFinished);
    // The same answer with the service's own certificate trusted prompts: the transfer itself works.
    ToolRun trusted =
        driver.Run(service, service.Certificate(), "--channel HYKB --network on --cur-version 1");
    EXPECT_EQ(Line(trusted, 0).value("outcome", ""), "prompt") << trusted.err;
}

TEST(UpdateCheckDriverTest, ThePromptsButtonsAreThePlayersWayOn) {
    TempFolder serviceFolder;
    VersionServiceStandIn service(serviceFolder.Path());
    ASSERT_TRUE(service.Ready());
    const std::string page = "https://" +
                             LoadShellSettings(DefaultAssetsFolder() / kSettingsFile).storeWebHost + "/a/" +
                             HYKBManager::GetHYKBGameId(EGameType::Torvane) + ".htm";
    Driver driver;

    service.Answer(
        R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.9","tiptxt":"快"}})");
    // The last piece of 1.0.9 is 9, which is above the current version 3, so the answer prompts.
    ToolRun forced =
        driver.Run(service, service.Certificate(), "--channel HYKB --network on --cur-version 3 --press ok");
    ASSERT_EQ(forced.status, 0) << forced.err;
    ASSERT_EQ(forced.lines.size(), 2u);
    EXPECT_EQ(Line(forced, 0), Json::parse(R"({"outcome":"prompt","requests":1,"logicFinish":0,
                                              "prompt":{"dismiss":false,"tip":"快"},"opened":[]})"));
    // The second line is printed after the press. Copying the first and changing only `opened`
    // also pins that the prompt and logicFinish stay as they were.
    Json afterOk = Line(forced, 0);
    afterOk["opened"] = Json::array({page});
    EXPECT_EQ(Line(forced, 1), afterOk);  // the store page opened, the prompt still there

    service.Answer(
        R"({"code":"100","result":{"force_update":"2","last_client_version":"1.0.9","tiptxt":"快"}})");
    ToolRun optional = driver.Run(service, service.Certificate(),
                                  "--channel HYKB --network on --cur-version 3 --press cancel");
    ASSERT_EQ(optional.lines.size(), 2u) << optional.err;
    EXPECT_EQ(Line(optional, 0)["prompt"], Json::parse(R"({"dismiss":true,"tip":"快"})"));
    EXPECT_EQ(Line(optional, 1), kFinished);
}

TEST(UpdateCheckDriverTest, NoRequestWithoutANetworkOrOnTheTwoMarkets) {
    TempFolder serviceFolder;
    VersionServiceStandIn service(serviceFolder.Path());
    ASSERT_TRUE(service.Ready());
    service.Answer(R"({"code":"100","result":{"force_update":"1","last_client_version":"1.0.9"}})");
    Driver driver;
    ToolRun offline =
        driver.Run(service, service.Certificate(), "--channel HYKB --network off --cur-version 1");
    EXPECT_EQ(
        Line(offline, 0),
        Json::parse(R"({"outcome":"finished","requests":0,"logicFinish":1,"prompt":null,"opened":[]})"));
    // Here the outcome is finished although logicFinish stays 0, unlike the offline run above, so
    // the two fields have to be checked separately.
    ToolRun market =
        driver.Run(service, service.Certificate(), "--channel GooglePlay --network on --cur-version 1");
    EXPECT_EQ(
        Line(market, 0),
        Json::parse(R"({"outcome":"finished","requests":0,"logicFinish":0,"prompt":null,"opened":[]})"));
    EXPECT_TRUE(service.Received().empty());
}

TEST(UpdateCheckDriverTest, ABadCommandLineExitsWithTwo) {
    TempFolder folder;
    // Each entry breaks one rule by itself: a value outside the known ones, a channel in the wrong
    // case, text for a number, a zero time-out, an option without its value, and an unknown
    // option.
    for (const char* arguments : {"--network maybe", "--press later", "--channel hykb", "--cur-version x",
                                  "--timeout 0", "--timeout", "--frobnicate"}) {
        ToolRun run = RunSim(std::string("update-check ") + arguments, folder.Path() / "err.txt");
        EXPECT_EQ(run.status, 2) << arguments;
        // Nothing may be printed as a result, so a caller reading the lines cannot take a refused
        // command for a finished check.
        EXPECT_TRUE(run.lines.empty()) << arguments;
    }
}

}  // namespace
}  // namespace torvane
