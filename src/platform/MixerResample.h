// How one voice's samples reach the mix: read at a fractional position that moves `step` source
// frames per output frame (the voice's pitch times the clip's rate over the device's), each output
// frame interpolated linearly between its two neighbours, scaled and added. The same code reads a
// clip in memory and a stream's ring, so a streamed clip sounds exactly like the same clip buffered.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

namespace torvane {

// What a voice may read: frames [0, available) are there, the sound ends at `end`, and a loop of
// `loopLength` frames (0: none) brings the position back by its length each time it passes it.
struct ReadWindow {
    std::int64_t available = 0;
    std::int64_t end = 0;
    std::int64_t loopLength = 0;
};

// A mono clip is spread to both sides at equal power, so it is heard as loud as the same sound in
// stereo.
inline constexpr float kMonoSpread = 0.70710678f;

enum class MixResult { Playing, Stalled, Ended };

// `frames` gives Left(i) and Right(i) for i in [0, available). Adds into `out` (left and right
// interleaved) until it is full, the sound ends, or the frames run out (Stalled: the position waits
// there for more). A one-shot's last frame is held rather than blended with what follows it.
// At the device's own rate the position stays on whole frames and every neighbour's weight is zero:
// the same sums as below, without the interpolation. The music and every clip play this way.
template <class Frames>
MixResult MixUnitStep(const Frames& frames, const ReadWindow& window, double& position, float gain,
                      std::span<float> out) {
    auto i = static_cast<std::int64_t>(position);
    for (std::size_t k = 0; k + 1 < out.size(); k += 2) {
        if (i >= window.end) {
            position = static_cast<double>(i);
            return MixResult::Ended;
        }
        if (i >= window.available) {
            position = static_cast<double>(i);
            return MixResult::Stalled;
        }
        out[k] += gain * frames.Left(i);
        out[k + 1] += gain * frames.Right(i);
        if (++i == window.loopLength) i = 0;
    }
    position = static_cast<double>(i);
    return i >= window.end ? MixResult::Ended : MixResult::Playing;
}

template <class Frames>
MixResult MixResampled(const Frames& frames, const ReadWindow& window, double& position, double step,
                       float gain, std::span<float> out) {
    if (step == 1.0 && position == std::floor(position)) return MixUnitStep(frames, window, position, gain, out);
    for (std::size_t k = 0; k + 1 < out.size(); k += 2) {
        auto i = static_cast<std::int64_t>(position);
        if (i >= window.end) return MixResult::Ended;
        if (i >= window.available) return MixResult::Stalled;
        std::int64_t next = i + 1;
        if (window.loopLength > 0 && next >= window.loopLength)
            next -= window.loopLength;
        else if (next >= window.available)
            next = i;
        float f = static_cast<float>(position - static_cast<double>(i));
        float l = frames.Left(i), r = frames.Right(i);
        out[k] += gain * (l + (frames.Left(next) - l) * f);
        out[k + 1] += gain * (r + (frames.Right(next) - r) * f);
        position += step;
        if (window.loopLength > 0 && position >= static_cast<double>(window.loopLength))
            position -= static_cast<double>(window.loopLength);
    }
    return static_cast<std::int64_t>(position) >= window.end ? MixResult::Ended : MixResult::Playing;
}

// The same time passing for a voice nobody can hear: the position moves, nothing is read or added.
inline MixResult SkipResampled(const ReadWindow& window, double& position, double step, std::int64_t count) {
    position += step * static_cast<double>(count);
    if (window.loopLength > 0) position = std::fmod(position, static_cast<double>(window.loopLength));
    if (static_cast<std::int64_t>(position) >= window.end) return MixResult::Ended;
    if (position >= static_cast<double>(window.available)) {
        position = static_cast<double>(window.available);
        return MixResult::Stalled;
    }
    return MixResult::Playing;
}

}  // namespace torvane
