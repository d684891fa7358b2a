/*
 * Decodes a long clip into a ring while the mixer reads from it. Start resets the sequence and
 * fills the ring, and each Feed then replaces what has been played. `written` and `end` are shared
 * under the lock; the decoder's own state stays on the game thread.
 */
#include "platform/MixerStream.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/VorbisFile.h"

namespace torvane {

MixerStream::MixerStream(const MixerClip& clip, std::mutex& lock, const double& readPosition)
    : lock(lock), readPosition(readPosition), frames(clip.Frames()), channels(clip.Channels()) {
    std::string error;
    file = VorbisFile::Open(clip.File(), error);
    if (!file) {
        Log::Error("audio", "{}: cannot decode: {}", clip.File().string(), error);
        return;
    }
    ring.resize(static_cast<std::size_t>(kRingFrames) * static_cast<std::size_t>(channels));
}

MixerStream::~MixerStream() = default;

void MixerStream::Start(std::int64_t from, bool loop) {
    if (!file) return;
    {
        std::lock_guard guard(lock);
        written = 0;
        end = kNoEnd;
    }
    startFrame = std::clamp<std::int64_t>(from, 0, std::max<std::int64_t>(frames - 1, 0));
    this->loop = loop;
    started = true;
    decoderDone = false;
    seekPending = false;
    file->Seek(startFrame);
    Feed();
}

void MixerStream::Feed() {
    if (!file || !started) return;
    std::int64_t at = 0, space = 0;
    {
        std::lock_guard guard(lock);
        // With the mixer at 100000 and 131072 frames written, 100000 can be decoded: 100000 +
        // 131072 - 131072.
        at = written;
        // The frame being read stays; everything before it may be overwritten.
        space = static_cast<std::int64_t>(readPosition) + kRingFrames - written;
    }
    if (seekPending) {
        file->Seek(ClipFrame(static_cast<double>(at)));
        seekPending = false;
    }
    if (decoderDone || space <= 0) return;
    bool rewound = false;  // an empty pass after a rewind would spin
    std::int64_t to = at;
    while (space > 0) {
        // A read may not run over the ring's end: at frame 131000 it stops after 72, and the next
        // round starts at slot 0.
        std::int64_t contiguous = std::min(space, kRingFrames - (to & (kRingFrames - 1)));
        std::int64_t got = std::max<std::int64_t>(file->Read(ring.data() + Slot(to), contiguous), 0);
        to += got;
        space -= got;
        if (got > 0) rewound = false;
        if (got < contiguous) {
            if (!loop || rewound) {
                decoderDone = true;
                break;
            }
            file->Seek(0);
            rewound = true;
        }
    }
    std::lock_guard guard(lock);
    // The new frames become visible only now, after decoding, so the mixer never reads one half
    // written.
    written = to;
    if (decoderDone) end = to;
}

void MixerStream::SetLoop(bool loop) {
    if (loop == this->loop) return;
    this->loop = loop;
    if (!loop) {
        // The pass being heard ends at the next seam; what was decoded past it is never read.
        auto at = static_cast<std::int64_t>(readPosition);
        end = at + (frames - ClipFrame(readPosition));
        // Frames up to the new end are already in the ring. Otherwise Feed goes on until the file
        // runs out.
        if (written >= end) decoderDone = true;
    } else if (decoderDone) {
        end = kNoEnd;
        decoderDone = false;
        // The decoder stopped or may have run past the wanted place, so Feed first seeks to the
        // clip frame that follows `written`. The seek waits until then because this runs under the
        // lock.
        seekPending = true;
    } else {
        end = kNoEnd;
    }
}

// Started at frame 1000 of a 5000-frame clip, position 4500 is frame 500 of the second pass.
std::int64_t MixerStream::ClipFrame(double position) const {
    return (startFrame + static_cast<std::int64_t>(position)) % std::max<std::int64_t>(frames, 1);
}

}  // namespace torvane
