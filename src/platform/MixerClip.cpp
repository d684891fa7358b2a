/*
 * Turns a sound file or samples in memory into an immutable clip that voices can share. Load
 * checks the format, then either keeps just the file and its format for streaming or decodes
 * everything and passes it to FromSamples. Empty samples are what mark a clip as streamed, so a
 * buffered clip must have at least one frame.
 */
#include "platform/MixerClip.h"

#include <system_error>

#include "engine/Log.h"
#include "platform/VorbisFile.h"

namespace torvane {
namespace {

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
    // The error_code overload reports trouble as false instead of throwing, so a path that cannot
    // be examined counts as a missing file.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;

    std::string error;
    std::unique_ptr<VorbisFile> sound = VorbisFile::Open(file, error);
    if (!sound) {
        Log::Error("audio", "{}: cannot decode: {}", file.string(), error);
        return nullptr;
    }
    if (!PlayableChannels(file.string(), sound->Channels())) return nullptr;
    const std::int64_t frames = sound->Frames();
    const int rate = sound->SampleRate(), channels = sound->Channels();
    if (frames <= 0 || rate <= 0) {
        Log::Error("audio", "{}: unusable length of {} frames at {} Hz", file.string(),
                   static_cast<long long>(frames), rate);
        return nullptr;
    }

    // The limit is in seconds, so it scales with the rate: at 44100 Hz, 352800 frames are still
    // buffered and 352801 are streamed.
    if (static_cast<double>(frames) > kLongestBuffered * rate) {
        auto clip = std::make_shared<MixerClip>(std::move(path), frames, rate, channels);
        // `samples` stays empty here, which makes Streamed() true; the voice's stream opens this
        // path again for itself.
        clip->file = file;
        return clip;
    }

    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels));
    std::int64_t read = sound->Read(samples.data(), frames);
    if (read <= 0) {
        Log::Error("audio", "{}: no samples decoded{}", file.string(), read < 0 ? ": the stream is broken" : "");
        return nullptr;
    }
    // Some encoders overstate the frame count in the header; keep what was really there.
    samples.resize(static_cast<std::size_t>(read * channels));
    return FromSamples(std::move(path), PcmSound{rate, channels, std::move(samples)});
}

std::shared_ptr<const MixerClip> MixerClip::FromSamples(std::string path, PcmSound sound) {
    if (sound.Empty()) return nullptr;
    // This has to come before the arithmetic below, which divides by the channel count.
    if (!PlayableChannels(path, sound.channels)) return nullptr;
    // A trailing part of a frame cannot be played.
    sound.samples.resize(sound.samples.size() -
                         sound.samples.size() % static_cast<std::size_t>(sound.channels));
    // A single stereo sample is cut to nothing. Returned as a clip, it would pass for a streamed
    // one with no file.
    if (sound.samples.empty()) return nullptr;
    auto frames = static_cast<std::int64_t>(sound.samples.size() / static_cast<std::size_t>(sound.channels));
    auto clip = std::make_shared<MixerClip>(std::move(path), frames, sound.sampleRate, sound.channels);
    clip->samples = std::move(sound.samples);
    return clip;
}

}  // namespace torvane
