/*
 * Answers both clip requests with null, which callers must accept, and gives each CreateVoice
 * caller a SilentVoice of its own, so voices share no settings.
 */
#include "platform/SilentAudio.h"

#include "platform/SilentVoice.h"

namespace torvane {

std::shared_ptr<const AudioClip> SilentAudio::LoadClip(std::string_view /*path*/) {
    return nullptr;
}

std::shared_ptr<const AudioClip> SilentAudio::MakeClip(std::string /*path*/, const PcmSound& /*sound*/) {
    return nullptr;
}

std::unique_ptr<AudioVoice> SilentAudio::CreateVoice() {
    return std::make_unique<SilentVoice>();
}

}  // namespace torvane
