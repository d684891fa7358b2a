#include "sim/Drivers.h"

#include <charconv>
#include <ostream>

namespace torvane {
namespace {

const char* kUsage =
    "usage: torvane-sim replay --draws DRAWS --moves MOVES\n"
    "       torvane-sim play --games N [--seed S]\n";

template <typename T>
bool ParseNumber(const std::string& s, T& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

int RunSimCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    auto option = [&](const std::string& name) -> const std::string* {
        for (std::size_t i = 1; i + 1 < args.size(); ++i)
            if (args[i] == name) return &args[i + 1];
        return nullptr;
    };
    if (args[0] == "replay") {
        const std::string* draws = option("--draws");
        const std::string* moves = option("--moves");
        if (!draws || !moves) {
            err << kUsage;
            return 2;
        }
        return RunReplay({*draws, *moves}, out, err);
    }
    if (args[0] == "play") {
        PlayOptions options;
        const std::string* games = option("--games");
        const std::string* seed = option("--seed");
        if (!games || !ParseNumber(*games, options.games) || options.games < 0 ||
            (seed && !ParseNumber(*seed, options.seed))) {
            err << kUsage;
            return 2;
        }
        return RunPlay(options, out, err);
    }
    err << kUsage;
    return 2;
}

}  // namespace torvane
