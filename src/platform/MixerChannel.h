// One voice as the mixer sees it: what it plays, where it is, how loud and how fast. Every field is
// guarded by the mixer's lock; MixerVoice sets them from the game thread and the mixer moves them on.
#pragma once

#include <span>

namespace torvane {

class MixerClip;
class MixerStream;

struct MixerChannel {
    const MixerClip* clip = nullptr;      // its samples, or a streamed clip's format
    const MixerStream* stream = nullptr;  // when the clip is streamed
    double position = 0;                  // in the clip's frames, or in the stream's sequence
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playing = false;

    bool Audible() const { return playing && !mute; }
    // Adds the next out.size() / 2 frames at `deviceRate` into `out` (left and right interleaved)
    // and moves the voice on by as much; a muted voice only moves on.
    void MixInto(std::span<float> out, int deviceRate);
};

}  // namespace torvane
