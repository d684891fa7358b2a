// Runs the built torvane-sim with the given arguments, as a shell would: its stdout split into lines,
// its exit status and its stderr.
#pragma once

#include <fmt/format.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace torvane::test {

struct DriverRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

// `args` is pasted into a shell command line; stderr is kept in `errFile`.
inline DriverRun RunSim(const std::string& args, const std::filesystem::path& errFile) {
    std::string cmd = fmt::format("'{}/torvane-sim' {} 2>'{}'", TORVANE_BINARY_DIR, args, errFile.string());
    DriverRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::string out;
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    std::ifstream errIn(errFile);
    run.err.assign(std::istreambuf_iterator<char>(errIn), {});
    return run;
}

}  // namespace torvane::test
