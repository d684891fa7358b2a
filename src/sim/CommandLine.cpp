#include "sim/Drivers.h"

#include "engine/Log.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace torvane {
namespace {

const char* kUsage =
    "usage: torvane-sim replay --draws DRAWS --moves MOVES [--data-dir DIR] [--lang NAME]\n"
    "       torvane-sim play --games N [--seed S] [--data-dir DIR] [--lang NAME]\n"
    "       torvane-sim tutorial --moves MOVES [--data-dir DIR] [--lang NAME]\n"
    "       (--log anywhere writes the game's log lines to stderr)\n";

template <typename T>
bool ParseNumber(const std::string& s, T& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

DataFolder::DataFolder(const std::string& given) : path_(given) {
    if (!path_.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "torvane-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
        temporary_ = true;
    }
}

DataFolder::~DataFolder() { Discard(); }

void DataFolder::Discard() {
    if (!temporary_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    temporary_ = false;
}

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
    // --log: the game's diagnostic log lines on stderr.
    for (const std::string& a : args)
        if (a == "--log") Log::SetEnabled(true);
    if (args[0] == "replay") {
        const std::string* draws = option("--draws");
        const std::string* moves = option("--moves");
        if (!draws || !moves) {
            err << kUsage;
            return 2;
        }
        const std::string* dataDir = option("--data-dir");
        const std::string* lang = option("--lang");
        return RunReplay({*draws, *moves, dataDir ? *dataDir : std::string(), lang ? *lang : std::string()}, out, err);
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
        if (const std::string* dataDir = option("--data-dir")) options.dataDir = *dataDir;
        if (const std::string* lang = option("--lang")) options.language = *lang;
        return RunPlay(options, out, err);
    }
    if (args[0] == "tutorial") {
        const std::string* moves = option("--moves");
        if (!moves) {
            err << kUsage;
            return 2;
        }
        const std::string* dataDir = option("--data-dir");
        const std::string* lang = option("--lang");
        return RunTutorial({*moves, dataDir ? *dataDir : std::string(), lang ? *lang : std::string()}, out,
                           err);
    }
    err << kUsage;
    return 2;
}

}  // namespace torvane
