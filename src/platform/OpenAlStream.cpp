/*
 * Plays a long sound file through a small set of buffers queued on one source. Start empties the
 * queue, seeks and fills the buffers; Feed, called repeatedly, takes back the played ones, refills
 * them and restarts a source that ran dry. queuedFrom holds the clip frame at the head of the
 * queue and moves on by each buffer taken off, and Position is worked out from it.
 */
#include "platform/OpenAlStream.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace torvane {

OpenAlStream::OpenAlStream(unsigned int source, const std::filesystem::path& path, int sampleRate,
                           int channels, std::int64_t frames)
    : source(source), sampleRate(sampleRate), channels(channels), frames(frames) {
    SF_INFO info{};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        Log::Error("audio", "{}: cannot decode: {}", path.string(), sf_strerror(nullptr));
        return;
    }
    alGetError();
    alGenBuffers(kBuffers, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio", "{}: no OpenAL buffers left to stream it", path.string());
        // Zero ids tell the destructor that there is nothing to stop or delete.
        buffers = {};
        return;
    }
    // Whole frames are taken first and then multiplied by the channels, so a chunk never ends
    // inside a frame.
    chunk.resize(static_cast<std::size_t>(kBufferSeconds * sampleRate) * static_cast<std::size_t>(channels));
}

OpenAlStream::~OpenAlStream() {
    if (buffers[0] != 0) {
        // Buffers still queued on a source cannot be deleted, so the queue is emptied first.
        Stop();
        alDeleteBuffers(kBuffers, buffers.data());
    }
    if (file) sf_close(file);
}

void OpenAlStream::Unqueue() {
    // OpenAL refuses to change AL_BUFFER on a playing or paused source.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // drops every queued buffer, played or not
    queuedFrames.clear();
}

void OpenAlStream::Stop() {
    if (!Valid()) return;
    Unqueue();
    playing = false;
}

// Decodes the next stretch into `buffer` and queues it; false at a one-shot's end.
bool OpenAlStream::Fill(unsigned int buffer) {
    sf_count_t want = static_cast<sf_count_t>(chunk.size()) / channels;
    sf_count_t got = sf_readf_short(file, chunk.data(), want);
    // With 1000 frames wanted and 300 left, a loop fills the other 700 from the start of the file.
    if (got < want && loop) {
        // The clip's end joins its beginning within the same buffer.
        sf_seek(file, 0, SEEK_SET);
        got += sf_readf_short(file, chunk.data() + got * channels, want - got);
    }
    if (got <= 0) {
        atEnd = true;
        return false;
    }
    if (got < want && !loop) atEnd = true;
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, chunk.data(),
                 static_cast<ALsizei>(got * channels * static_cast<sf_count_t>(sizeof(std::int16_t))),
                 sampleRate);
    ALuint id = buffer;
    alSourceQueueBuffers(source, 1, &id);
    queuedFrames.push_back(got);
    decoded += got;
    return true;
}

void OpenAlStream::Start(double seconds, bool loop) {
    if (!Valid()) return;
    Unqueue();
    this->loop = loop;
    // Clamped to the last frame: 10 s into a clip of 352,800 frames at 44,100 Hz asks for 441,000
    // and starts at 352,799.
    auto from = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::llround(seconds * sampleRate)), 0,
                                         std::max<std::int64_t>(frames - 1, 0));
    sf_seek(file, from, SEEK_SET);
    queuedFrom = from;
    decoded = 0;
    atEnd = false;
    for (unsigned int buffer : buffers)
        if (!Fill(buffer)) break;
    playing = !queuedFrames.empty();
    if (playing) alSourcePlay(source);
}

void OpenAlStream::Feed() {
    if (!playing) return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint done = 0;
        alSourceUnqueueBuffers(source, 1, &done);
        if (!queuedFrames.empty()) {
            // Wraps with a loop: in a clip of 1000 frames, 900 plus a buffer of 300 gives 200.
            queuedFrom = (queuedFrom + queuedFrames.front()) % std::max<std::int64_t>(frames, 1);
            queuedFrames.erase(queuedFrames.begin());
        }
        if (!atEnd) Fill(done);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    if (queuedFrames.empty()) {
        playing = false;  // a one-shot played to its end
        return;
    }
    // The queue ran dry while the frame loop was held up: go on where the sound stopped.
    alSourcePlay(source);
}

double OpenAlStream::Position() const {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the head of the queue, including played buffers not yet taken off,
    // which is the point queuedFrom describes.
    return static_cast<double>((queuedFrom + offset) % std::max<std::int64_t>(frames, 1)) / sampleRate;
}

}  // namespace torvane
