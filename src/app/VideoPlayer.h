// Plays a video clip into the RawImage on its object: pictures paced by the clip's time stamps
// against game time (each shown in the frame nearest its stamp; late ones are skipped, never
// hurried), the sound track through the game's audio output, started with the first picture. When
// the last picture has had its time, or the clip cannot be opened or breaks off (one log line), or
// the player taps it (or Skip is called), the clip counts as ended: loopPointReached is called once,
// at the earliest in the frame after Play, so a listener added right after Play is never missed.
// Without a video library the clip is skipped on purpose: it ends the same way, without a log line.
#pragma once

#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Sequence.h"
#include "platform/VideoDecoder.h"

#include <functional>
#include <memory>
#include <string>

namespace torvane {

class AudioOutput;
class AudioVoice;
class RawImage;

class VideoPlayer : public Component, public PointerHandler {
  public:
    VideoPlayer(VideoLibrary* library, AudioOutput* audio, std::filesystem::path file);
    ~VideoPlayer() override;

    std::function<void()> loopPointReached;

    void Play();
    // The clip counts as ended now.
    void Skip();
    bool IsPlaying() const { return playing_; }
    bool Ended() const { return ended_; }
    // Pictures put on screen so far.
    int PicturesShown() const { return shown_; }

    void OnPointerClick(const PointerEvent&) override { Skip(); }
    // Hidden once it has ended, it lets go of its pictures and its image shows nothing.
    void OnDisable() override;
    // Bytes of the pictures it holds.
    std::size_t PictureBytes() const { return shownPicture_.rgba.capacity(); }

  private:
    Sequence Playback();
    // Shows every picture due by `seconds` into the clip; false once the clip is over.
    bool Advance(double seconds);
    void Finish();

    VideoLibrary* library_;
    AudioOutput* audio_;
    std::filesystem::path file_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::unique_ptr<AudioVoice> voice_;
    VideoPicture shownPicture_;
    double pendingSeconds_ = 0;  // when the picture the decoder moved to is due
    bool havePending_ = false;
    bool decodedAll_ = false;
    Ticks start_ = 0;
    int shown_ = 0;
    bool playing_ = false;
    bool ended_ = false;
    SequenceId sequence_ = 0;
};

}  // namespace torvane
