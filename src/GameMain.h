// The game in a desktop window: picks the backends (SDL window and renderer, the game's own sound
// mixer, SQLite records, the system language), builds the game scene and runs the one frame loop.
#pragma once

#include <string>

namespace torvane {

struct GameOptions {
    std::string dataDir;        // empty: the per-user data folder
    std::string language;       // a string table's name; empty: the system language
    int width = 540;
    int height = 960;
    bool softwareRenderer = false;
    bool partialPresent = true;  // off: every frame is swapped whole (for comparing)
    std::string screenshotDir;  // empty: <data folder>/screenshots
    bool log = false;
    bool debug = false;         // the developers' keys (see DeveloperKeys.h)
    long long seed = -1;        // the game's generator; -1: from the clock
    double autoplaySeconds = 0; // >0: the game plays itself this long, then prints its frame times and quits
};

int RunGame(const GameOptions& options);

}  // namespace torvane
