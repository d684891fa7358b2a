/*
 * Turns a sound file or samples in memory into a clip that voices can play. Load checks the format
 * and length, then either returns a streamed clip that carries only file, length and format, or
 * decodes the samples and passes them to FromSamples, which uploads them into one OpenAL buffer.
 * Buffer 0 marks a streamed clip, and the destructor deletes a buffer only while the device's
 * token is alive.
 */
#include "platform/OpenAlClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <limits>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace torvane {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::shared_ptr<const OpenAlClip> OpenAlClip::Load(std::string path, const std::filesystem::path& file,
                                                   std::weak_ptr<const void> deviceAlive) {
    std::error_code ec;
    // A missing file gives nullptr without a log entry; the error_code keeps a failed check from
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;

    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        Log::Error("audio", "{}: cannot decode: {}", file.string(), sf_strerror(nullptr));
        return nullptr;
    }
    // OpenAL takes 16-bit PCM only as mono or stereo; anything wider would need a mixdown we never need.
    if (info.channels != 1 && info.channels != 2) {
        Log::Error("audio", "{}: {} channels, only mono and stereo play", file.string(), info.channels);
        return nullptr;
    }
    // A buffer's size is an ALsizei, so a clip longer than that (hours) is refused, not truncated.
    constexpr sf_count_t kMaxSamples = std::numeric_limits<ALsizei>::max() / sizeof(short);
    // The limit is divided instead of multiplying the frames, which could overflow. It is
    // 1,073,741,823 samples, so 536,870,911 frames in stereo.
    if (info.frames <= 0 || info.frames > kMaxSamples / info.channels) {
        Log::Error("audio", "{}: unusable length of {} frames", file.string(),
                   static_cast<long long>(info.frames));
        return nullptr;
    }

    // At 44,100 Hz the limit is 352,800 frames: a clip of exactly that length is decoded here, one
    // frame more is streamed.
    if (static_cast<double>(info.frames) > kLongestBuffered * info.samplerate) {
        // Built as non-const so that its file can still be set before the clip is shared as const.
        auto clip = std::make_shared<OpenAlClip>(std::move(path), 0, info.frames, info.samplerate,
                                                 info.channels, std::move(deviceAlive));
        clip->file = file;
        return clip;
    }

    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_short(sound.get(), samples.data(), info.frames);
    if (read <= 0) {
        Log::Error("audio", "{}: no samples decoded: {}", file.string(), sf_strerror(sound.get()));
        return nullptr;
    }
    // Some encoders overstate the frame count in the header; keep what was really there.
    samples.resize(static_cast<std::size_t>(read * info.channels));
    PcmSound pcm{info.samplerate, info.channels, std::move(samples)};
    return FromSamples(std::move(path), pcm, std::move(deviceAlive));
}

std::shared_ptr<const OpenAlClip> OpenAlClip::FromSamples(std::string path, const PcmSound& sound,
                                                          std::weak_ptr<const void> deviceAlive) {
    if (sound.Empty()) return nullptr;
    // Checked here as well because OpenAlAudio::MakeClip brings samples that never went through
    // Load.
    if (sound.channels != 1 && sound.channels != 2) {
        Log::Error("audio", "{}: {} channels, only mono and stereo play", path, sound.channels);
        return nullptr;
    }
    constexpr std::size_t kMaxSamples = std::numeric_limits<ALsizei>::max() / sizeof(short);
    if (sound.samples.size() > kMaxSamples) {
        Log::Error("audio", "{}: unusable length of {} samples", path, sound.samples.size());
        return nullptr;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio", "{}: no OpenAL buffer left", path);
        return nullptr;
    }
    // alBufferData copies the samples and takes their size in bytes, so the PcmSound may be
    // dropped afterwards.
    alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(short)), sound.sampleRate);
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("audio", "{}: OpenAL refused the samples ({} Hz): {}", path, sound.sampleRate,
                   alGetString(error));
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    auto frames = static_cast<std::int64_t>(sound.samples.size() / static_cast<std::size_t>(sound.channels));
    return std::make_shared<const OpenAlClip>(std::move(path), buffer, frames, sound.sampleRate,
                                              sound.channels, std::move(deviceAlive));
}

OpenAlClip::OpenAlClip(std::string path, unsigned int buffer, std::int64_t frames, int sampleRate,
                       int channels, std::weak_ptr<const void> deviceAlive)
    : AudioClip(std::move(path)),
      buffer(buffer),
      frames(frames),
      sampleRate(sampleRate),
      channels(channels),
      deviceAlive(std::move(deviceAlive)) {}

OpenAlClip::~OpenAlClip() {
    // An expired token means the device is closing or closed; the same id could by then name a
    // buffer of a later device.
    if (deviceAlive.expired() || buffer == 0) return;
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

}  // namespace torvane
