// torvane-sim update-check: the shell's store logic on a whole scene without a window and without
// the intro, against the configured (or $TORVANE_UPDATE_URL) version service, over the real network.
#include "app/HYKBManager.h"
#include "app/ZelkEvent.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/BrowserStoreApp.h"
#include "platform/RecordingBrowser.h"
#include "platform/net/CurlModule.h"
#include "platform/net/NetworkReachability.h"
#include "progress/UConst.h"
#include "sim/Drivers.h"
#include "sim/SimGame.h"
#include "store/KBUpdatePanel.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

namespace torvane {
namespace {

// Counts the requests it passes on.
class CountingHttpClient : public HttpClient {
  public:
    explicit CountingHttpClient(HttpClient& inner) : inner_(inner) {}
    std::unique_ptr<HttpTransfer> Post(const HttpFormPost& request) override {
        // Counted before the call, so a request that later fails is included.
        ++requests;
        return inner_.Post(request);
    }
    int requests = 0;

  private:
    HttpClient& inner_;
};

// Gives the panel only while it is on screen. The whole hierarchy is tested because hiding the
// overlay hides the prompt without changing the root's own flag.
KBUpdatePanel* ShownPrompt(World& world) {
    KBUpdatePanel* panel = Singleton<HYKBManager>::Instance(world).kbUpdatePanel;
    return panel && panel->uiRoot && panel->uiRoot->ActiveInHierarchy() ? panel : nullptr;
}

// "finished" means only that no prompt is shown; whether the logic's finish event really fired is
// told by the separate logicFinish count.
std::string StateLine(World& world, int requests, int logicFinish, const std::vector<std::string>& opened) {
    KBUpdatePanel* prompt = ShownPrompt(world);
    std::string line = std::string("{\"outcome\": ") + (prompt ? "\"prompt\"" : "\"finished\"") +
                       ", \"requests\": " + std::to_string(requests) +
                       ", \"logicFinish\": " + std::to_string(logicFinish) + ", \"prompt\": ";
    if (prompt)
        line += std::string("{\"dismiss\": ") +
                (prompt->cancelBtn->GetNode().ActiveSelf() ? "true" : "false") +
                ", \"tip\": " + JsonString(prompt->tipText->text) + "}";
    else
        line += "null";
    line += ", \"opened\": [";
    for (std::size_t i = 0; i < opened.size(); ++i) line += (i ? ", " : "") + JsonString(opened[i]);
    return line + "]}";
}

}  // namespace

// Prints one state line after the check and, if a press was asked for, a second one after it.
// Returns 1 when there is no data folder or the check never ends, otherwise 0, whatever the
// outcome of the check.
int RunUpdateCheck(const UpdateCheckOptions& options, std::ostream& out, std::ostream& err) {
    DataFolder data(options.dataDir);
    if (data.Path().empty()) {
        err << "torvane-sim: no data folder could be made\n";
        return 1;
    }
    ShellSettings settings = LoadShellSettings(DefaultAssetsFolder() / kSettingsFile);
    // The options override the settings file, and must do so before the settings are copied into
    // the setup below.
    if (options.channel) settings.channelType = *options.channel;
    if (options.curVersion) settings.curVersion = *options.curVersion;
    if (options.timeoutSeconds) settings.updateTimeoutSeconds = *options.timeoutSeconds;

    RecordingBrowser browser;
    BrowserStoreApp storeApp(browser, settings.storeWebHost);
    std::unique_ptr<HttpClient> curl = OpenHttpClient();
    CountingHttpClient http(*curl);
    InterfaceReachability interfaces;
    // Also built for Auto, where it is false but not used.
    FixedReachability forced(options.network == UpdateCheckOptions::Network::On);
    int logicFinish = 0;

    // The setup keeps pointers to the objects above, so they are declared before the game and
    // outlive it.
    SimSetup setup;
    setup.settings = settings;
    // The cast gives both branches the common base pointer type, which the conditional operator
    // cannot find by itself.
    setup.store.network = options.network == UpdateCheckOptions::Network::Auto
                              ? static_cast<const NetworkReachability*>(&interfaces)
                              : &forced;
    setup.store.http = &http;
    setup.store.storeApp = &storeApp;
    setup.signingText = LoadStoreSigningText(data.Path());
    // Registered before the launch because the check starts with the game scene; a handler added
    // after the game is built could miss an event fired during its start.
    setup.beforeLaunch = [&logicFinish](World& world) {
        Singleton<ZelkEvent::EventManager>::Instance(world).Register(
            std::string(UConst::Event_HYKBLogicFinish),
            ZelkEvent::EventHandler(
                [&logicFinish](const std::any&, const ZelkEvent::Event&) { ++logicFinish; }));
    };
    SeededRandom random(1);
    SimGame game(random, data.Path(), setup);
    World& world = game.GetWorld();

    // The trigger has started with the game scene. The transfer runs on the wall clock while frames
    // go on; curl ends it at the time-out, so the guard here only catches a check that never ends.
    using Steady = std::chrono::steady_clock;
    // With a time-out of 15 seconds, the loop gives up after 45 seconds of wall time.
    const auto guard = Steady::now() + std::chrono::duration<double>(settings.updateTimeoutSeconds + 30);
    HYKBManager& store = Singleton<HYKBManager>::Instance(world);
    while (store.UpdateCheckInFlight()) {
        if (Steady::now() > guard) {
            err << "torvane-sim: the store logic neither finished nor showed its prompt\n";
            return 1;
        }
        world.Step();
        // Yields the processor while the transfer runs; without it the loop would spin and race
        // game time ahead of the network.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    out << StateLine(world, http.requests, logicFinish, browser.Opened()) << "\n";
    if (options.press == UpdateCheckOptions::Press::None) return 0;

    // With no prompt on screen the press is skipped, and the second line is still printed, so a
    // caller that asks for a press gets two lines either way.
    if (KBUpdatePanel* prompt = ShownPrompt(world)) {
        Button* button = options.press == UpdateCheckOptions::Press::Ok ? prompt->okBtn : prompt->cancelBtn;
        game.Tap(button->GetNode());
    }
    // Gives the effects of the tap two frames to happen before the state is read again, such as a
    // closed prompt, a finish event or an opened page.
    world.StepFrames(2);
    out << StateLine(world, http.requests, logicFinish, browser.Opened()) << "\n";
    return 0;
}

}  // namespace torvane
