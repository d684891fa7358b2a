// A sound for the game's own mixer, loaded once per resource path and shared by every voice that
// plays it: 16-bit samples, mono or stereo, at the file's own rate (the mixer resamples). A short clip
// is decoded whole (VorbisFile); a long one (the music) keeps only its file and format, and each
// voice that plays it streams it (MixerStream).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/PcmSound.h"

namespace torvane {

class MixerClip : public AudioClip {
  public:
    // nullptr when `file` does not exist (not an error) or cannot be decoded (logged with the file and
    // the reason).
    static std::shared_ptr<const MixerClip> Load(std::string path, const std::filesystem::path& file);
    // The same from samples in memory; nullptr when there are none, or they are not mono or stereo
    // (logged).
    static std::shared_ptr<const MixerClip> FromSamples(std::string path, PcmSound sound);

    // Longer clips are streamed.
    static constexpr double kLongestBuffered = 8.0;

    bool Streamed() const { return samples.empty(); }
    // Interleaved; empty when streamed.
    const std::vector<std::int16_t>& Samples() const { return samples; }
    const std::filesystem::path& File() const { return file; }  // streamed clips only
    std::int64_t Frames() const { return frames; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    // The length at pitch 1.
    double Seconds() const { return static_cast<double>(frames) / sampleRate; }

    MixerClip(std::string path, std::int64_t frames, int sampleRate, int channels);

  private:
    std::vector<std::int16_t> samples;
    std::filesystem::path file;
    std::int64_t frames;
    int sampleRate;
    int channels;
};

}  // namespace torvane
