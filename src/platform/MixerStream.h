// The music's way of playing: decoded a little ahead while it plays instead of whole before, so a
// long clip costs a ring of three seconds, not its length. The game thread decodes (Feed, from the
// frame loop's Settle) into the part of the ring the mixer has played; the mixer reads the rest on
// the audio thread. Decoding never happens under the mixer's lock, so the audio thread never waits
// for the decoder: the lock is taken only to read how far the mixer got and to publish new frames.
//
// Frames are counted from the last Start in one sequence that never wraps; a loop is the decoder's:
// it rewinds at the file's end, so the seam is as seamless as a looping buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/MixerClip.h"
#include "platform/MixerResample.h"

namespace torvane {

class VorbisFile;

class MixerStream {
  public:
    // `readPosition` is where the mixer reads in the sequence (the voice's position), guarded by
    // `lock`. Valid() is false (logged) when the file cannot be read.
    MixerStream(const MixerClip& clip, std::mutex& lock, const double& readPosition);
    ~MixerStream();
    MixerStream(const MixerStream&) = delete;
    MixerStream& operator=(const MixerStream&) = delete;

    bool Valid() const { return file != nullptr; }

    // Game thread, while the mixer does not read this stream: the sequence starts again at frame
    // `from` of the clip, with the ring filled.
    void Start(std::int64_t from, bool loop);
    // Game thread: decodes into what the mixer has played since the last call.
    void Feed();
    // Game thread, holding the lock. Ending a loop lets the pass being heard finish.
    void SetLoop(bool loop);
    // Holding the lock: the frame of the clip at `position` in the sequence.
    std::int64_t ClipFrame(double position) const;

    // The mixer's side, holding the lock.
    ReadWindow Window() const { return {written, end, 0}; }
    float Left(std::int64_t i) const { return ring[Slot(i)]; }
    float Right(std::int64_t i) const { return ring[Slot(i) + static_cast<std::size_t>(channels - 1)]; }

  private:
    static constexpr std::int64_t kRingFrames = std::int64_t{1} << 17;  // 3 s at 44.1 kHz
    static constexpr std::int64_t kNoEnd = INT64_MAX;
    std::size_t Slot(std::int64_t i) const {
        return static_cast<std::size_t>(i & (kRingFrames - 1)) * static_cast<std::size_t>(channels);
    }

    std::mutex& lock;
    const double& readPosition;
    std::unique_ptr<VorbisFile> file;
    std::int64_t frames;
    int channels;
    std::vector<std::int16_t> ring;
    // Guarded by the lock: frames [0, written) of the sequence are in the ring, and the sound ends at `end`.
    std::int64_t written = 0;
    std::int64_t end = kNoEnd;
    // The game thread's own.
    std::int64_t startFrame = 0;
    bool started = false;  // a stream never played decodes nothing
    bool loop = false;
    bool decoderDone = false;  // nothing more to decode for this pass
    bool seekPending = false;  // the decoder goes on from `written` (a loop switched back on)
};

}  // namespace torvane
