// Test helper: the whole game from launch with the store logic on, talking to a version service
// over the real HTTP client: the given channel, build number and signing text, the network present,
// store pages recorded. Counts "HYKB_LogicFinish" and steps frames until the check has ended.
#pragma once

#include "app/HYKBManager.h"
#include "app/ShellFixture.h"
#include "app/ZelkEvent.h"
#include "engine/Singleton.h"
#include "platform/BrowserStoreApp.h"
#include "platform/Clock.h"
#include "platform/RecordingBrowser.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/NetworkReachability.h"
#include "progress/UConst.h"
#include "store/KBUpdatePanel.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace torvane::test {

inline constexpr const char* kTestSigningText = "T3stSigningText0";
inline constexpr const char* kWebHost = "www.store.example";

struct StoreRun {
    // The services outlive the game, whose store object holds them.
    CurlHttpClient http;
    FixedReachability network{true};
    RecordingBrowser browser;
    BrowserStoreApp storeApp{browser, kWebHost};
    FixedClock clock{1'700'000'000'500};
    int logicFinish = 0;
    ShellFixture f;

    explicit StoreRun(const std::filesystem::path& trustedCertificate) : http(trustedCertificate.string()) {}

    // Launches with the service at `host` and steps until the check has ended; false when it has not
    // ended within `seconds` of wall time.
    bool Launch(const std::string& host, int curVersion, double timeoutSeconds = 10, double seconds = 30) {
        ShellSetup setup = f.Setup(nullptr);
        setup.settings.channelType = EChannelType::HYKB;
        setup.settings.storeApiHost = host;
        setup.settings.storeWebHost = kWebHost;
        setup.settings.curVersion = curVersion;
        setup.settings.updateTimeoutSeconds = timeoutSeconds;
        setup.signingText = kTestSigningText;
        setup.store.network = &network;
        setup.store.http = &http;
        setup.store.clock = &clock;
        setup.store.storeApp = &storeApp;
        Singleton<ZelkEvent::EventManager>::Instance(f.world).Register(
            std::string(UConst::Event_HYKBLogicFinish),
            ZelkEvent::EventHandler([this](const std::any&, const ZelkEvent::Event&) { ++logicFinish; }));
        f.Launch(std::move(setup));
        if (!f.RunUntilGame()) return false;
        f.world.Step();  // the trigger starts in the game scene's first frame
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Store().UpdateCheckInFlight()) {
            if (std::chrono::steady_clock::now() > until) return false;
            f.world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        f.world.StepFrames(2);
        return true;
    }

    HYKBManager& Store() { return Singleton<HYKBManager>::Instance(f.world); }
    KBUpdatePanel& Prompt() { return *Store().kbUpdatePanel; }
    bool PromptShown() { return Prompt().uiRoot->ActiveInHierarchy(); }
    bool OverlayShown() { return Store().uiRoot->ActiveSelf(); }
};

}  // namespace torvane::test
