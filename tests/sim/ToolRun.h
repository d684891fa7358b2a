// Test helper: runs a built program through the shell as a user would, and keeps what came out: the
// lines of its standard output, its standard error (through a file in the test's own folder) and its
// exit status (-1 when it did not exit normally).
#pragma once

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

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

// A shell word that stands for `text` exactly.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline ToolRun RunTool(const std::string& commandLine, const std::filesystem::path& errFile) {
    ToolRun run;
    std::string command = commandLine + " 2>" + ShellQuote(errFile.string());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::string out;
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    std::ifstream errStream(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errStream), {});
    return run;
}

// The built torvane-sim with `arguments` pasted into its command line.
inline ToolRun RunSim(const std::string& arguments, const std::filesystem::path& errFile) {
    return RunTool(ShellQuote(TORVANE_BINARY_DIR "/torvane-sim") + " " + arguments, errFile);
}

}  // namespace torvane::test
