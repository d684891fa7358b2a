// The frames of a start-up while the update check waits for a version service that takes 3 s to
// answer: the whole game without a window, frames paced at 30 per second on the wall clock, each
// frame's update timed. Prints the frame count while the check was in flight, their median and the
// slowest. The stand-in service runs on loopback HTTPS with a certificate made in a temporary folder.
#include "app/HYKBManager.h"
#include "engine/Singleton.h"
#include "platform/BrowserStoreApp.h"
#include "platform/RecordingBrowser.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/NetworkReachability.h"
#include "sim/SimGame.h"
#include "store/VersionServiceStandIn.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

int main() {
    using namespace torvane;
    using Steady = std::chrono::steady_clock;
    test::TempFolder folder;
    test::VersionServiceStandIn service(folder.Path());
    if (!service.Ready()) {
        std::fprintf(stderr, "update_check_bench: the stand-in service did not start\n");
        return 1;
    }
    service.Answer(R"({"code":"100","result":{"force_update":"-1"}})", std::chrono::milliseconds(3000));

    RecordingBrowser browser;
    BrowserStoreApp storeApp(browser, "www.store.example");
    CurlHttpClient http(service.Certificate().string());
    FixedReachability network(true);
    SimSetup setup;
    ShellSettings settings = LoadShellSettings(setup.assets / kSettingsFile);
    settings.channelType = EChannelType::HYKB;
    settings.storeApiHost = service.Host();
    setup.settings = settings;
    setup.store.network = &network;
    setup.store.http = &http;
    setup.store.storeApp = &storeApp;
    setup.signingText = "BenchSigningText";
    SeededRandom random(1);
    test::TempFolder data;
    SimGame game(random, data.Path(), setup);
    World& world = game.GetWorld();
    HYKBManager& store = Singleton<HYKBManager>::Instance(world);

    std::vector<double> frames;
    const auto frame = std::chrono::microseconds(1'000'000 / 30);
    auto next = Steady::now();
    const auto started = Steady::now();
    while (store.UpdateCheckInFlight()) {
        auto begin = Steady::now();
        world.Step();
        frames.push_back(std::chrono::duration<double, std::milli>(Steady::now() - begin).count());
        next += frame;
        std::this_thread::sleep_until(next);
    }
    double waited = std::chrono::duration<double>(Steady::now() - started).count();
    std::size_t slowestAt =
        static_cast<std::size_t>(std::max_element(frames.begin(), frames.end()) - frames.begin());
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) {
        std::fprintf(stderr, "update_check_bench: the check was not in flight\n");
        return 1;
    }
    std::printf(
        "update check in flight for %.2f s: %zu frames, median %.3f ms, slowest %.3f ms (frame %zu)\n",
        waited, frames.size(), frames[frames.size() / 2], frames.back(), slowestAt + 1);
    return 0;
}
