// What both programs' command lines (torvane and torvane-sim, parsed with CLI11) share: options whose
// value is a decimal number, checked whole, and usage lines made from the options a command really
// has, so the usage never drifts from what is parsed.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace torvane {

// `--name VALUE` read as a decimal number: "010" is ten, "0x6", "1e3" for an integer, "inf" and
// numbers beyond the type are refused (a parse error naming the option).
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, int& value,
                             const std::string& valueName, const std::string& description,
                             int least = INT_MIN);
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, long long& value,
                             const std::string& valueName, const std::string& description);
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, std::uint64_t& value,
                             const std::string& valueName, const std::string& description);
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, double& value,
                             const std::string& valueName, const std::string& description, double least);

// "replay --draws DRAWS --moves MOVES [--data-dir DIR]": the command's name, its required options,
// then the others in brackets.
std::string Synopsis(const CLI::App& command);

}  // namespace torvane
