// Where the game's font lives: its own cut of Noto Sans CJK (Simplified Chinese face), in the Fonts
// folder of the assets the build generated (installed beside the other assets); the system's Noto CJK
// collection (at the path Debian installs it, else wherever fontconfig finds it) only when it is not
// there. Asked once at start-up, never per frame.
#pragma once

#include <filesystem>
#include <string>

namespace torvane {

struct FontFace {
    std::string file;
    int index = 0;
};

class FontLocator {
  public:
    // `generatedAssets`: the folder of the generated assets (AssetsLookup::generated); empty: none.
    static FontFace Regular(const std::filesystem::path& generatedAssets = {});
    static FontFace Bold(const std::filesystem::path& generatedAssets = {});
    // The game's own font file of that style, or an empty face when the folder lacks it.
    static FontFace Own(const std::filesystem::path& generatedAssets, bool bold);
    // The system collection's face, for a game that lacks its own font.
    static FontFace System(bool bold);
    // Parses fc-match's "%{file}:%{index}" answer; an empty file when it does not name one.
    static FontFace ParseMatch(const std::string& answer);
};

}  // namespace torvane
