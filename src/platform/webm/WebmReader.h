// A WebM (Matroska) file read whole into memory and indexed: its tracks as the header describes them
// and its blocks in file order, each pointing at its frame's bytes. Only what playing a clip needs is
// kept; unknown elements are skipped. Clusters and the segment may be of unknown size (as a live
// stream writes them). Laced blocks are refused. Any fault (a cut file, a size past its parent, a
// missing track list) gives the reason and the offset where it was found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

struct WebmTrack {
    enum Type : std::uint64_t { kVideo = 1, kAudio = 2 };

    std::uint64_t number = 0;
    std::uint64_t type = 0;
    std::string codec;                       // e.g. "V_VP9", "A_OPUS"
    std::vector<std::uint8_t> codecPrivate;  // for Opus: its OpusHead
    std::uint64_t defaultDurationNs = 0;     // of one frame; 0 when the file does not say
    std::uint64_t codecDelayNs = 0;
    std::uint64_t seekPreRollNs = 0;
    int width = 0, height = 0;     // video
    int channels = 0;              // audio
    double samplingFrequency = 0;  // audio
};

struct WebmBlock {
    std::uint64_t track = 0;
    std::int64_t timeNs = 0;            // from the segment's start
    std::int64_t discardPaddingNs = 0;  // of sound to drop at the block's end
    bool keyframe = false;
    std::size_t offset = 0, size = 0;  // of the frame's bytes in the file
};

struct WebmFile {
    std::vector<std::uint8_t> bytes;
    std::uint64_t timecodeScaleNs = 1000000;
    std::vector<WebmTrack> tracks;
    std::vector<WebmBlock> blocks;

    // The first track of `type` with codec `codec`; nullptr when there is none.
    const WebmTrack* FindTrack(std::uint64_t type, std::string_view codec) const;
    std::span<const std::uint8_t> Frame(const WebmBlock& block) const {
        return std::span<const std::uint8_t>(bytes).subspan(block.offset, block.size);
    }
};

// nullopt, with the reason in `error`, when `bytes` is not a WebM file this reader can index.
std::optional<WebmFile> ReadWebm(std::vector<std::uint8_t> bytes, std::string& error);
// The same for a file on disk (a file that cannot be read gives its reason too).
std::optional<WebmFile> LoadWebm(const std::filesystem::path& file, std::string& error);

}  // namespace torvane
