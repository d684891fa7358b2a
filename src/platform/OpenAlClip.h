// A sound decoded by libsndfile into one OpenAL buffer of 16-bit PCM, mono or stereo, at the file's
// own sample rate; a long one (the music) is not decoded ahead but streamed by each voice that plays
// it (OpenAlStream), and the clip holds only its file and format. OpenAlAudio makes one per resource path and
// shares it among the voices that play it. The buffer belongs to the device that made it: when that device is
// gone the clip no longer touches OpenAL, because closing the device has already freed the buffer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/PcmSound.h"

namespace torvane {

class OpenAlClip : public AudioClip {
  public:
    // Needs the device's context to be current. nullptr when `file` does not exist (not an error) or
    // cannot be decoded into a buffer (logged with the file and the reason).
    static std::shared_ptr<const OpenAlClip> Load(std::string path, const std::filesystem::path& file,
                                                  std::weak_ptr<const void> deviceAlive);
    // The same from samples in memory; nullptr (logged) when OpenAL refuses them.
    static std::shared_ptr<const OpenAlClip> FromSamples(std::string path, const PcmSound& sound,
                                                         std::weak_ptr<const void> deviceAlive);

    OpenAlClip(std::string path, unsigned int buffer, std::int64_t frames, int sampleRate, int channels,
               std::weak_ptr<const void> deviceAlive);
    ~OpenAlClip() override;

    // Longer clips are streamed.
    static constexpr double kLongestBuffered = 8.0;

    unsigned int Buffer() const { return buffer; }
    bool Streamed() const { return buffer == 0; }
    const std::filesystem::path& File() const { return file; }
    std::int64_t Frames() const { return frames; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    // The length at pitch 1.
    double Seconds() const { return static_cast<double>(frames) / sampleRate; }

  private:
    unsigned int buffer;
    std::filesystem::path file;  // streamed clips only
    std::int64_t frames;
    int sampleRate;
    int channels;
    std::weak_ptr<const void> deviceAlive;
};

}  // namespace torvane
