/*
 * Draws numbers from a seeded engine or from a fixed script, and saves and restores either
 * position as text. Both Restore methods check the whole text before changing anything. A scripted
 * draw goes through Take, and one that does not fit goes to Report before a fallback is returned.
 */
#include "engine/Random.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <sstream>

namespace torvane {

double SeededRandom::Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

int SeededRandom::Range(int a, int b) {
    // An empty range takes nothing from the engine, so later draws are not shifted.
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

std::string SeededRandom::State() const {
    std::ostringstream out;
    out << engine_;
    return out.str();
}

bool SeededRandom::Restore(std::string_view state) {
    // Every word must be a number: the stream would read "12x" as 12 and stop without a failure.
    if (state.empty() || state.find_first_not_of("0123456789 ") != std::string_view::npos) return false;
    std::istringstream in{std::string(state)};
    // Read into a temporary so that a bad text leaves engine_ untouched.
    std::mt19937_64 restored;
    in >> restored;
    if (in.fail()) return false;
    in >> std::ws;
    // Anything left after the engine's words means the text is too long.
    if (!in.eof()) return false;
    engine_ = restored;
    return true;
}

std::string ScriptedRandom::State() const {
    return fmt::format("draws {}", next_);
}

bool ScriptedRandom::Restore(std::string_view state) {
    constexpr std::string_view prefix = "draws ";
    if (!state.starts_with(prefix)) return false;
    state.remove_prefix(prefix.size());
    std::size_t taken = 0;
    auto [end, ec] = std::from_chars(state.data(), state.data() + state.size(), taken);
    // A count equal to the script's length is accepted: it means every number has been drawn.
    if (ec != std::errc{} || end != state.data() + state.size() || taken > numbers_.size()) return false;
    next_ = taken;
    return true;
}

ScriptedRandom::ScriptedRandom(std::vector<double> numbers, BadDrawHandler onBadDraw)
    : numbers_(std::move(numbers)), onBadDraw_(std::move(onBadDraw)) {}

std::optional<double> ScriptedRandom::Take() {
    if (next_ >= numbers_.size()) return std::nullopt;
    return numbers_[next_++];
}

void ScriptedRandom::Report(std::string asked, std::optional<double> found) {
    // Take has already advanced next_ when a number was found: a bad second number reports 2. At
    // the end it has not, so a fourth draw from three numbers reports 3 + 1.
    BadDraw bad{found ? next_ : next_ + 1, std::move(asked), found};
    if (onBadDraw_) {
        onBadDraw_(bad);
    } else {
        Log::Error("random", "draw {} ({}) got {}", bad.position, bad.asked,
                   found ? fmt::format("{}", *found) : std::string("nothing"));
    }
}

double ScriptedRandom::Value() {
    auto n = Take();
    // Written as a negated range test so that NaN is rejected too.
    if (!n || !(*n >= 0.0 && *n <= 1.0)) {
        Report("value in [0, 1]", n);
        return 0.0;
    }
    return *n;
}

int ScriptedRandom::Range(int a, int b) {
    auto n = Take();
    if (!n || std::floor(*n) != *n || *n < a || *n >= b) {
        Report(fmt::format("integer in [{}, {})", a, b), n);
        return a;
    }
    return static_cast<int>(*n);
}

}  // namespace torvane
