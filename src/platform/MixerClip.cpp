#include "platform/MixerClip.h"

#include <sndfile.h>

#include <system_error>

#include "engine/Log.h"

namespace torvane {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The mixer spreads mono to both sides and plays stereo as it is; a wider layout would need a
// mixdown no clip of the game needs.
bool PlayableChannels(const std::string& where, int channels) {
    if (channels == 1 || channels == 2) return true;
    Log::Error("audio", "{}: {} channels, only mono and stereo play", where, channels);
    return false;
}

}  // namespace

MixerClip::MixerClip(std::string path, std::int64_t frames, int sampleRate, int channels)
    : AudioClip(std::move(path)), frames(frames), sampleRate(sampleRate), channels(channels) {}

std::shared_ptr<const MixerClip> MixerClip::Load(std::string path, const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;

    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        Log::Error("audio", "{}: cannot decode: {}", file.string(), sf_strerror(nullptr));
        return nullptr;
    }
    if (!PlayableChannels(file.string(), info.channels)) return nullptr;
    if (info.frames <= 0 || info.samplerate <= 0) {
        Log::Error("audio", "{}: unusable length of {} frames at {} Hz", file.string(),
                   static_cast<long long>(info.frames), info.samplerate);
        return nullptr;
    }

    if (static_cast<double>(info.frames) > kLongestBuffered * info.samplerate) {
        auto clip = std::make_shared<MixerClip>(std::move(path), info.frames, info.samplerate, info.channels);
        clip->file = file;
        return clip;
    }

    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_short(sound.get(), samples.data(), info.frames);
    if (read <= 0) {
        Log::Error("audio", "{}: no samples decoded: {}", file.string(), sf_strerror(sound.get()));
        return nullptr;
    }
    // Some encoders overstate the frame count in the header; keep what was really there.
    samples.resize(static_cast<std::size_t>(read * info.channels));
    return FromSamples(std::move(path), PcmSound{info.samplerate, info.channels, std::move(samples)});
}

std::shared_ptr<const MixerClip> MixerClip::FromSamples(std::string path, PcmSound sound) {
    if (sound.Empty()) return nullptr;
    if (!PlayableChannels(path, sound.channels)) return nullptr;
    // A trailing part of a frame cannot be played.
    sound.samples.resize(sound.samples.size() -
                         sound.samples.size() % static_cast<std::size_t>(sound.channels));
    if (sound.samples.empty()) return nullptr;
    auto frames = static_cast<std::int64_t>(sound.samples.size() / static_cast<std::size_t>(sound.channels));
    auto clip = std::make_shared<MixerClip>(std::move(path), frames, sound.sampleRate, sound.channels);
    clip->samples = std::move(sound.samples);
    return clip;
}

}  // namespace torvane
