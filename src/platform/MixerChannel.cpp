/*
 * Adds one voice's next frames to the mix and moves its position on. It works out the step and the
 * gain, then hands either the clip's own samples or the stream's ring to the same resampling code.
 * A result of Ended stops the voice.
 */
#include "platform/MixerChannel.h"

#include <cstdint>

#include "platform/MixerClip.h"
#include "platform/MixerResample.h"
#include "platform/MixerStream.h"

namespace torvane {
namespace {

struct BufferedFrames {
    const std::int16_t* samples;
    std::size_t channels;
    float Left(std::int64_t i) const { return samples[static_cast<std::size_t>(i) * channels]; }
    // For mono the offset is 0, so both sides read the same sample; for stereo, frame 3 is samples
    // 6 and 7.
    float Right(std::int64_t i) const {
        return samples[static_cast<std::size_t>(i) * channels + channels - 1];
    }
};

template <class Frames>
MixResult Advance(const Frames& frames, const ReadWindow& window, double& position, double step, float gain,
                  std::span<float> out) {
    if (gain <= 0.0f) return SkipResampled(window, position, step, static_cast<std::int64_t>(out.size() / 2));
    return MixResampled(frames, window, position, step, gain, out);
}

}  // namespace

void MixerChannel::MixInto(std::span<float> out, int deviceRate) {
    if (!playing || !clip) return;
    // A 22050 Hz clip on a 44100 Hz device at pitch 1 steps 0.5, so each source frame lasts two
    // output frames.
    double step = static_cast<double>(pitch) * clip->SampleRate() / deviceRate;
    float gain = mute ? 0.0f : volume * (clip->Channels() == 1 ? kMonoSpread : 1.0f);
    MixResult result;
    if (stream) {
        result = Advance(*stream, stream->Window(), position, step, gain, out);
    } else {
        std::int64_t frames = clip->Frames();
        // A looping clip has no end and wraps at its length instead. A stream's window has no loop
        // length, because its decoder has already laid the passes end to end.
        ReadWindow window{frames, loop ? INT64_MAX : frames, loop ? frames : 0};
        BufferedFrames samples{clip->Samples().data(), static_cast<std::size_t>(clip->Channels())};
        result = Advance(samples, window, position, step, gain, out);
    }
    // Stalled leaves the voice playing, so a stream that ran dry goes on once it is fed.
    if (result == MixResult::Ended) playing = false;
}

}  // namespace torvane
