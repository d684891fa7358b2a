// The game's entry point. Until the window backend exists, it plays a batch of runs headless with
// the same board the window will show, and prints what happened.
#include "sim/Drivers.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) args = {"play", "--games", "100"};
    return torvane::RunSimCommandLine(args, std::cout, std::cerr);
}
