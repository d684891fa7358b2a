// The game's entry point: `torvane [--data-dir DIR] [--lang NAME] [--window WxH] [--software]
// [--whole-frames] [--screenshot-dir DIR] [--seed S] [--autoplay SECONDS] [--log]` opens the game window; `torvane play|replay ...` runs the headless
// driver, as torvane-sim does.
#include "GameMain.h"
#include "sim/Drivers.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "play" || args[0] == "replay"))
        return torvane::RunSimCommandLine(args, std::cout, std::cerr);

    torvane::GameOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--data-dir" && hasValue) {
            options.dataDir = args[++i];
        } else if (a == "--lang" && hasValue) {
            options.language = args[++i];
        } else if (a == "--screenshot-dir" && hasValue) {
            options.screenshotDir = args[++i];
        } else if (a == "--window" && hasValue && std::sscanf(args[i + 1].c_str(), "%dx%d", &options.width, &options.height) == 2) {
            ++i;
        } else if (a == "--seed" && hasValue) {
            options.seed = std::atoll(args[++i].c_str());
        } else if (a == "--autoplay" && hasValue) {
            options.autoplaySeconds = std::atof(args[++i].c_str());
        } else if (a == "--software") {
            options.softwareRenderer = true;
        } else if (a == "--whole-frames") {
            options.partialPresent = false;
        } else if (a == "--log") {
            options.log = true;
        } else {
            std::cerr << "usage: torvane [--data-dir DIR] [--lang NAME] [--window WxH] [--software] [--whole-frames] "
                         "[--screenshot-dir DIR] [--seed S] [--autoplay SECONDS] [--log]\n"
                         "       torvane play|replay ... (the headless driver)\n";
            return 2;
        }
    }
    return torvane::RunGame(options);
}
