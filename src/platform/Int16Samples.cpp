/*
 * Scales float samples and stores them as 16-bit integers. Contiguous output goes through SSE2
 * where available; spaced output and leftovers go one by one, with the same rounding.
 */
#include "platform/Int16Samples.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torvane {

void FloatsToInt16(const float* in, std::size_t count, float scale, std::int16_t* out, std::size_t stride) {
    constexpr float kLowest = -32768.0f, kHighest = 32767.0f;
    std::size_t i = 0;
    auto one = [&](float sample) {
        return static_cast<std::int16_t>(std::lrint(std::clamp(sample * scale, kLowest, kHighest)));
    };
    if (stride != 1) {
        for (; i < count; ++i) out[i * stride] = one(in[i]);
        return;
    }
#if defined(__SSE2__)
    // Eight at a time: the conversion rounds in the default mode, which is lrint's.
    const __m128 scaleBy = _mm_set1_ps(scale), lowest = _mm_set1_ps(kLowest), highest = _mm_set1_ps(kHighest);
    auto convert = [&](std::size_t at) {
        __m128 scaled = _mm_mul_ps(_mm_loadu_ps(in + at), scaleBy);
        // Clamping has to precede the conversion: a float beyond the int range converts to the
        // lowest int, turning a loud positive peak into -32768.
        return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(scaled, lowest), highest));
    };
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(convert(i), convert(i + 4)));
#endif
    // With 19 samples, SSE2 handles 16 and this loop the last 3.
    for (; i < count; ++i) out[i] = one(in[i]);
}

}  // namespace torvane
