/*
 * Turns one Opus track into interleaved 16-bit samples. The head is checked first, since its
 * channel count and gain set up the decoder and its pre-skip starts the trimming count. The
 * track's packets then go through that one decoder in file order, because each packet builds on
 * the state left by those before it. Whatever survives trimming at both ends is appended to the
 * result.
 */
#include "platform/webm/OpusSound.h"

#include <opus/opus.h>

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace torvane {
namespace {

constexpr int kRate = 48000;
constexpr int kMaxFrameSamples = kRate * 120 / 1000;  // the longest Opus packet: 120 ms

struct DecoderFreer {
    void operator()(OpusDecoder* d) const { opus_decoder_destroy(d); }
};

int Little16(std::span<const std::uint8_t> b, std::size_t at) {
    // Low byte first: 0x38, 0x01 gives 0x0138, or 312. The caller must have checked that at + 1
    // lies inside the span.
    return b[at] | b[at + 1] << 8;
}

// Samples at 48 kHz in `ns` nanoseconds, to the nearest.
std::int64_t SamplesIn(std::int64_t ns) {
    if (ns > INT64_MAX / kRate - 1) return INT64_MAX;  // longer than any clip: all of it
    // The added half billion rounds the division: 20000 ns is 0.96 of a sample and gives 1, 10000
    // ns is 0.48 and gives 0.
    return (ns * kRate + 500000000) / 1000000000;
}

}  // namespace

std::optional<OpusHead> ReadOpusHead(std::span<const std::uint8_t> head, std::string& error) {
    static constexpr char kMagic[] = "OpusHead";
    // The fixed fields end at index 18, so 19 bytes cover each read below. The size is tested
    // first, which keeps the comparison inside the span.
    if (head.size() < 19 || !std::equal(kMagic, kMagic + 8, head.begin())) {
        error = "its Opus track has no OpusHead";
        return std::nullopt;
    }
    // The upper four bits are the major version; a minor one (1 to 15) is accepted.
    if (head[8] >> 4 != 0) {
        error = fmt::format("its OpusHead is of version {}", head[8]);
        return std::nullopt;
    }
    OpusHead parsed;
    parsed.channels = head[9];
    parsed.preSkip = Little16(head, 10);
    // The cast restores the sign: 0xFF00 becomes -256, which is -1 dB.
    parsed.gainQ8 = static_cast<std::int16_t>(Little16(head, 16));
    parsed.mappingFamily = head[18];
    if (parsed.mappingFamily != 0 || parsed.channels < 1 || parsed.channels > 2) {
        error = fmt::format("its Opus track has {} channels in mapping family {}", parsed.channels,
                            parsed.mappingFamily);
        return std::nullopt;
    }
    return parsed;
}

PcmSound DecodeOpusSound(const WebmFile& file, const WebmTrack& track, std::string& error) {
    PcmSound sound;
    auto head = ReadOpusHead(track.codecPrivate, error);
    if (!head) return sound;
    int code = OPUS_OK;
    std::unique_ptr<OpusDecoder, DecoderFreer> decoder(opus_decoder_create(kRate, head->channels, &code));
    if (code != OPUS_OK || !decoder) {
        error = fmt::format("libopus: {}", opus_strerror(code));
        return sound;
    }
    opus_decoder_ctl(decoder.get(), OPUS_SET_GAIN(head->gainQ8));
    const int channels = head->channels;
    std::vector<float> frame(static_cast<std::size_t>(kMaxFrameSamples * channels));
    std::int64_t skip = head->preSkip;
    for (const WebmBlock& block : file.blocks) {
        // An empty packet would make libopus conceal a loss of its longest frame: there is nothing to hear.
        if (block.track != track.number || block.size == 0) continue;
        auto data = file.Frame(block);
        int samples = opus_decode_float(decoder.get(), data.data(), static_cast<opus_int32>(data.size()),
                                        frame.data(), kMaxFrameSamples, 0);
        if (samples < 0) continue;  // a broken packet is left out; the rest still plays
        std::int64_t end = samples;
        if (block.discardPaddingNs > 0)
            end = std::max<std::int64_t>(0, end - SamplesIn(block.discardPaddingNs));
        const std::int64_t begin = std::min(skip, end);
        // The pre-skip counts decoded samples, even those the padding already removed. With 312 to
        // skip, a packet of 960 starts at 312 and leaves 0; with 3840, four such packets vanish
        // whole.
        skip -= std::min<std::int64_t>(skip, samples);
        for (std::int64_t i = begin * channels; i < end * channels; ++i) {
            // Decoded floats can overshoot full scale, and without the clamp the narrowing to 16
            // bits would wrap into loud clicks.
            float v = std::clamp(frame[static_cast<std::size_t>(i)], -1.0f, 1.0f);
            sound.samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
        }
    }
    if (sound.samples.empty()) {
        error = "its Opus track holds no sound";
        return sound;
    }
    sound.sampleRate = kRate;
    sound.channels = channels;
    return sound;
}

}  // namespace torvane
