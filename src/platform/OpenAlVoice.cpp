/*
 * Turns the voice's calls into settings on one OpenAL source, with two ways of playing behind
 * them: a short clip is a buffer attached to the source, a streamed one is an OpenAlStream that
 * queues onto it. SetClip picks the way, and Play, SourcePlaying and CarryOn branch on whether a
 * stream exists. Without a playable clip the voice accepts its settings but never starts. The
 * device and its sleep object are held weakly, so a voice may outlive both.
 */
#include "platform/OpenAlVoice.h"

#include <AL/al.h>

#include <cmath>

#include "engine/Log.h"
#include "platform/OpenAlClip.h"
#include "platform/OpenAlSleep.h"
#include "platform/OpenAlStream.h"
#include "platform/VoiceLimits.h"

namespace torvane {

OpenAlVoice::OpenAlVoice(unsigned int source, std::weak_ptr<const void> deviceAlive,
                         std::weak_ptr<OpenAlSleep> sleep)
    : source(source), deviceAlive(std::move(deviceAlive)), sleep(std::move(sleep)) {
    // The parameter of the same name has been moved from, so the member is the one to lock.
    if (auto s = this->sleep.lock()) s->Attach(*this);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_PITCH, pitch);
    ApplyGain();
}

OpenAlVoice::~OpenAlVoice() {
    // The source goes before the clip (a member, released after this body): a buffer still attached
    // to a source cannot be deleted.
    if (auto s = sleep.lock()) s->Detach(*this);
    // With the device gone the source no longer exists, so no OpenAL call may be made on it.
    if (deviceAlive.expired()) {
        if (stream) stream->Abandon();
        return;
    }
    // The stream plays through this source, so it is closed while the source still exists.
    stream.reset();
    ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
}

void OpenAlVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    // OpenAL refuses to change the buffer of a playing source, so it is stopped and emptied first.
    alSourceStop(source);
    stream.reset();
    alSourcei(source, AL_BUFFER, 0);
    playable = dynamic_cast<const OpenAlClip*>(clip.get());
    if (clip && !playable) {
        Log::Error("audio", "{}: not a clip of this device, the voice stays silent", clip->Path());
    }
    if (playable && playable->Streamed()) {
        stream = std::make_unique<OpenAlStream>(source, playable->File(), playable->SampleRate(),
                                                playable->Channels(), playable->Frames());
        stream->SetLoop(loop);
        // Clearing playable makes Play do nothing, while Clip() still returns what was set.
        if (!stream->Valid()) stream.reset(), playable = nullptr;
    } else if (playable) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(playable->Buffer()));
    }
    // A stream loops in its decoder; its source plays the queue once.
    alSourcei(source, AL_LOOPING, loop && !stream ? AL_TRUE : AL_FALSE);
    // Assigned last: the old clip may be released here, after its buffer has left the source.
    this->clip = std::move(clip);
}

void OpenAlVoice::SetLoop(bool loop) {
    this->loop = loop;
    if (stream) stream->SetLoop(loop);
    alSourcei(source, AL_LOOPING, loop && !stream ? AL_TRUE : AL_FALSE);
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
    // Wakes while the mute flag is still set, because CarryOn skips a voice that is not muted.
    if (!mute) Wake();
    this->mute = mute;
    ApplyGain();
}

void OpenAlVoice::Play() {
    if (!playable) return;
    Wake();
    // A playing source restarts from its beginning on alSourcePlay, as Play promises.
    if (stream)
        stream->Start(0, loop);
    else
        alSourcePlay(source);
}

bool OpenAlVoice::IsPlaying() const {
    // A muted one-shot may have ended while the device slept.
    if (auto s = sleep.lock()) s->CatchUp();
    return SourcePlaying();
}

bool OpenAlVoice::Audible() const {
    return !mute && SourcePlaying();
}

void OpenAlVoice::CarryOn(double seconds) {
    if (!mute || !SourcePlaying() || seconds <= 0) return;
    double at = 0;
    if (stream) {
        at = stream->Position();
    } else {
        ALfloat offset = 0;
        alGetSourcef(source, AL_SEC_OFFSET, &offset);
        at = offset;
    }
    double length = playable->Seconds();
    // Pitch scales clip time: from 9 s in a 10 s clip, 2 s at pitch 1.5 lead to 12 s. A loop goes
    // on at 2 s, a one-shot stops.
    double to = at + seconds * pitch;
    if (stream) {
        if (loop || to < length)
            stream->Start(std::fmod(to, length), loop);
        else
            stream->Stop();
        return;
    }
    if (loop) {
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::fmod(to, length)));
    } else if (to >= length) {
        alSourceStop(source);
    } else {
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(to));
    }
}

void OpenAlVoice::Feed() {
    if (stream) stream->Feed();
}

bool OpenAlVoice::SourcePlaying() const {
    if (!playable) return false;
    if (stream) return stream->Playing();
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlVoice::Wake() {
    if (auto s = sleep.lock()) s->Wake();
}

void OpenAlVoice::ApplyGain() {
    alSourcef(source, AL_GAIN, mute ? 0.0f : volume);
}

}  // namespace torvane
