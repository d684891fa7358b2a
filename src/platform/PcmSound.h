// Decoded sound in memory: 16-bit samples, channels interleaved, at its own rate. What a video clip's
// sound track becomes before it is handed to the audio output as a clip.
#pragma once

#include <cstdint>
#include <vector>

namespace torvane {

struct PcmSound {
    int sampleRate = 0;
    int channels = 0;  // 1 or 2
    std::vector<std::int16_t> samples;

    bool Empty() const { return samples.empty() || sampleRate <= 0 || channels <= 0; }
    double Seconds() const {
        return Empty() ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate;
    }
};

}  // namespace torvane
