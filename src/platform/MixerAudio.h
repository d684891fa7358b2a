// The game's audio device: its own mixer (Mixer) fed to SDL's audio output through a callback, a
// voice per channel, and clips decoded by libvorbisfile, each loaded on first use from
// <assets folder>/<path>.ogg and kept for the device's life, so every voice playing "Sound/GetCoin"
// shares one clip. A loopback device has no SDL device and no thread: it mixes only when asked, which
// lets tests hear exactly what a player would, without a sound card or a clock.
//
// The SDL device takes a large buffer (4096 frames, about 93 ms at 44.1 kHz): the game's effects do
// not need a short latency, and fewer, longer callbacks cost the idle game less.
//
// Voices and clips are meant to be gone before the device (the AudioOutput rule); any left behind
// keep the mixer alive, which then is never called again.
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

class Mixer;
class MixerClip;
class MixerSleep;

class MixerAudio : public AudioOutput {
  public:
    // The system's default output through SDL (its audio subsystem is started here and stopped with
    // the device). nullptr, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerAudio> OpenDefault(const std::filesystem::path& assetsFolder,
                                                   std::string& error);
    // A device that plays only through RenderLoopback, in 16-bit stereo at `sampleRate`.
    static std::unique_ptr<MixerAudio> OpenLoopback(const std::filesystem::path& assetsFolder,
                                                    int sampleRate);

    // More voices than the game ever plays at once; past it, voices are silent.
    static constexpr std::size_t kMaxVoices = 32;

    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    std::shared_ptr<const AudioClip> MakeClip(std::string path, const PcmSound& sound) override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
    // Streamed voices decode what they played; the device pauses while no voice can be heard (see
    // MixerSleep) and the next sound resumes it.
    void Settle() override;
    bool Asleep() const;
    int SampleRate() const;

    // Mixes the next out.size() / 2 frames of a loopback device into `out`, left and right
    // interleaved, and advances every voice by as much. False, and `out` untouched, on any other
    // device.
    bool RenderLoopback(std::span<std::int16_t> out);

  private:
    struct Device;
    MixerAudio(const std::filesystem::path& assetsFolder, std::unique_ptr<Device> device, int sampleRate);

    std::filesystem::path assetsFolder;
    std::unique_ptr<Device> device;
    std::shared_ptr<Mixer> mixer;
    std::shared_ptr<MixerSleep> sleep;
    // Failures are kept too (as nullptr), so a bad file is logged once and not reopened on every play.
    std::map<std::string, std::shared_ptr<const MixerClip>, std::less<>> clips;
    bool outOfVoicesLogged = false;
};

}  // namespace torvane
