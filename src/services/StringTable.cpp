#include "services/StringTable.h"

#include <cstdint>

#include "engine/Log.h"

namespace torvane {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Decodes the UTF-8 code point starting at `at` (0 and length 1 for a broken sequence).
char32_t DecodeAt(std::string_view s, size_t at, size_t& length) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t b0 = byte(at);
    length = 1;
    if (b0 < 0x80) return b0;
    size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    char32_t cp = b0 & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    length = n;
    return cp;
}

// The white space a translator's editor may leave around a text, ASCII or not: the same set as the
// Unicode White_Space property, so a full-width space (U+3000) after a Chinese key is trimmed too.
bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string_view TrimFront(std::string_view s) {
    while (!s.empty()) {
        size_t length = 0;
        if (!IsSpace(DecodeAt(s, 0, length))) break;
        s.remove_prefix(length);
    }
    return s;
}

// Steps back to the start of the last code point: at most three continuation bytes before it.
std::string_view TrimBack(std::string_view s) {
    while (!s.empty()) {
        size_t start = s.size() - 1;
        while (start > 0 && s.size() - start < 4 && (static_cast<uint8_t>(s[start]) & 0xC0) == 0x80) --start;
        size_t length = 0;
        char32_t c = DecodeAt(s, start, length);
        if (start + length != s.size() || !IsSpace(c)) break;
        s.remove_suffix(length);
    }
    return s;
}

std::string_view Trim(std::string_view s) {
    return TrimBack(TrimFront(s));
}

std::string ExpandLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

StringTable StringTable::Parse(std::string_view text, std::string_view tableName) {
    StringTable table;
    // Editors on Windows like to start UTF-8 files with a byte-order mark; it is not part of the key.
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());

    int lineNumber = 0;
    while (true) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);

        size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            std::string_view key = Trim(line.substr(0, equals));
            std::string_view value = Trim(line.substr(equals + 1));
            if (key.empty()) {
                // A label whose key was left empty must show nothing, not this line's text.
                Log::Error("localization", "{} line {}: entry without a key skipped", tableName, lineNumber);
                table.problems.push_back({lineNumber, {}, "entry without a key"});
            } else if (table.entries.find(key) != table.entries.end()) {
                Log::Error("localization", "{} line {}: key \"{}\" occurs again; the first text is kept",
                           tableName, lineNumber, key);
                table.problems.push_back({lineNumber, std::string(key), "key occurs again"});
            } else {
                table.entries.emplace(std::string(key), ExpandLineBreaks(value));
            }
        }

        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return table;
}

const std::string* StringTable::Find(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace torvane
