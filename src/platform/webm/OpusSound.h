// A WebM clip's Opus track decoded whole by libopus into 16-bit PCM at 48 kHz, mono or stereo as its
// OpusHead says. The head's pre-skip is dropped from the start and each block's discard padding from
// its end, so the sound is as long as the clip's own: the encoder's lead-in and the last packet's
// filler are not heard.
#pragma once

#include "platform/PcmSound.h"
#include "platform/webm/WebmReader.h"

#include <optional>
#include <string>

namespace torvane {

struct OpusHead {
    int channels = 0;
    int preSkip = 0;  // samples at 48 kHz
    int gainQ8 = 0;   // output gain in dB, Q7.8
    int mappingFamily = 0;
};

// nullopt, with the reason in `error`, when `codecPrivate` is no OpusHead this decoder can play
// (more than two channels need a channel mapping it does not read).
std::optional<OpusHead> ReadOpusHead(std::span<const std::uint8_t> codecPrivate, std::string& error);

// The track's sound; empty, with the reason in `error`, when it cannot be decoded.
PcmSound DecodeOpusSound(const WebmFile& file, const WebmTrack& track, std::string& error);

}  // namespace torvane
