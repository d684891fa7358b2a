#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torvane {

void Mixer::Attach(MixerChannel& channel) {
    std::lock_guard guard(lock);
    channels.push_back(&channel);
}

void Mixer::Detach(MixerChannel& channel) {
    std::lock_guard guard(lock);
    channels.erase(std::remove(channels.begin(), channels.end(), &channel), channels.end());
}

std::size_t Mixer::Channels() {
    std::lock_guard guard(lock);
    return channels.size();
}

bool Mixer::AnyAudible() {
    std::lock_guard guard(lock);
    return std::any_of(channels.begin(), channels.end(), [](const MixerChannel* c) { return c->Audible(); });
}

void Mixer::MixBlock(std::span<float> frames) {
    std::fill(frames.begin(), frames.end(), 0.0f);
    for (MixerChannel* channel : channels) channel->MixInto(frames, sampleRate);
}

template <class Sample, class Convert>
void Mixer::MixOut(std::span<Sample> out, Convert convert) {
    std::lock_guard guard(lock);
    for (std::size_t done = 0; done < out.size();) {
        std::size_t n = std::min(block.size(), out.size() - done);
        std::span<float> frames(block.data(), n);
        MixBlock(frames);
        convert(std::span<const float>(frames), out.data() + done);
        done += n;
    }
}

namespace {

constexpr float kLowest = -32768.0f;
constexpr float kHighest = 32767.0f;

// Clamped, then rounded to the nearest whole number with ties to even, as lrint does.
void ToInt16(std::span<const float> in, std::int16_t* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Eight at a time: the conversion rounds in the default mode, which is lrint's.
    const __m128 lowest = _mm_set1_ps(kLowest), highest = _mm_set1_ps(kHighest);
    auto convert = [&](std::size_t at) {
        return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(in.data() + at), lowest), highest));
    };
    for (; i + 8 <= in.size(); i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(convert(i), convert(i + 4)));
#endif
    for (; i < in.size(); ++i) out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(in[i], kLowest, kHighest)));
}

void ToFloat(std::span<const float> in, float* out) {
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = std::clamp(in[i] / 32768.0f, -1.0f, 1.0f);
}

}  // namespace

void Mixer::Mix(std::span<std::int16_t> out) {
    MixOut(out, ToInt16);
}

void Mixer::Mix(std::span<float> out) {
    MixOut(out, ToFloat);
}

}  // namespace torvane
