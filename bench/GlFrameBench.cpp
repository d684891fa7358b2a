// The window's frames while the board moves, made the same every run: the headless game's moves drawn
// through the real window (renderer, presenter and all) one step at a time, so two builds or two
// settings can be compared on the very same frames. Prints the CPU time of each moving frame's draw
// and present (all the process's threads: llvmpipe draws on its own), whose median is steadier than
// wall time on a shared machine. With --hash it prints a checksum of every frame's pixels instead, read
// back before the frame is presented, so a change that must keep the frames can be checked to have
// kept them (reading back makes the renderer draw, so the times would not be the frames' own).
// Run it under an X server (bench/window_bench.sh starts one), e.g.
//   gl_frame_bench --window 1080x1920 --moves 8 [--hash] [--whole-frames] [--software]
#include "app/GameScene.h"
#include "board/Board.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/MemoryPrefs.h"
#include "platform/window/GameWindow.h"
#include "sim/SimGame.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace torvane {
namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// FNV-1a of a file's bytes: the screenshot's PNG, whose encoding is the same for the same pixels.
std::uint64_t FileHash(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint64_t h = 1469598103934665603ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
        h = (h ^ static_cast<unsigned char>(*it)) * 1099511628211ull;
    return h;
}

int Run(int argc, char** argv) {
    GameWindow::Options options;
    options.width = 1080;
    options.height = 1920;
    int moves = 8;
    unsigned seed = 3;
    bool hash = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--window" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &options.width, &options.height);
        else if (a == "--moves" && i + 1 < argc) moves = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--hash") hash = true;
        else if (a == "--whole-frames") options.partialPresent = false;
        else if (a == "--software") options.softwareRenderer = true;
        else {
            std::fprintf(stderr, "usage: %s [--window WxH] [--moves N] [--seed S] [--hash] [--whole-frames] [--software]\n",
                         argv[0]);
            return 2;
        }
    }
    AssetsLookup found = LocateAssets();
    if (!found.Found()) {
        std::fprintf(stderr, "gl_frame_bench: %s\n", found.Error().c_str());
        return 1;
    }
    options.assets = found.folder;
    options.generatedAssets = found.generated;
    auto window = GameWindow::Open(options);
    if (!window) return 1;

    SeededRandom random(seed);
    SimSetup setup;
    setup.assets = found.folder;
    SimGame game(random, std::make_unique<MemoryPrefs>(), setup);
    World& world = game.GetWorld();
    Vec2 pixels = window->PixelSize();
    FitSceneToScreen(world, pixels.x, pixels.y);
    std::filesystem::path shots = std::filesystem::temp_directory_path() /
                                  ("gl_frame_bench." + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(shots);

    int frame = 0;
    std::vector<double> cpu, wall;
    auto draw = [&](bool moving) {
        window->PumpEvents(world, 0);
        double c0 = CpuMs();
        auto w0 = std::chrono::steady_clock::now();
        bool drawn = window->Draw(world, frame == 0);
        if (drawn && hash) {
            std::filesystem::path file = shots / "frame.png";
            window->SaveScreenshot(file);
            std::printf("frame %d %016llx\n", frame, static_cast<unsigned long long>(FileHash(file)));
        }
        if (drawn) window->Present();
        if (drawn && moving) {
            cpu.push_back(CpuMs() - c0);
            wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
        }
        ++frame;
    };

    draw(false);
    game.StartRun();
    for (int i = 0; i < 30 * 5 && !game.AtRest(); ++i) world.Step(), draw(false);
    for (int move = 0; move < moves; ++move) {
        std::vector<DragChoice> choices = AllowedMoves(game.GetBoard());
        if (choices.empty()) break;
        const DragChoice& c = choices[static_cast<std::size_t>(move * 7) % choices.size()];
        game.Drag(c.row, c.column, c.direction);
        draw(true);
        for (int i = 0; i < 30 * 5 && !game.AtRest(); ++i) world.Step(), draw(true);
    }
    std::filesystem::remove_all(shots);
    if (!hash)
        std::printf("gl_frame_bench: %zu moving frames, median cpu %.2f ms, median wall %.2f ms\n", cpu.size(),
                    Median(cpu), Median(wall));
    return 0;
}

}  // namespace
}  // namespace torvane

int main(int argc, char** argv) { return torvane::Run(argc, argv); }
