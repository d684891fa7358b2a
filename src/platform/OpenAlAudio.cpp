/*
 * Opens an OpenAL device, loads and caches clips on it, and hands out the voices that play them.
 * Both open functions fill a Device and pass it through StartContext before the constructor takes
 * it over, so an OpenAlAudio exists only with a current context. Clips and voices share its alive
 * token, and voices also get its sleep object. Settle belongs in the frame loop, while
 * RenderLoopback drives a loopback device by hand.
 */
#include "platform/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/Log.h"
#include "platform/OpenAlClip.h"
#include "platform/OpenAlSleep.h"
#include "platform/OpenAlVoice.h"
#include "platform/QuietAudioLibraries.h"
#include "platform/SilentVoice.h"

#include <vector>

namespace torvane {

struct OpenAlAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback devices only

    // A context that is still current cannot be destroyed, so it is released first, and the device
    // closes last because the context lives on it. The null checks let a half-opened Device, left
    // by a failed open, clean up after itself.
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

namespace {

// Reading the error also clears it, so call this once per failure, straight after the call that
// failed.
std::string AlcError(ALCdevice* device) {
    ALCenum code = alcGetError(device);
    const ALCchar* text = alcGetString(device, code);
    return text ? text : "unknown error";
}

// Makes a context on `device` and makes it current; `context` is set even when the second step fails,
// so the caller's Device still destroys it.
// OpenAL Soft makes all its 256 voices when the context is made, each with state for every effect
// send; the game uses no effects, and without sends the voices take 0.8 MiB less.
bool StartContext(ALCdevice* device, const ALCint* format, ALCcontext*& context, std::string& error) {
    std::vector<ALCint> attributes{ALC_MAX_AUXILIARY_SENDS, 0};
    // Copies key and value pairs up to the zero that stands where a key would; a zero value does
    // not end the list. The loopback's three pairs give 2 + 6 + 1 = 9 entries with the sends pair
    // and the final zero.
    for (const ALCint* at = format; at && *at; at += 2) attributes.insert(attributes.end(), {at[0], at[1]});
    attributes.push_back(0);
    context = alcCreateContext(device, attributes.data());
    if (!context) {
        error = "cannot create a context: " + AlcError(device);
        return false;
    }
    if (!alcMakeContextCurrent(context)) {
        error = "cannot make the context current: " + AlcError(device);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenDefault(const std::filesystem::path& assetsFolder,
                                                      std::string& error) {
    QuietAudioLibraries();
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        // OpenAL's error code says nothing here (it reports "Out of Memory" for a missing card).
        error = "no sound device could be opened";
        return nullptr;
    }
    if (!StartContext(device->device, nullptr, device->context, error)) return nullptr;
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(assetsFolder, std::move(device)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(const std::filesystem::path& assetsFolder,
                                                       int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    // Fetched at run time: the extension's functions are not part of every OpenAL's exports.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !renderSamples) {
        error = "OpenAL lists ALC_SOFT_loopback but does not export its functions";
        return nullptr;
    }
    auto device = std::make_unique<Device>();
    device->device = openLoopback(nullptr);
    if (!device->device) {
        error = "cannot open a loopback device: " + AlcError(nullptr);
        return nullptr;
    }
    // Set before the constructor runs, which tells a loopback device from a playback one by this
    // pointer.
    device->renderSamples = renderSamples;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    if (!StartContext(device->device, attributes, device->context, error)) return nullptr;
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(assetsFolder, std::move(device)));
}

// The parameter is already moved from when sleep is built, hence this->device. That relies on the
// header declaring device before sleep, since members are initialised in declaration order.
OpenAlAudio::OpenAlAudio(const std::filesystem::path& assetsFolder, std::unique_ptr<Device> device)
    : device(std::move(device)),
      assetsFolder(assetsFolder),
      alive(std::make_shared<const int>(0)),
      sleep(std::make_shared<OpenAlSleep>(this->device->device, this->device->renderSamples != nullptr)) {}

OpenAlAudio::~OpenAlAudio() {
    // Voices (sources) are gone by now; dropping the cache deletes the buffers only they could hold.
    clips.clear();
    // The sleep object was given the raw device pointer, so it goes before the device closes. The
    // alive token outlasts the clips above, so their destructors still see a living device.
    sleep.reset();
    alive.reset();
    device.reset();
}

std::shared_ptr<const AudioClip> OpenAlAudio::LoadClip(std::string_view path) {
    auto it = clips.find(path);
    if (it == clips.end()) {
        // The extension is appended as text, so a dot inside the resource path survives.
        std::filesystem::path file = assetsFolder / std::filesystem::path(std::string(path) + ".ogg");
        it = clips.emplace(std::string(path), OpenAlClip::Load(std::string(path), file, alive)).first;
    }
    return it->second;
}

// Not cached: two calls with the same path make two separate clips.
std::shared_ptr<const AudioClip> OpenAlAudio::MakeClip(std::string path, const PcmSound& sound) {
    return OpenAlClip::FromSamples(std::move(path), sound, alive);
}

std::unique_ptr<AudioVoice> OpenAlAudio::CreateVoice() {
    // Clears any older error, so the check below judges alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Only the message is limited to once; each later call still asks OpenAL for a source.
        if (!outOfSourcesLogged) {
            Log::Error("audio", "OpenAL has no source left; further voices are silent");
            outOfSourcesLogged = true;
        }
        return std::make_unique<SilentVoice>();
    }
    return std::make_unique<OpenAlVoice>(source, alive, sleep);
}

void OpenAlAudio::Settle() {
    // Feed must not attach or detach voices, as that would change the list being walked.
    for (OpenAlVoice* voice : sleep->Voices()) voice->Feed();
    sleep->SleepIfSilent();
}

bool OpenAlAudio::Asleep() const {
    return sleep->Asleep();
}

bool OpenAlAudio::RenderLoopback(std::span<std::int16_t> out) {
    if (!device->renderSamples) return false;
    // Two samples make a frame: 1024 samples ask for 512 frames, and an odd last sample stays
    // unwritten.
    device->renderSamples(device->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
    return true;
}

}  // namespace torvane
