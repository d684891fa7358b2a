#include "GameMain.h"

#include "app/DeveloperKeys.h"
#include "app/GameScene.h"
#include "app/ScreenshotFiles.h"
#include "board/Board.h"
#include "engine/Expire.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/AudioOutput.h"
#include "platform/DataFolderLock.h"
#include "platform/EnvSystemLocale.h"
#include "platform/OpenAudioOutput.h"
#include "platform/OpenPrefs.h"
#include "platform/Prefs.h"
#include "platform/SdlBrowser.h"
#include "platform/window/GameWindow.h"
#include "progress/GameCtrl.h"
#include "screens/PlayUI.h"
#include "sim/AutoPlayer.h"
#include "sim/SimGame.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <thread>

namespace torvane {
namespace {

using Clock = std::chrono::steady_clock;

// Something on screen is still moving or about to: then frames must run; otherwise the game waits.
bool Animating(World& world) {
    return world.Sequences().Count() > 0 || world.Invokes().Count() > 0 || world.Tweens().Count() > 0 ||
           world.Input().IsPointerDown() || world.Input().HasPendingEvents() || world.FindComponent<Expire>();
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
// was moving, and the time from start-up to the first frame on screen.
struct FrameStats {
    std::vector<double> moving;  // milliseconds of step + draw + present
    double firstFrame = -1;
    std::int64_t firstFrameUnixMs = 0;  // for timing from outside, from before the process started
    void Print(int moves) const {
        std::vector<double> sorted = moving;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) { return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
        fmt::print("autoplay: {} moves, {} frames while moving, median {:.2f} ms, p90 {:.2f} ms, first frame after {:.0f} ms (unix ms {})\n",
                   moves, sorted.size(), at(0.5), at(0.9), firstFrame, firstFrameUnixMs);
    }
};

int RunGame(const GameOptions& options) {
    const auto launched = Clock::now();
    Log::SetEnabled(options.log);
    std::filesystem::path data =
        options.dataDir.empty() ? GameWindow::UserDataFolder() : std::filesystem::path(options.dataDir);
    std::unique_ptr<DataFolderLock> dataLock;
    if (!ClaimDataFolder(data, dataLock)) return 1;
    std::filesystem::path assets = DefaultAssetsFolder();
    GameWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.softwareRenderer = options.softwareRenderer;
    windowOptions.partialPresent = options.partialPresent;
    windowOptions.assets = assets;
    auto window = GameWindow::Open(windowOptions);
    if (!window) {
        fmt::print(stderr, "torvane: no window could be opened (is a display available?)\n");
        return 1;
    }

    std::filesystem::path shots = options.screenshotDir.empty() ? data / "screenshots" : std::filesystem::path(options.screenshotDir);
    auto prefs = OpenPrefs(data);
    auto audio = OpenAudioOutput(assets);
    EnvSystemLocale locale;
    SdlBrowser browser;

    World world;
    SeededRandom random(options.seed >= 0 ? static_cast<std::uint64_t>(options.seed)
                                          : static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()));
    world.SetRandom(random);
    Vec2 size = window->PixelSize();
    world.Camera().SetScreenSize(size.x, size.y);

    GameSceneOptions scene;
    scene.prefs = prefs.get();
    scene.audio = audio.get();
    scene.locale = &locale;
    scene.languageOverride = options.language;
    scene.assetsFolder = assets.string();
    scene.showVersion = TORVANE_VERSION_TEXT;
    scene.browser = &browser;
    scene.glyphLayout = &window->Glyphs();
    GameScene game = BuildGameScene(world, scene);
    std::unique_ptr<AutoPlayer> autoplayer;
    if (options.autoplaySeconds > 0) autoplayer = std::make_unique<AutoPlayer>(world, game, options.seed >= 0 ? options.seed : 1);
    DeveloperKeys developerKeys(game, options.debug);
    FrameStats stats;

    // Time is given to the world in fixed frames; real time only decides how many. After a stall
    // (a dragged window, a breakpoint) the game goes on from where it was instead of catching up.
    constexpr Clock::duration kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(1'000'000 / kFramesPerSecond));
    constexpr Clock::duration kMaxCatchUp = 4 * kFrame;
    auto last = Clock::now();
    Clock::duration owed{};
    bool dirty = true;
    for (;;) {
        if (autoplayer && std::chrono::duration<double>(Clock::now() - launched).count() > options.autoplaySeconds) break;
        auto frameStart = Clock::now();
        bool boardMoving = game.playUI->board->bState == BoardState::Porcessing;
        bool busy = Animating(world) || autoplayer;
        GameWindow::Events events = window->PumpEvents(world, busy || dirty ? 0 : 500);
        if (events.quit) break;
        if (events.resized) {
            Vec2 pixels = window->PixelSize();
            FitSceneToScreen(world, pixels.x, pixels.y);
        }
        dirty = dirty || events.resized || events.exposed || events.input;
        bool screenshot = false;
        for (Key key : events.keysDown) {
            if (key == Key::F12)
                screenshot = true;
            else
                developerKeys.Press(key);
        }

        auto now = Clock::now();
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
            owed -= kFrame;
            dirty = true;
        }
        if (dirty || screenshot) {
            // A frame that looks like the last one is not presented again, unless the window lost it.
            bool whole = screenshot || events.exposed || events.resized || stats.firstFrame < 0;
            if (window->Draw(world, whole)) {
                if (screenshot) window->SaveScreenshot(NextScreenshotFile(shots));
                window->Present();
                if (stats.firstFrame < 0) {
                    stats.firstFrame = std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
                    stats.firstFrameUnixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch()).count();
                }
                if (autoplayer && boardMoving)
                    stats.moving.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
            }
            dirty = false;
        }
        if (Animating(world)) std::this_thread::sleep_for(kFrame - owed);
    }
    if (autoplayer) stats.Print(autoplayer->MovesStarted());
    return 0;
}

}  // namespace torvane
