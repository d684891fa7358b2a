/*
 * Expands a format text in one pass from left to right, copying ordinary characters and replacing
 * indexed placeholders. Each mistake is logged and its characters copied unchanged, so a result
 * always comes back. The initializer_list overload only wraps its arguments in a span.
 */
#include "services/FormatComposite.h"

#include "engine/Log.h"

namespace torvane {
namespace {

// More digits than this cannot name an argument and would overflow the index.
constexpr size_t kMaxIndexDigits = 9;

// Builds the number digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. Leading zeros are
// accepted, so "007" is 7. On false, index may hold a partial value and must not be used.
bool ParseIndex(std::string_view digits, size_t& index) {
    if (digits.empty() || digits.size() > kMaxIndexDigits) return false;
    index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

}  // namespace

std::string FormatComposite(std::string_view format, std::span<const std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces are tested before anything else, so "{{0}}" comes out as the literal
        // "{0}", while "{{{0}}}" puts the argument between braces.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '}') {
            Log::Error("localization", "format \"{}\": lone '}}' at {} kept as written", format, i);
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            Log::Error("localization", "format \"{}\": unclosed '{{' at {} kept as written", format, i);
            out.append(format.substr(i));
            break;
        }
        std::string_view placeholder = format.substr(i, close - i + 1);
        size_t index = 0;
        if (!ParseIndex(placeholder.substr(1, placeholder.size() - 2), index)) {
            Log::Error("localization", "format \"{}\": {} is not a placeholder; kept as written", format,
                       placeholder);
            out.append(placeholder);
        } else if (index >= args.size()) {
            Log::Error("localization", "format \"{}\": {} has no argument (given {}); kept as written",
                       format, placeholder, args.size());
            out.append(placeholder);
        } else {
            // The argument is appended without being scanned again, so braces inside it stay as
            // they are.
            out.append(args[index]);
        }
        i = close + 1;
    }
    return out;
}

std::string FormatComposite(std::string_view format, std::initializer_list<std::string_view> args) {
    return FormatComposite(format, std::span<const std::string_view>(args.begin(), args.size()));
}

}  // namespace torvane
