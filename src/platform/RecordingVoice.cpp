/*
 * Simulates playback with a flag and a position that only Advance moves, registering with the
 * device for its whole lifetime.
 */
#include "platform/RecordingVoice.h"

#include <cmath>

#include "platform/RecordingAudio.h"

namespace torvane {

RecordingVoice::RecordingVoice(RecordingAudio& device) : device(device) {
    device.Attach(*this);
}

RecordingVoice::~RecordingVoice() {
    device.Detach(*this);
}

void RecordingVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    this->clip = std::move(clip);
    playing = false;
}

void RecordingVoice::Play() {
    // Recorded even without a clip, when nothing starts playing.
    plays.push_back({ClipPath(), loop, volume, pitch, mute});
    playing = clip != nullptr;
    position = 0.0;
}

void RecordingVoice::Advance(double seconds) {
    if (!playing) return;
    double length = device.ClipLength(ClipPath());
    if (std::isinf(length)) return;
    position += seconds * pitch;
    if (position < length) return;
    if (loop && length > 0.0) {
        // Keeps the overshoot: in a 2 s loop, 2.4 s becomes 0.4 s.
        position = std::fmod(position, length);
    } else if (!loop) {
        playing = false;
    }
}

}  // namespace torvane
