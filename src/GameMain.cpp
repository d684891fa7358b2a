#include "GameMain.h"

#include "app/AndroidStoreApp.h"
#include "app/DeveloperKeys.h"
#include "app/GameScene.h"
#include "app/KeyboardPlay.h"
#include "app/Main.h"
#include "app/ScreenShot.h"
#include "app/ScreenshotFiles.h"
#include "app/Shell.h"
#include "app/ShellSettings.h"
#include "board/Board.h"
#include "engine/Expire.h"
#include "engine/Log.h"
#include "engine/ScreenCaptures.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/AudioOutput.h"
#include "platform/BrowserStoreApp.h"
#include "platform/DataFolderLock.h"
#include "platform/EnvSystemLocale.h"
#include "platform/LargeBlocks.h"
#include "platform/OpenAudioOutput.h"
#include "platform/OpenPrefs.h"
#include "platform/PicturesFolder.h"
#include "platform/PrefetchedVideo.h"
#include "platform/Prefs.h"
#include "platform/SdlBrowser.h"
#include "platform/android/OpenAndroidBridge.h"
#include "platform/net/CurlModule.h"
#include "platform/net/NetworkReachability.h"
#include "platform/webm/WebmModule.h"
#include "platform/window/EmptyComposeTable.h"
#include "platform/window/GameWindow.h"
#include "platform/window/SdlDeviceSettings.h"
#include "progress/GameCtrl.h"
#include "screens/PlayUI.h"
#include "sim/AutoPlayer.h"
#include "sim/SimGame.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace torvane {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Whether an object waits to expire, found by a walk of the scene only after the scene changed: the
// loop asks twice a frame, and once for every wake of an idle screen.
class ExpiryWatch {
  public:
    bool Pending(World& world) {
        if (world.StructureVersion() != seen_) {
            seen_ = world.StructureVersion();
            pending_ = world.FindComponent<Expire>() != nullptr;
        }
        return pending_;
    }

  private:
    std::uint64_t seen_ = ~std::uint64_t{0};
    bool pending_ = false;
};

// Something on screen is still moving or about to: then frames must run; otherwise the game waits.
bool Animating(World& world, ExpiryWatch& expiry) {
    return world.Sequences().Count() > 0 || world.Invokes().Count() > 0 || world.Tweens().Count() > 0 ||
           world.Input().IsPointerDown() || world.Input().HasPendingEvents() || expiry.Pending(world);
}

// One game per data folder, and a log file there that keeps this session's warnings and errors even
// without --log. Returns false (with the reason on stderr) when another game holds the folder.
bool ClaimDataFolder(const std::filesystem::path& data, std::unique_ptr<DataFolderLock>& lock) {
    DataFolderLock::Result result = DataFolderLock::Result::Unavailable;
    std::string reason;
    lock = DataFolderLock::Take(data, result, reason);
    if (result == DataFolderLock::Result::TakenByAnother) {
        fmt::print(stderr, "torvane: {}; this one does not start, so the records of both stay intact\n",
                   reason);
        return false;
    }
    Log::SetFile(data / "torvane.log");
    if (!lock) Log::Error("prefs", "{}; a second game on this folder would not be refused", reason);
    return true;
}

}  // namespace

// Frame times of an autoplay session, for the benchmarks: medians of the frames in which the board
// was moving, the frames of the intro (with the game scene being built beside it), and the time from
// start-up to the first frame on screen (the intro's first picture).
struct FrameStats {
    std::vector<double> moving;  // milliseconds of step + draw + present
    std::vector<double> intro;   // the same, while the intro played
    double firstFrame = -1;
    std::int64_t firstFrameUnixMs = 0;  // for timing from outside, from before the process started
    void Print(int moves) const {
        auto sortedOf = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        auto at = [](const std::vector<double>& sorted, double q) {
            return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(q * (sorted.size() - 1))];
        };
        std::vector<double> m = sortedOf(moving), i = sortedOf(intro);
        fmt::print(
            "autoplay: {} moves, {} frames while moving, median {:.2f} ms, p90 {:.2f} ms, first frame after "
            "{:.0f} ms (unix ms {})\n",
            moves, m.size(), at(m, 0.5), at(m, 0.9), firstFrame, firstFrameUnixMs);
        fmt::print("intro: {} frames, median {:.2f} ms, slowest {:.2f} ms\n", i.size(), at(i, 0.5),
                   i.empty() ? 0.0 : i.back());
    }
};

int RunGame(const GameOptions& options) {
    const auto launched = SteadyClock::now();
    ReturnLargeBlocksWhenFreed();
    EmptyComposeTable noComposeTable;  // before any thread starts, until the window is open
    Log::SetEnabled(options.log);
    AssetsLookup found = LocateAssets(GameWindow::ProgramFolder());
    if (!found.Found()) {
        fmt::print(stderr, "torvane: {}\n", found.Error());
        return 1;
    }
    const std::filesystem::path& assets = found.folder;
    Log::Info("shell", "data folder {}", assets.string());
    std::filesystem::path data =
        options.dataDir.empty() ? GameWindow::UserDataFolder() : std::filesystem::path(options.dataDir);
    std::unique_ptr<DataFolderLock> dataLock;
    if (!ClaimDataFolder(data, dataLock)) return 1;
    ShellSetup shellSetup;
    shellSetup.settings = LoadShellSettings(assets / kSettingsFile);
    // The intro's file is read and its first picture decoded while the window starts, the decoders'
    // module loaded with it.
    WebmModuleVideo webm(FindWebmModule());
    PrefetchedVideo video(webm, assets / shellSetup.settings.introVideo);
    // The preferences open beside it too: a first start makes the SQLite file and switches it to WAL,
    // several milliseconds of writes that the window's start need not wait for.
    std::future<std::unique_ptr<Prefs>> prefsOpening =
        std::async(std::launch::async, [data] { return OpenPrefs(data); });
    GameWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.softwareRenderer = options.softwareRenderer;
    windowOptions.partialPresent = options.partialPresent;
    windowOptions.assets = assets;
    windowOptions.generatedAssets = found.generated;
    auto window = GameWindow::Open(windowOptions);
    noComposeTable.End();
    if (!window) {
        fmt::print(stderr, "torvane: no window could be opened (is a display available?)\n");
        return 1;
    }

    std::filesystem::path shots =
        options.screenshotDir.empty() ? data / "screenshots" : std::filesystem::path(options.screenshotDir);
    std::unique_ptr<Prefs> prefs = prefsOpening.get();
    auto audio = OpenAudioOutput(assets);
    EnvSystemLocale locale;
    SdlBrowser browser;
    std::unique_ptr<AndroidBridge> android = OpenAndroidBridge();
    bool quitRequested = false;

    World world;
    SeededRandom random(options.seed >= 0
                            ? static_cast<std::uint64_t>(options.seed)
                            : static_cast<std::uint64_t>(SteadyClock::now().time_since_epoch().count()));
    world.SetRandom(random);
    Vec2 size = window->PixelSize();
    world.Camera().SetScreenSize(size.x, size.y);

    SdlDeviceSettings device;
    shellSetup.settings.isDebug = shellSetup.settings.isDebug || options.debug;
    shellSetup.signingText = LoadStoreSigningText(data);
    InterfaceReachability network;
    std::unique_ptr<HttpClient> http = OpenHttpClient();
    BrowserStoreApp storeApp(browser, shellSetup.settings.storeWebHost);
    shellSetup.store.network = &network;
    shellSetup.store.http = http.get();
    // A phone has the store app itself; elsewhere its pages open in the browser.
    AndroidStoreApp androidStoreApp(*android, shellSetup.settings.identifier);
    shellSetup.store.storeApp = android->Available() ? static_cast<StoreApp*>(&androidStoreApp) : &storeApp;
    shellSetup.device = &device;
    shellSetup.video = &video;
    shellSetup.assetsFolder = assets;
    shellSetup.game.prefs = prefs.get();
    shellSetup.game.audio = audio.get();
    shellSetup.game.locale = &locale;
    shellSetup.game.languageOverride = options.language;
    shellSetup.game.assetsFolder = assets.string();
    shellSetup.game.browser = &browser;
    shellSetup.game.documents = {shellSetup.settings.privacyUrl, shellSetup.settings.userAgreementUrl};
    shellSetup.game.glyphLayout = &window->Glyphs();
    shellSetup.keepLog = options.log;
    shellSetup.bridge = android.get();
    ScreenCaptures captures;
    shellSetup.captures = &captures;
    shellSetup.dataFolder = data;
    shellSetup.picturesFolder = PicturesFolder();
    shellSetup.quitApplication = [&quitRequested] { quitRequested = true; };
    const bool debug = shellSetup.settings.isDebug;
    Shell shell(world, std::move(shellSetup));
    // The game scene exists once it has taken over from the opening scene.
    const GameScene* game = nullptr;
    std::unique_ptr<AutoPlayer> autoplayer;
    std::unique_ptr<DeveloperKeys> developerKeys;
    std::unique_ptr<KeyboardPlay> keyboard;
    ScreenShot developerShots;
    FrameStats stats;

    // Time is given to the world in fixed frames; real time only decides how many. After a stall
    // (a dragged window, a breakpoint) the game goes on from where it was instead of catching up.
    constexpr SteadyClock::duration kFrame = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::microseconds(1'000'000 / kFramesPerSecond));
    constexpr SteadyClock::duration kMaxCatchUp = 4 * kFrame;
    // Nothing on a still screen changes without input; it wakes only to keep the music's ring (three
    // seconds ahead) filled, so each wake costs little.
    constexpr int kIdleWakeMilliseconds = 1000;
    world.Step();  // the first frame: the opening's objects start and the intro's first picture is up
    auto last = SteadyClock::now();
    SteadyClock::duration owed{};
    bool dirty = true;
    ExpiryWatch expiry;
    for (;;) {
        if (autoplayer &&
            std::chrono::duration<double>(SteadyClock::now() - launched).count() > options.autoplaySeconds)
            break;
        auto frameStart = SteadyClock::now();
        if (!game && (game = shell.Game())) {
            Vec2 pixels = window->PixelSize();
            FitSceneToScreen(world, pixels.x, pixels.y);  // the window may have changed during the intro
            if (options.autoplaySeconds > 0)
                autoplayer = std::make_unique<AutoPlayer>(world, *game, options.seed >= 0 ? options.seed : 1);
            developerKeys = std::make_unique<DeveloperKeys>(*game, debug);
            keyboard = std::make_unique<KeyboardPlay>(world, *game);
            developerShots.channelType = Singleton<Main>::Instance(world).channelType;
        }
        bool boardMoving = game && game->playUI->board->bState == BoardState::Porcessing;
        bool intro = shell.IntroPlaying();
        bool busy = Animating(world, expiry) || autoplayer || !game;  // the opening always moves on
        audio->Settle();  // before a wait: an idle start screen with nothing to hear stops the mixer
        GameWindow::Events events = window->PumpEvents(world, busy || dirty ? 0 : kIdleWakeMilliseconds);
        if (events.quit || quitRequested) break;
        if (events.resized) {
            Vec2 pixels = window->PixelSize();
            if (game)
                FitSceneToScreen(world, pixels.x, pixels.y);
            else
                world.Camera().SetScreenSize(pixels.x, pixels.y);
        }
        dirty = dirty || events.resized || events.exposed || events.input;
        if (keyboard && events.pointerDown) keyboard->PointerUsed();
        for (KeyPress key : events.keysDown) {
            Vec2 pixels = window->PixelSize();
            if (key.key == Key::F12)
                captures.Request(NextScreenshotFile(shots));
            else if (debug && developerShots.Press(key.key, static_cast<int>(pixels.x),
                                                   static_cast<int>(pixels.y), captures, shots))
                continue;
            else if (intro)
                shell.SkipIntro();  // any key skips the intro
            else if (developerKeys && developerKeys->Press(key.key))
                continue;
            else if (keyboard)
                keyboard->Press(key);
        }
        if (keyboard && keyboard->QuitConfirmed()) break;

        auto now = SteadyClock::now();
        if (busy || events.input) {
            owed = std::min(owed + (now - last), kMaxCatchUp);
            if (events.input && owed < kFrame) owed = kFrame;  // answer a touch in this frame
        } else {
            owed = {};  // nothing is waiting for time to pass
        }
        last = now;
        while (owed >= kFrame) {
            if (autoplayer) autoplayer->Tick();
            world.Step();
            if (keyboard) keyboard->Refresh();
            owed -= kFrame;
            dirty = true;
        }
        const bool screenshot = captures.Pending();
        if (dirty || screenshot) {
            // A frame that looks like the last one is not presented again, unless the window lost it.
            bool whole = screenshot || events.exposed || events.resized || stats.firstFrame < 0;
            if (window->Draw(world, whole)) {
                captures.Serve(
                    [&](const std::filesystem::path& file) { return window->SaveScreenshot(file); });
                window->Present();
                if (stats.firstFrame < 0) {
                    stats.firstFrame =
                        std::chrono::duration<double, std::milli>(SteadyClock::now() - launched).count();
                    stats.firstFrameUnixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count();
                }
                double ms =
                    std::chrono::duration<double, std::milli>(SteadyClock::now() - frameStart).count();
                if (autoplayer && boardMoving) stats.moving.push_back(ms);
                if (intro) stats.intro.push_back(ms);
            }
            dirty = false;
        }
        if (Animating(world, expiry)) std::this_thread::sleep_for(kFrame - owed);
    }
    shell.Quit();
    if (options.autoplaySeconds > 0) stats.Print(autoplayer ? autoplayer->MovesStarted() : 0);
    return 0;
}

}  // namespace torvane
