#pragma once

#include <cstddef>
#include <cstdint>

namespace torvane {

// `count` samples times `scale`, clamped to 16 bits and rounded to the nearest whole number with ties
// to even, as lrint does; written to every `stride`th slot of `out` (one channel of several).
void FloatsToInt16(const float* in, std::size_t count, float scale, std::int16_t* out,
                   std::size_t stride = 1);

}  // namespace torvane
