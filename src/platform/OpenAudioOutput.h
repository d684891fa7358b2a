// Opening the game's audio at start-up. Whatever the machine has, the game gets a working device: the
// mixer on SDL's audio when a sound card answers, otherwise SilentAudio, so a phone with its audio
// taken, a server or a test machine runs the game unchanged and without sound. The fallback is logged
// once.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/AudioOutput.h"

namespace torvane {

// Clips are read from <assetsFolder>/<resource path>.ogg.
std::unique_ptr<AudioOutput> OpenAudioOutput(const std::filesystem::path& assetsFolder);

// The same with the device opening handed in, so the fallback can be tested on any machine. `open`
// returns nullptr and says why in its second argument when there is no device.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioOutput>(
    const std::filesystem::path& assetsFolder, std::string& error)>;
std::unique_ptr<AudioOutput> OpenAudioOutput(const std::filesystem::path& assetsFolder,
                                             const AudioDeviceOpener& open);

}  // namespace torvane
