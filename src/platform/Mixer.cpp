/*
 * Sums the attached channels into a float block, piece by piece, and converts each piece to the
 * device's sample format. One lock covers both the channel list and the mixing.
 */
#include "platform/Mixer.h"

#include <algorithm>

#include "platform/Int16Samples.h"

namespace torvane {

void Mixer::Attach(MixerChannel& channel) {
    std::lock_guard guard(lock);
    channels.push_back(&channel);
}

void Mixer::Detach(MixerChannel& channel) {
    std::lock_guard guard(lock);
    // Waits for a running mix to end, so once this returns the mixer no longer touches the
    // channel.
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

// The caller must hold the lock. Channels add to what is there, hence the clearing first.
void Mixer::MixBlock(std::span<float> frames) {
    std::fill(frames.begin(), frames.end(), 0.0f);
    for (MixerChannel* channel : channels) channel->MixInto(frames, sampleRate);
}

template <class Sample, class Convert>
void Mixer::MixOut(std::span<Sample> out, Convert convert) {
    std::lock_guard guard(lock);
    for (std::size_t done = 0; done < out.size();) {
        // With a block of 1024, an output of 2500 samples is mixed as 1024, 1024 and 452.
        std::size_t n = std::min(block.size(), out.size() - done);
        std::span<float> frames(block.data(), n);
        MixBlock(frames);
        convert(std::span<const float>(frames), out.data() + done);
        done += n;
    }
}

namespace {

void ToInt16(std::span<const float> in, std::int16_t* out) {
    FloatsToInt16(in.data(), in.size(), 1.0f, out);
}

void ToFloat(std::span<const float> in, float* out) {
    // The block holds values on the 16-bit scale, so 16384 becomes 0.5; sums beyond full scale are
    // clamped.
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
