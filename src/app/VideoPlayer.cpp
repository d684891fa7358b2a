/*
 * Runs a clip as one sequence that asks the decoder for due pictures every game frame. Play resets
 * the state, opens the decoder, starts the voice and launches Playback, which calls Advance until
 * it returns false and then Finish. Skip enters the same Finish from outside, so both endings
 * share one clean-up and one callback. The decoder is dropped in Finish, but the last picture's
 * pixels are kept for OnDisable.
 */
#include "app/VideoPlayer.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/RawImage.h"
#include "platform/AudioOutput.h"

#include <utility>

namespace torvane {
namespace {

// A picture (or the clip's end) belongs to the game frame nearest its time stamp.
constexpr double kHalfFrame = kFrameSeconds / 2;

}  // namespace

VideoPlayer::VideoPlayer(VideoLibrary* library, AudioOutput* audio, std::filesystem::path file)
    : library_(library), audio_(audio), file_(std::move(file)) {}

// Defined here because the header only forward-declares AudioVoice, and the unique_ptr needs the
// complete type to delete it.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    if (playing_) return;
    playing_ = true;
    ended_ = false;
    shown_ = 0;
    havePending_ = decodedAll_ = false;
    start_ = GetWorld().Now();
    if (library_) {
        std::string error;
        decoder_ = library_->Open(file_, error);
        if (!decoder_) Log::Error("video", "{}: {}; the clip counts as ended", file_.string(), error);
    }
    if (decoder_ && audio_) {
        if (auto clip = audio_->MakeClip(file_.string(), decoder_->Sound())) {
            voice_ = audio_->CreateVoice();
            voice_->SetClip(std::move(clip));
            voice_->Play();
        }
    }
    sequence_ = GetNode().StartSequence(Playback());
}

Sequence VideoPlayer::Playback() {
    while (decoder_ && Advance(TicksToSeconds(GetWorld().Now() - start_))) co_await NextFrame();
    if (shown_ == 0) co_await NextFrame();  // never report the end inside Play
    // Cleared first, so that Finish does not stop the sequence it is being called from.
    sequence_ = 0;
    Finish();
}

bool VideoPlayer::Advance(double seconds) {
    for (;;) {
        std::string error;
        if (!havePending_ && !decodedAll_) {
            switch (decoder_->Next(pendingSeconds_, error)) {
                case VideoDecoder::Result::Picture:
                    havePending_ = true;
                    break;
                case VideoDecoder::Result::End:
                    decodedAll_ = true;
                    break;
                case VideoDecoder::Result::Error:
                    Log::Error("video", "{}: {}; the clip counts as ended", file_.string(), error);
                    return false;
            }
        }
        // A picture not yet due stays pending across calls. With stamps 0, 0.04 and 0.08 and a
        // first call at 0.08, all three pass here in one call and the last one remains on the
        // image.
        if (!havePending_ || pendingSeconds_ > seconds + kHalfFrame) break;
        havePending_ = false;
        if (!decoder_->Pixels(shownPicture_, error)) {
            // The picture on screen may have been written over, or moved.
            if (auto* image = GetNode().GetComponent<RawImage>()) image->SetPixels(0, 0, nullptr);
            Log::Error("video", "{}: {}; the clip counts as ended", file_.string(), error);
            return false;
        }
        ++shown_;
        if (auto* image = GetNode().GetComponent<RawImage>())
            image->SetPixels(shownPicture_.width, shownPicture_.height, shownPicture_.rgba.data());
    }
    // With a last stamp of 2.00 and a picture time of 0.04, the clip ends once seconds plus half a
    // frame reaches 2.04. A clip without pictures ends at once.
    if (!decodedAll_) return true;
    // The last picture stays up for one picture's time.
    return shown_ > 0 && seconds + kHalfFrame < shownPicture_.seconds + decoder_->FrameSeconds();
}

void VideoPlayer::Skip() {
    if (playing_) Finish();
}

void VideoPlayer::Finish() {
    if (!playing_) return;
    // Set before the callback, so a listener may call Play again, and a Skip from it does nothing.
    playing_ = false;
    ended_ = true;
    if (sequence_) GetWorld().Sequences().Stop(std::exchange(sequence_, 0));
    decoder_.reset();  // the last picture stays up until the player is hidden
    havePending_ = false;
    if (voice_) voice_->SetClip(nullptr);
    if (loopPointReached) loopPointReached();
}

void VideoPlayer::OnDisable() {
    // The intro's player outlives the intro by the whole session.
    if (playing_) return;
    // The image holds a pointer taken from shownPicture_, so it is cleared before those pixels go.
    if (auto* image = GetNode().GetComponent<RawImage>()) image->SetPixels(0, 0, nullptr);
    shownPicture_ = {};
}

}  // namespace torvane
