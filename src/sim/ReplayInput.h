// The replay's input files read defensively: only regular files of bounded size are read (a folder, a
// device or a pipe is refused, so `/dev/zero` cannot grow memory without end), the draws are decimal
// numbers and nothing else, and what cannot be read is quoted as a short, escaped excerpt, so a
// damaged file can neither exhaust memory nor flood a terminal with its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvane {

// A replay file is a few kilobytes; this is thousands of runs.
inline constexpr std::uintmax_t kMaxReplayFileBytes = 8u << 20;

// The whole file, or nullopt with `why` set ("not a regular file", "larger than 8 MiB", ...).
std::optional<std::string> ReadReplayFile(const std::string& path, std::string& why);

// A draw's number: a finite decimal number ("0.25", "-5", "1e-3"), or NaN for anything else: hex,
// "inf", "nan", a number that underflows to zero or overflows, trailing letters.
double ParseDraw(std::string_view token);

// The draws of a file, split at white space.
class DrawList {
  public:
    explicit DrawList(std::string text);
    std::size_t Count() const { return count_; }
    // The numbers in order (NaN where a text is not a number); once, for the generator to own.
    std::vector<double> TakeNumbers() { return std::move(numbers_); }
    // The text of the draw at `position` (from 1), as written.
    std::string_view Text(std::size_t position) const;

  private:
    std::string text_;  // kept instead of one string per draw: a draw costs only its number
    std::vector<double> numbers_;
    std::size_t count_ = 0;
};

// At most a short prefix of `text`, with every byte that is not printable ASCII written as \xNN, and
// the whole length named when it was cut.
std::string Excerpt(std::string_view text);

}  // namespace torvane
