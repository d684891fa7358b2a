/*
 * Opens the sound output, either a real SDL device or a loopback that mixes on request, and owns
 * the mixer, the sleep control and the clip cache behind it. SDL's callback pulls samples from the
 * mixer on the audio thread, while clips, voices and Settle belong to the caller's side. The
 * constructor hooks up the mixer while the device is still paused, and a voice waking the sleep
 * control later unpauses it. Settle has to be called regularly, because it refills the streams and
 * lets a silent device sleep.
 */
#include "platform/MixerAudio.h"

#include <SDL.h>

#include "engine/Log.h"
#include "platform/Mixer.h"
#include "platform/MixerClip.h"
#include "platform/MixerSleep.h"
#include "platform/MixerVoice.h"
#include "platform/QuietAudioLibraries.h"
#include "platform/SilentVoice.h"

namespace torvane {

// SDL's side: the device and what its callback reads. The device opens paused and its callback runs
// only while it is unpaused, so the mixer (made once the device's rate is known) is in place first.
struct MixerAudio::Device {
    SDL_AudioDeviceID id = 0;  // 0: a loopback device
    SDL_AudioFormat format = AUDIO_S16SYS;
    Mixer* mixer = nullptr;

    ~Device() {
        // Only a real device releases the audio subsystem here. When opening fails the id is 0,
        // and OpenDefault releases it itself.
        if (id == 0) return;
        SDL_CloseAudioDevice(id);  // waits for the audio thread to end
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The byte count covers both channels: 4096 frames of 16-bit stereo are 16384 bytes, or 8192
    // samples, and the same frames in float are 32768 bytes.
    static void Callback(void* userdata, Uint8* stream, int bytes) {
        auto& device = *static_cast<Device*>(userdata);
        auto size = static_cast<std::size_t>(bytes);
        if (device.format == AUDIO_F32SYS)
            device.mixer->Mix(std::span(reinterpret_cast<float*>(stream), size / sizeof(float)));
        else
            device.mixer->Mix(
                std::span(reinterpret_cast<std::int16_t*>(stream), size / sizeof(std::int16_t)));
    }
};

namespace {

constexpr int kPreferredRate = 44100;  // the clips' own rate: no resampling where the device allows it
constexpr Uint16 kDeviceFrames = 4096;

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::OpenDefault(const std::filesystem::path& assetsFolder,
                                                    std::string& error) {
    QuietAudioLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device could be opened: ") + SDL_GetError();
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &Device::Callback;
    // SDL keeps this raw pointer for the callback. Moving the unique_ptr later does not move the
    // Device it owns, so the address stays good.
    want.userdata = device.get();
    SDL_AudioSpec got{};
    // 16-bit or float, whichever the device takes as it is; for anything else SDL converts from 16-bit.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE);
    // The second attempt no longer permits a format change, so SDL converts and `got` reports
    // 16-bit. The first device is closed before its id is overwritten.
    if (device->id != 0 && got.format != AUDIO_S16SYS && got.format != AUDIO_F32SYS) {
        SDL_CloseAudioDevice(device->id);
        device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device->id == 0) {
        error = std::string("no sound device could be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->format = got.format;
    Log::Info("audio", "{} at {} Hz, {} frames a buffer, {}", SDL_GetCurrentAudioDriver(), got.freq,
              got.samples, got.format == AUDIO_F32SYS ? "float" : "16-bit");
    // The mixer is built with the rate obtained, which may differ from the one wanted; voices
    // compute their step against it, so the wrong rate would shift their pitch.
    return std::unique_ptr<MixerAudio>(new MixerAudio(assetsFolder, std::move(device), got.freq));
}

std::unique_ptr<MixerAudio> MixerAudio::OpenLoopback(const std::filesystem::path& assetsFolder,
                                                     int sampleRate) {
    return std::unique_ptr<MixerAudio>(new MixerAudio(assetsFolder, std::make_unique<Device>(), sampleRate));
}

MixerAudio::MixerAudio(const std::filesystem::path& assetsFolder, std::unique_ptr<Device> opened,
                       int sampleRate)
    : assetsFolder(assetsFolder), device(std::move(opened)), mixer(std::make_shared<Mixer>(sampleRate)) {
    device->mixer = mixer.get();
    SDL_AudioDeviceID id = device->id;
    std::function<void(bool)> pause;
    // The id is copied into the function. A loopback device leaves the function empty, which also
    // cancels `startsPaused` below, so it is never asleep.
    if (id != 0) pause = [id](bool paused) { SDL_PauseAudioDevice(id, paused ? 1 : 0); };
    sleep = std::make_shared<MixerSleep>(std::move(pause), /*startsPaused=*/true);
}

MixerAudio::~MixerAudio() {
    // The audio thread ends before the mixer it reads can go.
    device.reset();
    // Voices hold this only weakly, so one left behind finds nothing to wake and cannot unpause a
    // closed device.
    sleep.reset();
    clips.clear();
}

std::shared_ptr<const AudioClip> MixerAudio::LoadClip(std::string_view path) {
    auto it = clips.find(path);
    // The map's transparent comparison accepts the string_view, so a repeated request finds its
    // clip without building a string.
    if (it == clips.end()) {
        std::filesystem::path file = assetsFolder / std::filesystem::path(std::string(path) + ".ogg");
        it = clips.emplace(std::string(path), MixerClip::Load(std::string(path), file)).first;
    }
    return it->second;
}

std::shared_ptr<const AudioClip> MixerAudio::MakeClip(std::string path, const PcmSound& sound) {
    return MixerClip::FromSamples(std::move(path), sound);
}

std::unique_ptr<AudioVoice> MixerAudio::CreateVoice() {
    // The limit is on channels attached to the mixer; a MixerVoice attaches one when made and
    // detaches it when destroyed, which makes room again.
    if (mixer->Channels() >= kMaxVoices) {
        if (!outOfVoicesLogged) {
            Log::Error("audio", "{} voices at once; further voices are silent", kMaxVoices);
            outOfVoicesLogged = true;
        }
        return std::make_unique<SilentVoice>();
    }
    return std::make_unique<MixerVoice>(mixer, sleep);
}

void MixerAudio::Settle() {
    // Only streamed voices do work here; for buffered ones Feed returns at once.
    for (MixerVoice* voice : sleep->Voices()) voice->Feed();
    sleep->SleepIfSilent();
}

bool MixerAudio::Asleep() const {
    return sleep->Asleep();
}

int MixerAudio::SampleRate() const {
    return mixer->SampleRate();
}

bool MixerAudio::RenderLoopback(std::span<std::int16_t> out) {
    // Mixing a real device from here would move its voices on behind the callback's back, and
    // those frames would be missing from what is heard.
    if (device->id != 0) return false;
    mixer->Mix(out);
    return true;
}

}  // namespace torvane
