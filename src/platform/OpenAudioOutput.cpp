/*
 * Tries a device opener and falls back to SilentAudio when it returns null, so callers need no
 * null check. The one-argument form only supplies MixerAudio's opener.
 */
#include "platform/OpenAudioOutput.h"

#include "engine/Log.h"
#include "platform/MixerAudio.h"
#include "platform/SilentAudio.h"

namespace torvane {

std::unique_ptr<AudioOutput> OpenAudioOutput(const std::filesystem::path& assetsFolder) {
    return OpenAudioOutput(assetsFolder, [](const std::filesystem::path& folder, std::string& error) {
        return std::unique_ptr<AudioOutput>(MixerAudio::OpenDefault(folder, error));
    });
}

std::unique_ptr<AudioOutput> OpenAudioOutput(const std::filesystem::path& assetsFolder,
                                             const AudioDeviceOpener& open) {
    std::string error;
    // The error text counts only when no output came back; an empty one is logged as "no sound
    // device".
    if (auto output = open(assetsFolder, error)) return output;
    Log::Error("audio", "{}; the game runs without sound", error.empty() ? "no sound device" : error);
    return std::make_unique<SilentAudio>();
}

}  // namespace torvane
