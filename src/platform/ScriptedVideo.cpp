/*
 * Plays a script back as if it were a decoded clip. Open looks the path up and gives each decoder
 * its own copy of the script, so a later Add leaves open decoders alone. Next steps through the
 * due times; Pixels then paints the picture Next last moved to.
 */
#include "platform/ScriptedVideo.h"

#include <algorithm>

namespace torvane {
namespace {

class ScriptedDecoder : public VideoDecoder {
  public:
    explicit ScriptedDecoder(ScriptedVideo::Script script) : script_(std::move(script)) {}

    Result Next(double& seconds, std::string& error) override {
        // Once the pictures run out, every further call gives the same End or Error and leaves
        // `seconds` untouched.
        if (next_ >= script_.pictureSeconds.size()) {
            if (!script_.breaksAfterPictures) return Result::End;
            error = "scripted break";
            return Result::Error;
        }
        current_ = next_++;
        seconds = script_.pictureSeconds[current_];
        return Result::Picture;
    }
    bool Pixels(VideoPicture& picture, std::string&) override {
        picture.width = script_.width;
        picture.height = script_.height;
        // All four channels, alpha too, get the index's low byte: picture 3 is all 3s, and picture
        // 256 looks like picture 0.
        picture.rgba.assign(static_cast<std::size_t>(script_.width * script_.height * 4),
                            static_cast<std::uint8_t>(current_ & 0xff));
        picture.seconds = script_.pictureSeconds[current_];
        return true;
    }
    double FrameSeconds() const override { return script_.frameSeconds; }
    const PcmSound& Sound() const override { return script_.sound; }

  private:
    ScriptedVideo::Script script_;
    std::size_t next_ = 0;
    std::size_t current_ = 0;  // the picture Next moved to
};

}  // namespace

ScriptedVideo::Script ScriptedVideo::Evenly(int count, double frameSeconds) {
    Script script;
    script.frameSeconds = frameSeconds;
    // Multiplied rather than summed, so rounding does not pile up; a count of 0 gives a clip that
    // ends at once.
    for (int i = 0; i < count; ++i) script.pictureSeconds.push_back(i * frameSeconds);
    return script;
}

std::unique_ptr<VideoDecoder> ScriptedVideo::Open(const std::filesystem::path& file, std::string& error) {
    // Counted before the lookup, so refused opens count too.
    ++opens_;
    auto it = scripts_.find(file.string());
    if (it == scripts_.end()) {
        error = "no such file";
        return nullptr;
    }
    if (it->second.unopenable) {
        error = "invalid data found when processing input";
        return nullptr;
    }
    return std::make_unique<ScriptedDecoder>(it->second);
}

}  // namespace torvane
