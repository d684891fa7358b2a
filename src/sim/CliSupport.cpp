/*
 * Gives command-line options strict number parsing and builds a usage line from a registered
 * command. The overloads pass through one template, which installs a callback that converts the
 * text, checks the lower bound and only then stores the number. A refusal is thrown as a CLI11
 * validation error, so it surfaces as a parse error.
 */
#include "sim/CliSupport.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <optional>

namespace torvane {
namespace {

template <typename T>
std::optional<T> Decimal(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: for an integer, "0x6" stops after the 0 and "1e3" after the
    // 1, so both are refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan" for floating types, and a NaN would also pass the
    // lower-bound test, since NaN < least is false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

template <typename T>
CLI::Option* AddDecimal(CLI::App& command, const std::string& name, T& value, const std::string& valueName,
                        const std::string& description, T least) {
    // value is held by reference, so the caller's variable must live until parsing ends.
    auto store = [&value, name, least](const std::string& text) {
        std::optional<T> number = Decimal<T>(text);
        if (!number) throw CLI::ValidationError(name, fmt::format("not a decimal number: {}", text));
        if (*number < least) throw CLI::ValidationError(name, fmt::format("{} is below {}", text, least));
        value = *number;
    };
    return command.add_option_function<std::string>(name, store, description)->type_name(valueName);
}

}  // namespace

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, int& value,
                             const std::string& valueName, const std::string& description, int least) {
    return AddDecimal(command, name, value, valueName, description, least);
}

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, long long& value,
                             const std::string& valueName, const std::string& description) {
    return AddDecimal(command, name, value, valueName, description, LLONG_MIN);
}

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, std::uint64_t& value,
                             const std::string& valueName, const std::string& description) {
    // The bound needs exactly the option's type, because T is deduced from both arguments.
    return AddDecimal(command, name, value, valueName, description, std::uint64_t{0});
}

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, double& value,
                             const std::string& valueName, const std::string& description, double least) {
    return AddDecimal(command, name, value, valueName, description, least);
}

std::string Synopsis(const CLI::App& command) {
    std::string required, optional;
    for (const CLI::Option* option : command.get_options()) {
        std::string word = option->get_name();
        // Flags expect no value, so they appear as [--no-intro] without a type name.
        if (option->get_expected_min() > 0) word += " " + option->get_type_name();
        if (option->get_required())
            required += " " + word;
        else
            optional += " [" + word + "]";
    }
    return command.get_name() + required + optional;
}

}  // namespace torvane
