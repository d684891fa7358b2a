/*
 * Controls one voice from the game thread by changing its channel under the mixer's lock. Setters
 * keep their own copy of each value, so this side can read it without locking. Starting or
 * unmuting wakes the device first. While the device sleeps, CarryOn moves a muted voice by
 * arithmetic alone, and Resume puts a stream back in its place on waking.
 */
#include "platform/MixerVoice.h"

#include <cmath>
#include <mutex>

#include "engine/Log.h"
#include "platform/Mixer.h"
#include "platform/MixerClip.h"
#include "platform/MixerSleep.h"
#include "platform/MixerStream.h"
#include "platform/VoiceLimits.h"

namespace torvane {

MixerVoice::MixerVoice(std::shared_ptr<Mixer> mixer, std::weak_ptr<MixerSleep> sleep)
    : mixer(std::move(mixer)), sleep(std::move(sleep)) {
    if (auto s = this->sleep.lock()) s->Attach(*this);
    this->mixer->Attach(channel);
}

MixerVoice::~MixerVoice() {
    // Out of the mix before the stream and the clip (members, released after this body) go.
    mixer->Detach(channel);
    if (auto s = sleep.lock()) s->Detach(*this);
}

void MixerVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    {
        // The channel lets go of both pointers before the stream is destroyed, or the audio thread
        // could read freed memory.
        std::lock_guard guard(mixer->Lock());
        channel.playing = false;
        channel.clip = nullptr;
        channel.stream = nullptr;
    }
    stream.reset();
    resumeAt.reset();
    playable = dynamic_cast<const MixerClip*>(clip.get());
    if (clip && !playable)
        Log::Error("audio", "{}: not a clip of this device, the voice stays silent", clip->Path());
    if (playable && playable->Streamed()) {
        // The stream keeps a reference to the channel's position, so the channel must outlive it.
        stream = std::make_unique<MixerStream>(*playable, mixer->Lock(), channel.position);
        if (!stream->Valid()) stream.reset(), playable = nullptr;
    }
    {
        std::lock_guard guard(mixer->Lock());
        channel.clip = playable;
        channel.stream = stream.get();
    }
    this->clip = std::move(clip);
}

void MixerVoice::SetLoop(bool loop) {
    this->loop = loop;
    std::lock_guard guard(mixer->Lock());
    channel.loop = loop;
    if (stream) stream->SetLoop(loop);
}

void MixerVoice::SetVolume(float volume) {
    this->volume = ClampVolume(volume);
    std::lock_guard guard(mixer->Lock());
    channel.volume = this->volume;
}

void MixerVoice::SetPitch(float pitch) {
    this->pitch = ClampPitch(pitch);
    std::lock_guard guard(mixer->Lock());
    channel.pitch = this->pitch;
}

void MixerVoice::SetMute(bool mute) {
    // Waking comes before the flag changes, because CarryOn skips a voice that is not muted and
    // the time slept would be lost.
    if (!mute) Wake();
    this->mute = mute;
    std::lock_guard guard(mixer->Lock());
    channel.mute = mute;
}

void MixerVoice::Play() {
    if (!playable) return;
    // Waking first settles the time slept, so none of it is later added to the sound starting now.
    Wake();
    Start(0);
}

void MixerVoice::Start(double from) {
    resumeAt.reset();
    if (stream) {
        {
            std::lock_guard guard(mixer->Lock());
            channel.playing = false;
            // The stream's Feed measures free space from this position. A stale one, say 500000
            // with nothing written, would make it decode far more than the ring holds.
            channel.position = 0;
        }
        stream->Start(static_cast<std::int64_t>(from), loop);
        // A stream counts from its last start, so its position begins at 0 wherever in the clip it
        // started.
        from = 0;
    }
    std::lock_guard guard(mixer->Lock());
    channel.position = from;
    channel.playing = true;
}

bool MixerVoice::IsPlaying() const {
    // A muted one-shot may have ended while the device slept.
    if (auto s = sleep.lock()) s->CatchUp();
    std::lock_guard guard(mixer->Lock());
    return channel.playing;
}

bool MixerVoice::Audible() const {
    std::lock_guard guard(mixer->Lock());
    return channel.Audible();
}

void MixerVoice::CarryOn(double seconds) {
    if (!mute || seconds <= 0 || !playable) return;
    double at = 0;
    {
        std::lock_guard guard(mixer->Lock());
        if (!channel.playing) return;
        // A place saved by an earlier catch-up wins, since the stream's own position has not moved
        // since then.
        at = resumeAt ? *resumeAt
             : stream ? static_cast<double>(stream->ClipFrame(channel.position))
                      : channel.position;
    }
    auto length = static_cast<double>(playable->Frames());
    // From frame 11025 of a 44100-frame clip at 44100 Hz, 1.5 seconds at pitch 1 lead to 77175: a
    // one-shot has ended, a loop is at 33075.
    double to = at + seconds * pitch * playable->SampleRate();
    if (!loop && to >= length) {
        resumeAt.reset();
        std::lock_guard guard(mixer->Lock());
        channel.playing = false;
    } else if (stream) {
        // Decoding here would cost the sleeping game its idle: every IsPlaying catches up.
        resumeAt = std::fmod(to, length);
    } else {
        std::lock_guard guard(mixer->Lock());
        channel.position = std::fmod(to, length);
    }
}

void MixerVoice::Resume() {
    if (!resumeAt) return;
    double from = *resumeAt;
    resumeAt.reset();
    // This goes to Start and not Play, which would wake again from inside Wake and begin at frame
    // 0.
    Start(from);
}

void MixerVoice::Feed() {
    if (stream) stream->Feed();
}

void MixerVoice::Wake() {
    if (auto s = sleep.lock()) s->Wake();
}

}  // namespace torvane
