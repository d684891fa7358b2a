// The video library of the tests: clips are scripts, not files. A script gives the pictures' due
// times, the picture size and, optionally, a break after some pictures (an undecodable clip), and a
// sound; a path without a script does not open. Pictures are filled with their index, so a test can
// tell which one is on screen.
#pragma once

#include "platform/VideoDecoder.h"

#include <map>
#include <string>
#include <vector>

namespace torvane {

class ScriptedVideo : public VideoLibrary {
  public:
    struct Script {
        std::vector<double> pictureSeconds;
        double frameSeconds = 1.0 / 30;
        int width = 4, height = 4;
        bool breaksAfterPictures = false;  // an Error follows the pictures instead of the End
        bool unopenable = false;           // Open refuses it as undecodable
        PcmSound sound;
    };

    // Pictures every `frameSeconds` from 0, `count` of them.
    static Script Evenly(int count, double frameSeconds = 1.0 / 30);

    void Add(const std::filesystem::path& file, Script script) {
        scripts_[file.string()] = std::move(script);
    }
    std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error) override;

    int OpenCount() const { return opens_; }

  private:
    std::map<std::string, Script> scripts_;
    int opens_ = 0;
};

}  // namespace torvane
