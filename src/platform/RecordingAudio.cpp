/*
 * Keeps a table of clips by path and a list of the voices that exist, which add and remove
 * themselves. Advance moves the voices on, and each one asks back through ClipLength when its clip
 * ends.
 */
#include "platform/RecordingAudio.h"

#include <algorithm>

namespace torvane {

void RecordingAudio::AddClip(std::string path, double seconds) {
    auto clip = std::make_shared<const AudioClip>(path);
    // Adding a path again replaces its entry; a voice holding the old clip keeps it alive but gets
    // the new length.
    clips.insert_or_assign(std::move(path), Entry{seconds, std::move(clip)});
}

std::shared_ptr<const AudioClip> RecordingAudio::LoadClip(std::string_view path) {
    loads.emplace_back(path);
    auto it = clips.find(path);
    return it == clips.end() ? nullptr : it->second.clip;
}

std::shared_ptr<const AudioClip> RecordingAudio::MakeClip(std::string path, const PcmSound& sound) {
    // Recorded before the check, so a request with empty sound is listed too.
    loads.push_back(path);
    if (sound.Empty()) return nullptr;
    AddClip(path, sound.Seconds());
    return clips.find(path)->second.clip;
}

std::unique_ptr<AudioVoice> RecordingAudio::CreateVoice() {
    return std::make_unique<RecordingVoice>(*this);
}

void RecordingAudio::Advance(double seconds) {
    for (RecordingVoice* voice : voices) voice->Advance(seconds);
}

double RecordingAudio::ClipLength(std::string_view path) const {
    auto it = clips.find(path);
    return it == clips.end() ? 0.0 : it->second.seconds;
}

void RecordingAudio::Detach(RecordingVoice& voice) {
    std::erase(voices, &voice);
}

}  // namespace torvane
