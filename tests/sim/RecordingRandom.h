// Test helper: a seeded generator that writes down every draw as the replay driver reads it back.
#pragma once

#include "engine/Random.h"

#include <fmt/format.h>

#include <string>

namespace torvane::test {

class RecordingRandom final : public RandomSource {
  public:
    explicit RecordingRandom(std::uint64_t seed) : inner_(seed) {}
    double Value() override {
        double v = inner_.Value();
        text += fmt::format("{:.17g}\n", v);
        return v;
    }
    int Range(int a, int b) override {
        int n = inner_.Range(a, b);
        text += fmt::format("{}\n", n);
        return n;
    }
    std::string text;

  private:
    SeededRandom inner_;
};

}  // namespace torvane::test
