/*
 * Picks the font file and face index for the regular and bold styles. Each style tries the game's
 * own file in the generated assets first, then the installed system collection, and runs fc-match
 * only if both are missing. An empty file name in a face means not found, and that is what moves
 * the search on to the next place.
 */
#include "platform/sdl/FontLocator.h"

#include "engine/Log.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

namespace torvane {
namespace {

constexpr const char* kFallbackRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kFallbackBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kSimplifiedChineseFace = 2;  // face 0 of the collection is Japanese

FontFace Match(const char* pattern, const char* fallback) {
    std::error_code ec;
    // The file the project's set-up installs is taken as it is: asking fontconfig costs a process
    // start and a cache load, tens of milliseconds before the first frame.
    if (std::filesystem::exists(fallback, ec)) return {fallback, kSimplifiedChineseFace};
    std::string answer;
    // The single quotes pass the braces of the format and the spaces of the pattern through the
    // shell unchanged.
    std::string command = std::string("fc-match -f '%{file}:%{index}' '") + pattern + "' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) answer += buffer;
        pclose(pipe);
    }
    // If the command could not be started the answer is empty, which parses to an empty face and
    // falls through to the error below.
    FontFace face = FontLocator::ParseMatch(answer);
    // fc-match always answers with something; only a CJK collection will do for the Chinese texts.
    if (!face.file.empty() && face.file.find("CJK") != std::string::npos && std::filesystem::exists(face.file, ec))
        return face;
    Log::Error("render", "no font for {} (fontconfig has none, {} is missing)", pattern, fallback);
    // Still names the missing file, so the caller gets a path that cannot be opened rather than an
    // empty one.
    return {fallback, kSimplifiedChineseFace};
}

}  // namespace

// Splits at the last colon, so a path may contain colons itself: "/a/b.ttc:2" gives the file
// /a/b.ttc and index 2.
FontFace FontLocator::ParseMatch(const std::string& answer) {
    std::string line = answer.substr(0, answer.find('\n'));
    std::size_t colon = line.rfind(':');
    if (colon == std::string::npos || colon == 0) return {};
    FontFace face{line.substr(0, colon), 0};
    const char* first = line.data() + colon + 1;
    const char* last = line.data() + line.size();
    auto [end, ec] = std::from_chars(first, last, face.index);
    // Everything after the colon must be a number; "b.ttc:" and "b.ttc:2x" both give an empty
    // face.
    if (ec != std::errc{} || end != last) return {};
    return face;
}

FontFace FontLocator::Own(const std::filesystem::path& generatedAssets, bool bold) {
    const char* name = bold ? "NotoSansCJKsc-Bold-Subset.otf" : "NotoSansCJKsc-Regular-Subset.otf";
    std::error_code ec;
    std::filesystem::path file = generatedAssets / "Fonts" / name;
    // Without the check for an empty folder, the path would be looked up relative to the working
    // directory.
    if (generatedAssets.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
    return {file.string(), 0};
}

FontFace FontLocator::System(bool bold) {
    return bold ? Match("Noto Sans CJK SC:bold", kFallbackBold) : Match("Noto Sans CJK SC", kFallbackRegular);
}

FontFace FontLocator::Regular(const std::filesystem::path& generatedAssets) {
    FontFace own = Own(generatedAssets, false);
    // System is called only when needed, since it may start a process.
    return own.file.empty() ? System(false) : own;
}

FontFace FontLocator::Bold(const std::filesystem::path& generatedAssets) {
    FontFace own = Own(generatedAssets, true);
    return own.file.empty() ? System(true) : own;
}

}  // namespace torvane
