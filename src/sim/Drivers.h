// The two commands of the headless driver, torvane-sim:
//   replay --draws DRAWS --moves MOVES   replays a run from a script of draws and commands
//   play --games N [--seed S]            plays N runs with a random policy and prints a summary
// Exit statuses of replay: 0 done, 2 a bad command line or MOVES line, 3 a draw that does not fit,
// 4 a command not offered at that moment, 5 the game did not come to rest.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace torvane {

struct ReplayOptions {
    std::string drawsPath;
    std::string movesPath;
};

struct PlayOptions {
    int games = 1;
    std::uint64_t seed = 1;
};

int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

// Parses argv (without the program name) and runs the chosen command.
int RunSimCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace torvane
