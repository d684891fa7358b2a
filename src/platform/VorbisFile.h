// An Ogg Vorbis file read as 16-bit frames through libvorbisfile: Vorbis decodes to float, which is
// scaled by 32767 and rounded half to even (the samples come out as libsndfile gave them), clamped at
// full scale. Seeking is exact to the frame, so a clip read from any frame continues exactly as the
// clip read whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace torvane {

class VorbisFile {
  public:
    // nullptr, with the reason in `error`, when the file cannot be opened as Vorbis.
    static std::unique_ptr<VorbisFile> Open(const std::filesystem::path& file, std::string& error);
    ~VorbisFile();
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    std::int64_t Frames() const { return frames_; }  // as the file states it
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    // The next frames, up to `count`, interleaved into `out`; fewer at the end (0 there), -1 when
    // the stream is broken or changes its channels.
    std::int64_t Read(std::int16_t* out, std::int64_t count);
    // Reading goes on from `frame`; false when it cannot.
    bool Seek(std::int64_t frame);

  private:
    struct File;
    explicit VorbisFile(std::unique_ptr<File> file);

    std::unique_ptr<File> file_;
    std::int64_t frames_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
};

}  // namespace torvane
