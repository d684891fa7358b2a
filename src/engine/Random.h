// The game's one uniform random generator: Value() in [0, 1] and Range(a, b) in [a, b). Seeded in
// play, scripted in tests and replays. Only the draws of the game's rules use it; presentation effects
// draw from their own source so they never shift the game's draw order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Value() = 0;
    // A uniform integer with a <= n < b; a when the range is empty.
    virtual int Range(int a, int b) = 0;
    // The generator's whole state as text, so that a saved run goes on with the numbers it would
    // have drawn; empty when the source cannot say. Restore takes such a text and reports whether it
    // was one of its own (the state is unchanged when not).
    virtual std::string State() const { return {}; }
    virtual bool Restore(std::string_view /*state*/) { return false; }
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    double Value() override;
    int Range(int a, int b) override;
    std::string State() const override;
    bool Restore(std::string_view state) override;

  private:
    std::mt19937_64 engine_;
};

// What a scripted generator was asked for when its next number did not fit.
struct BadDraw {
    std::size_t position;         // 1-based position of the draw
    std::string asked;            // "value in [0, 1]" or "integer in [a, b)"
    std::optional<double> found;  // empty when the script ran out
};

// Hands out a fixed list of numbers, one per draw, in order. A number that does not fit the draw, or
// the end of the list, is reported to `onBadDraw`; the draw then yields the lowest allowed value.
class ScriptedRandom final : public RandomSource {
public:
    using BadDrawHandler = std::function<void(const BadDraw&)>;

    explicit ScriptedRandom(std::vector<double> numbers, BadDrawHandler onBadDraw = {});
    double Value() override;
    int Range(int a, int b) override;

    // "draws N": the script goes on after its first N numbers.
    std::string State() const override;
    bool Restore(std::string_view state) override;

    std::size_t DrawsTaken() const { return next_; }
    std::size_t DrawsLeft() const { return numbers_.size() - next_; }

private:
    std::optional<double> Take();
    void Report(std::string asked, std::optional<double> found);

    std::vector<double> numbers_;
    std::size_t next_ = 0;
    BadDrawHandler onBadDraw_;
};

}  // namespace torvane
