#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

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
        for (std::size_t i = 0; i < n; ++i) out[done + i] = convert(frames[i]);
        done += n;
    }
}

void Mixer::Mix(std::span<std::int16_t> out) {
    MixOut(out,
           [](float s) { return static_cast<std::int16_t>(std::lrint(std::clamp(s, -32768.0f, 32767.0f))); });
}

void Mixer::Mix(std::span<float> out) {
    MixOut(out, [](float s) { return std::clamp(s / 32768.0f, -1.0f, 1.0f); });
}

}  // namespace torvane
