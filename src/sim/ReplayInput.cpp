/*
 * Takes a replay file from disk to numbers in stages: the path's kind and size are checked before
 * the bytes are read, and DrawList splits the text at white space and parses each token once. A
 * token that is not a number stays in the list as NaN, so numbers and tokens share the same
 * positions and a bad one can be looked up again by its position.
 */
#include "sim/ReplayInput.h"

#include <fmt/format.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace torvane {
namespace {

constexpr std::size_t kExcerptBytes = 60;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Calls `each` with every white-space separated token until it returns false.
template <typename Each>
void ForEachToken(std::string_view text, Each each) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        // Trailing white space leaves an empty token at the end, which is not passed on: "1 2 "
        // gives two calls.
        if (i > start && !each(text.substr(start, i - start))) return;
    }
}

}  // namespace

std::optional<std::string> ReadReplayFile(const std::string& path, std::string& why) {
    std::error_code ec;
    // Checked before opening: opening a pipe would wait for a writer.
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = ec ? ec.message() : "not a regular file";
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    if (size > kMaxReplayFileBytes) {
        why = fmt::format("larger than {} MiB", kMaxReplayFileBytes >> 20);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    // One byte more than the size seen, so a file that grew since is caught rather than cut.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        why = "read error";
        return std::nullopt;
    }
    // A read that stops at the end of the file sets failbit but not badbit, so the length comes
    // from gcount: for a size of 10 the buffer holds 11, and 10 bytes read is the normal result.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > size) {
        why = "the file changed while it was read";
        return std::nullopt;
    }
    return text;
}

double ParseDraw(std::string_view token) {
    // A leading '+' is a decimal sign from_chars does not take; anything after it must be a digit.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') token.remove_prefix(1);
    double value = 0;
    auto [end, ec] =
        std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::general);
    // The end check refuses "0x10", where parsing stops at the x, and isfinite refuses "inf" and
    // "nan", which from_chars accepts.
    if (token.empty() || ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nan("");
    return value;
}

DrawList::DrawList(std::string text) : text_(std::move(text)) {
    ForEachToken(text_, [&](std::string_view token) {
        numbers_.push_back(ParseDraw(token));
        return true;
    });
    // Kept apart from the vector, because TakeNumbers moves the numbers out.
    count_ = numbers_.size();
}

// The view points into text_, so it must not outlive the list. A position past the last token
// gives an empty view.
std::string_view DrawList::Text(std::size_t position) const {
    std::string_view found;
    std::size_t at = 0;
    ForEachToken(text_, [&](std::string_view token) {
        if (++at < position) return true;
        found = token;
        return false;
    });
    return found;
}

std::string Excerpt(std::string_view text) {
    std::string out;
    // The limit counts input bytes: 60 unprintable ones become 240 characters. A backslash is
    // doubled so that it cannot be mistaken for an escape.
    for (unsigned char c : text.substr(0, kExcerptBytes)) {
        if (c == '\\')
            out += "\\\\";
        else if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            out += fmt::format("\\x{:02x}", c);
    }
    if (text.size() > kExcerptBytes) out += fmt::format("... ({} bytes)", text.size());
    return out;
}

}  // namespace torvane
