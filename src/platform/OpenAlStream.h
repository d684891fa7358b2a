// The music's way of playing: decoded a little ahead while it plays instead of whole before, so a
// long clip costs a few buffers of memory, not its length. One stream feeds one source through a
// queue of short OpenAL buffers; Feed (called from the frame loop) refills the ones played and
// restarts the source if the queue ran dry while the loop was busy. Looping is the decoder's: it
// rewinds at the end, so the seam is as seamless as a looping buffer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace torvane {

class OpenAlStream {
  public:
    // Needs the device's context to be current. Valid() is false (logged) when the file cannot be read.
    OpenAlStream(unsigned int source, const std::filesystem::path& file, int sampleRate, int channels,
                 std::int64_t frames);
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    bool Valid() const { return file != nullptr && buffers[0] != 0; }
    // Plays from `seconds` into the clip (0: the beginning).
    void Start(double seconds, bool loop);
    void Stop();
    void Feed();
    // Started and not yet at its end (a loop never is).
    bool Playing() const { return playing; }
    // Where the listener is, in seconds into the clip.
    double Position() const;
    void SetLoop(bool loop) { this->loop = loop; }
    // The device is gone, and with it the source and buffers: the stream only closes its file.
    void Abandon() { buffers = {}; }

  private:
    static constexpr int kBuffers = 4;
    // Seconds per buffer: the queue holds two seconds, far more than the idle frame loop's half
    // second between two feeds.
    static constexpr double kBufferSeconds = 0.5;
    bool Fill(unsigned int buffer);
    void Unqueue();

    unsigned int source;
    SNDFILE* file = nullptr;
    int sampleRate;
    int channels;
    std::int64_t frames;
    std::array<unsigned int, kBuffers> buffers{};
    std::vector<std::int16_t> chunk;
    std::int64_t decoded = 0;     // frames read from the file since the last start or rewind, in total
    std::int64_t queuedFrom = 0;  // frame of the clip at which the first queued buffer begins
    std::vector<std::int64_t> queuedFrames;  // frames in each queued buffer, oldest first
    bool loop = false;
    bool playing = false;
    bool atEnd = false;  // the decoder has read the last frame (one-shot)
};

}  // namespace torvane
