// The game's audio device on OpenAL Soft: one context on an output device, one source per voice, and
// clips decoded by libsndfile, each loaded on first use from <assets folder>/<path>.ogg and kept for
// the device's life, so every voice playing "Sound/GetCoin" shares one buffer. A loopback device mixes
// only when asked, which lets tests hear exactly what a player would, without a sound card or a clock.
//
// OpenAL's current context is one per process, so one OpenAlAudio at a time. Shutdown goes sources,
// then buffers, then context and device; voices and clips are meant to be gone before the device (the
// AudioOutput rule), and any left behind stop touching OpenAL, whose device close frees them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/AudioOutput.h"

namespace torvane {

class OpenAlClip;
class OpenAlSleep;

class OpenAlAudio : public AudioOutput {
  public:
    // The system's default output. nullptr, with the reason in `error`, when there is none: OpenAL
    // Soft does not fall back to a null output when no sound card exists.
    static std::unique_ptr<OpenAlAudio> OpenDefault(const std::filesystem::path& assetsFolder,
                                                    std::string& error);
    // A device that plays only through RenderLoopback, in 16-bit stereo at `sampleRate`.
    static std::unique_ptr<OpenAlAudio> OpenLoopback(const std::filesystem::path& assetsFolder,
                                                     int sampleRate, std::string& error);

    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    std::shared_ptr<const AudioClip> MakeClip(std::string path, const PcmSound& sound) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
    // Streamed voices decode what they played; the mixer stops while no voice can be heard (see
    // OpenAlSleep) and the next sound starts it.
    void Settle() override;
    bool Asleep() const;

    // Mixes the next out.size() / 2 frames of a loopback device into `out`, left and right
    // interleaved, and advances every voice by as much. False, and `out` untouched, on any other
    // device.
    bool RenderLoopback(std::span<std::int16_t> out);

  private:
    struct Device;
    OpenAlAudio(const std::filesystem::path& assetsFolder, std::unique_ptr<Device> device);

    std::unique_ptr<Device> device;
    std::filesystem::path assetsFolder;
    // Clips and voices hold a weak copy: once it expires they leave OpenAL alone.
    std::shared_ptr<const int> alive;
    std::shared_ptr<OpenAlSleep> sleep;
    // Failures are kept too (as nullptr), so a bad file is logged once and not reopened on every play.
    std::map<std::string, std::shared_ptr<const OpenAlClip>, std::less<>> clips;
    bool outOfSourcesLogged = false;
};

}  // namespace torvane
