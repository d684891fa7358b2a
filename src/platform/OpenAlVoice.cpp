#include "platform/OpenAlVoice.h"

#include <AL/al.h>

#include "engine/Log.h"
#include "platform/OpenAlClip.h"
#include "platform/VoiceLimits.h"

namespace torvane {

OpenAlVoice::OpenAlVoice(unsigned int source, std::weak_ptr<const void> deviceAlive)
    : source(source), deviceAlive(std::move(deviceAlive)) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_PITCH, pitch);
    ApplyGain();
}

OpenAlVoice::~OpenAlVoice() {
    // The source goes before the clip (a member, released after this body): a buffer still attached
    // to a source cannot be deleted.
    if (deviceAlive.expired()) return;
    ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
}

void OpenAlVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    playable = dynamic_cast<const OpenAlClip*>(clip.get());
    if (clip && !playable) {
        Log::Error("audio", "{}: not a clip of this device, the voice stays silent", clip->Path());
    }
    if (playable) alSourcei(source, AL_BUFFER, static_cast<ALint>(playable->Buffer()));
    this->clip = std::move(clip);
}

void OpenAlVoice::SetLoop(bool loop) {
    this->loop = loop;
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlVoice::SetVolume(float volume) {
    this->volume = ClampVolume(volume);
    ApplyGain();
}

void OpenAlVoice::SetPitch(float pitch) {
    this->pitch = ClampPitch(pitch);
    alSourcef(source, AL_PITCH, this->pitch);
}

void OpenAlVoice::SetMute(bool mute) {
    this->mute = mute;
    ApplyGain();
}

void OpenAlVoice::Play() {
    if (!playable) return;
    // A playing source restarts from its beginning on alSourcePlay, as Play promises.
    alSourcePlay(source);
}

bool OpenAlVoice::IsPlaying() const {
    if (!playable) return false;
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlVoice::ApplyGain() {
    alSourcef(source, AL_GAIN, mute ? 0.0f : volume);
}

}  // namespace torvane
