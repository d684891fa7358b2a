// Where the game's font lives: Noto Sans CJK (Simplified Chinese face) at the path Debian installs it,
// or wherever fontconfig finds it when that file is missing. Asked once at start-up, never per frame.
#pragma once

#include <string>

namespace torvane {

struct FontFace {
    std::string file;
    int index = 0;
};

class FontLocator {
  public:
    static FontFace Regular();
    static FontFace Bold();
    // Parses fc-match's "%{file}:%{index}" answer; an empty file when it does not name one.
    static FontFace ParseMatch(const std::string& answer);
};

}  // namespace torvane
