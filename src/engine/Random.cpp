#include "engine/Random.h"

#include "engine/Log.h"

#include <cmath>
#include <fmt/format.h>

namespace torvane {

double SeededRandom::Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

ScriptedRandom::ScriptedRandom(std::vector<double> numbers, BadDrawHandler onBadDraw)
    : numbers_(std::move(numbers)), onBadDraw_(std::move(onBadDraw)) {}

std::optional<double> ScriptedRandom::Take() {
    if (next_ >= numbers_.size()) return std::nullopt;
    return numbers_[next_++];
}

void ScriptedRandom::Report(std::string asked, std::optional<double> found) {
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
