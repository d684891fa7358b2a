// Our WebM reader on small files built here element by element, each showing one fault a cut or
// crafted file can have, and on the game's own intro clip.
#include "platform/EbmlBuilder.h"
#include "platform/webm/WebmReader.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using namespace test::ebml;

// Ids are written whole, with their length marker, as they stand in the file: the leading 1 bit of
// 0x1A makes this one four bytes long.
const Bytes kHeader = El(0x1A45DFA3, Uint(0x42F7, 1) + Text(0x4282, "webm"));
// The time code scale is in nanoseconds, so 1000000 makes one step of a time code a millisecond.
const Bytes kInfo = El(0x1549A966, Uint(0x2AD7B1, 1000000));
// One video track with number 1. A picture of 33333333 ns is 30 a second.
const Bytes kTracks =
    El(0x1654AE6B, El(0xAE, Uint(0xD7, 1) + Uint(0x83, 1) + Text(0x86, "V_VP9") + Uint(0x23E383, 33333333) +
                                El(0xE0, Uint(0xB0, 540) + Uint(0xBA, 960))));
// A block's time is relative to its cluster's time code: 10 + 5 puts this one at 15 ms. Flag 0x80
// marks a keyframe.
const Bytes kCluster = El(0x1F43B675, Uint(0xE7, 10) + Block(0xA3, 5, 0x80, "abc"));
// The reader has to step over this element by its size. One that searched the bytes for known ids
// would stop at 0xA3 and take what follows for a block.
const Bytes kUnknownId = El(0x4321, Bytes{0xA3, 0x85, 0, 0, 0, 0});  // a block's bytes, hidden inside

// The segment made here states its size, so a file cut anywhere inside it can be told from a whole
// one. Cases that need a segment of unknown size use Open instead.
Bytes File(const Bytes& segment) {
    return kHeader + El(0x18538067, segment);
}
// Objects at namespace scope are initialised in the order they stand in the file, so this has to
// follow the parts it is built from.
const Bytes kGood = File(kInfo + kTracks + kCluster);

struct BadCase {
    const char* name;
    Bytes bytes;
    // Keeps a case honest: a file refused for some fault other than the intended one fails the
    // test.
    const char* reason;  // a piece of the error text
};

// In sizePastEnd the size byte 0x90 is the marker 0x80 plus 16. Only 0xD7 follows it inside the
// track list, so the entry runs 16 - 1 = 15 bytes past its parent, although the file itself goes
// on with a cluster.
TEST(WebmReaderTest, FaultyFilesAreRefusedWithTheirReason) {
    // The second entry says 16 bytes; its track list ends one byte later.
    const Bytes sizePastEnd =
        File(kInfo + El(0x1654AE6B, El(0xAE, Uint(0xD7, 1)) + Bytes{0xAE, 0x90, 0xD7}) + kCluster);
    // Each file is sound up to its one fault, so that the reader gets as far as the check meant.
    // The block {0x81, 0} has track number 1 and one of the two bytes of its time; flags 0x82 add
    // a lacing bit to the keyframe bit; 1ull << 62 milliseconds fit 64 bits as a count but not
    // once multiplied into nanoseconds; and an EBML integer has at most eight bytes, so nine are
    // no number.
    const BadCase cases[] = {
        {"nothing", {}, "element id at offset 0"},
        {"noise", Bytes(64, 0x5a), "at offset 0"},
        {"no EBML header", El(0x4321, Bytes(8, 0)), "no EBML header"},
        {"another document type", El(0x1A45DFA3, Text(0x4282, "mkv3")) + El(0x18538067, kTracks), "\"mkv3\""},
        {"a newer EBML", El(0x1A45DFA3, Uint(0x42F7, 2) + Text(0x4282, "webm")), "EBML version 2"},
        {"no segment", kHeader, "no segment"},
        {"cut in the middle of a block", Bytes(kGood.begin(), kGood.end() - 2), "runs 2 bytes past"},
        {"cut in an element's header", File(kInfo + kTracks + Bytes{0x1F, 0x43}), "cut or bad element id"},
        {"a size past its parent's end", sizePastEnd, "runs 15 bytes past"},
        {"an id with no marker", File(kInfo + kTracks + Bytes{0x00, 0x80}), "bad element id"},
        {"no track list", File(kInfo + kCluster), "no track list"},
        {"an empty track list", File(kInfo + El(0x1654AE6B, {}) + kCluster), "no tracks"},
        {"a track with no number", File(El(0x1654AE6B, El(0xAE, Uint(0x83, 1)))), "no number"},
        {"a zero-size block", File(kTracks + El(0x1F43B675, Uint(0xE7, 0) + El(0xA3, {}))),
         "cut track number"},
        {"a block of a header only", File(kTracks + El(0x1F43B675, Uint(0xE7, 0) + El(0xA3, {0x81, 0}))),
         "cut block header"},
        {"a laced block", File(kTracks + El(0x1F43B675, Uint(0xE7, 0) + Block(0xA3, 0, 0x82, "ab"))),
         "laced"},
        {"a block before its time code", File(kTracks + El(0x1F43B675, Block(0xA3, 0, 0x80, "ab"))),
         "time code"},
        {"a group without a block", File(kTracks + El(0x1F43B675, Uint(0xE7, 0) + El(0xA0, Uint(0x75A2, 1)))),
         "no block"},
        {"a time code scale of zero", File(El(0x1549A966, Uint(0x2AD7B1, 0)) + kTracks), "scale of zero"},
        {"a time past any clock",
         File(El(0x1549A966, Uint(0x2AD7B1, 1000000)) + kTracks +
              El(0x1F43B675, Uint(0xE7, 1ull << 62) + Block(0xA3, 0, 0x80, "a"))),
         "out of range"},
        {"a time code scale past any clock", File(El(0x1549A966, Uint(0x2AD7B1, ~0ull)) + kTracks),
         "out of range"},
        {"a number of nine bytes", File(El(0x1549A966, El(0x2AD7B1, Bytes(9, 1))) + kTracks), "no number"},
        {"a track list of unknown size", File(kInfo + Open(0x1654AE6B, {})), "unknown size"},
    };
    for (const BadCase& c : cases) {
        // A fresh string for each case, so that no text left by the case before can match.
        std::string error;
        EXPECT_FALSE(ReadWebm(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// A cut between two elements is refused too: the segment's stated size then runs past the end. A
// cut right after the header leaves no segment at all.
TEST(WebmReaderTest, EveryCutOfAFileIsRefused) {
    // Length 0 is the empty file; the whole length is left out, as that file is good.
    for (std::size_t length = 0; length < kGood.size(); ++length) {
        std::string error;
        EXPECT_FALSE(
            ReadWebm(Bytes(kGood.begin(), kGood.begin() + static_cast<std::ptrdiff_t>(length)), error))
            << "cut at " << length;
        EXPECT_FALSE(error.empty()) << "cut at " << length;
    }
}

// Each byte of a small file set to each of a few values: whatever the reader makes of it, it answers,
// and a refusal says why (run under the sanitizers, this also shows no read strays out of the file).
TEST(WebmReaderTest, AnyByteChangedGivesAFileOrAReason) {
    int refused = 0;
    for (std::size_t at = 0; at < kGood.size(); ++at)
        for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            // One byte differs from the good file at a time, since each try starts from a new
            // copy. Where the byte already had this value the file is unchanged and is read as
            // before.
            Bytes bytes = kGood;
            bytes[at] = value;
            std::string error;
            auto file = ReadWebm(bytes, error);
            // An accepted file is no failure: a changed byte of the frame's data, for one, leaves
            // the structure as it was.
            if (file) continue;
            EXPECT_FALSE(error.empty()) << "byte " << at << " set to " << int{value};
            ++refused;
        }
    // Guards against a reader that accepts everything, with which the check in the loop would
    // never run.
    EXPECT_GT(refused, 0);
}

struct GoodCase {
    const char* name;
    Bytes bytes;
    std::vector<std::int64_t> timesMs;  // of the blocks, in file order
};

TEST(WebmReaderTest, BlocksAreFoundWhereverTheFileAllowsThem) {
    // The relative time is signed: 40 - 2 gives 38 ms. Flag 0x00 leaves the keyframe bit off.
    const Bytes second = Uint(0xE7, 40) + Block(0xA3, -2, 0x00, "de");
    // The first block is the keyframe "abc" at 15 ms in every case, which the checks below rely
    // on. A cluster of unknown size ends where an element begins that cannot be inside it, here
    // the next cluster or the cues; the block "no" within the cues must not be listed. Without a
    // scale the default of 1000000 ns applies.
    const GoodCase cases[] = {
        {"a plain file", kGood, {15}},
        {"unknown ids and zero-size elements skipped",
         File(kUnknownId + El(0xEC, {}) + kInfo + kTracks +
              El(0x1F43B675, kUnknownId + Uint(0xE7, 10) + El(0xEC, {}) + Block(0xA3, 5, 0x80, "abc"))),
         {15}},
        {"clusters of unknown size",
         File(kInfo + kTracks + Open(0x1F43B675, Uint(0xE7, 10) + Block(0xA3, 5, 0x80, "abc")) +
              Open(0x1F43B675, second)),
         {15, 38}},
        {"a segment of unknown size",
         kHeader + Open(0x18538067, kInfo + kTracks + kCluster + El(0x1F43B675, second)),
         {15, 38}},
        {"a cluster of unknown size ended by the cues",
         File(kInfo + kTracks + Open(0x1F43B675, Uint(0xE7, 10) + Block(0xA3, 5, 0x80, "abc")) +
              El(0x1C53BB6B, Block(0xA3, 0, 0, "no"))),
         {15}},
        {"no time code scale: milliseconds", File(kTracks + kCluster), {15}},
    };
    for (const GoodCase& c : cases) {
        std::string error;
        auto file = ReadWebm(c.bytes, error);
        ASSERT_TRUE(file) << c.name << ": " << error;
        ASSERT_EQ(file->tracks.size(), 1u) << c.name;
        std::vector<std::int64_t> times;
        for (const WebmBlock& block : file->blocks) times.push_back(block.timeNs / 1000000);
        EXPECT_EQ(times, c.timesMs) << c.name;
        const WebmBlock& first = file->blocks.front();
        auto frame = file->Frame(first);
        // Only the payload may come back, without the track number, time and flags before it.
        EXPECT_EQ(std::string(frame.begin(), frame.end()), "abc") << c.name;
        EXPECT_TRUE(first.keyframe) << c.name;
    }
}

TEST(WebmReaderTest, ABlockGroupCarriesItsDiscardPadding) {
    // Discard padding is a signed big-endian number: 0x00CDFE60 is 13500000. The leading zero byte
    // is needed, as 0xCD has its top bit set and would make the three bytes negative.
    const Bytes group = El(0xA0, Block(0xA1, 3, 0, "xy") + El(0x75A2, {0x00, 0xCD, 0xFE, 0x60}));
    // 0xFF38 in two bytes is -200, so the sign has to be extended from the element's own length.
    // The 0xFB element is a reference to another block.
    const Bytes negative = El(0xA0, Block(0xA1, 4, 0, "z") + El(0x75A2, {0xFF, 0x38}) + Uint(0xFB, 1));
    std::string error;
    auto file = ReadWebm(File(kTracks + El(0x1F43B675, Uint(0xE7, 0) + group + negative)), error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->blocks.size(), 2u);
    EXPECT_EQ(file->blocks[0].discardPaddingNs, 13500000);
    EXPECT_EQ(file->blocks[0].timeNs, 3000000);
    EXPECT_TRUE(file->blocks[0].keyframe);  // no reference block
    EXPECT_EQ(file->blocks[1].discardPaddingNs, -200);
    // Both blocks have flags of 0; within a group it is the reference block that decides.
    EXPECT_FALSE(file->blocks[1].keyframe);
    auto frame = file->Frame(file->blocks[0]);
    EXPECT_EQ(std::string(frame.begin(), frame.end()), "xy");
}

TEST(WebmReaderTest, TheIntroClipIsIndexedWhole) {
    std::string error;
    auto file =
        LoadWebm(std::filesystem::path(TORVANE_SOURCE_DIR) / "assets" / "Video" / "Intro.webm", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->timecodeScaleNs, 1000000u);
    const WebmTrack* video = file->FindTrack(WebmTrack::kVideo, "V_VP9");
    const WebmTrack* audio = file->FindTrack(WebmTrack::kAudio, "A_OPUS");
    ASSERT_TRUE(video && audio);
    EXPECT_EQ(video->width, 540);
    EXPECT_EQ(video->height, 960);
    EXPECT_EQ(video->defaultDurationNs, 33333333u);
    EXPECT_EQ(audio->channels, 1);
    EXPECT_EQ(audio->samplingFrequency, 48000.0);
    // 6500000 ns at 48000 samples a second are 312 samples, the pre-skip dropped from the start of
    // the sound.
    EXPECT_EQ(audio->codecDelayNs, 6500000u);
    EXPECT_EQ(audio->seekPreRollNs, 80000000u);
    EXPECT_EQ(audio->codecPrivate.size(), 19u);
    int pictures = 0, packets = 0;
    // Whatever is not the video track's counts as a sound packet, so a block of a third track
    // would show up in the second number.
    for (const WebmBlock& block : file->blocks) (block.track == video->number ? pictures : packets) += 1;
    // 72 pictures at 30 a second last 2.4 s, as do 121 packets of 20 ms less the 6.5 ms of delay
    // and 13.5 ms of padding.
    EXPECT_EQ(pictures, 72);
    EXPECT_EQ(packets, 121);
    EXPECT_TRUE(file->blocks.front().keyframe);
    EXPECT_EQ(file->blocks.back().track, audio->number);
    EXPECT_EQ(file->blocks.back().discardPaddingNs, 13500000);
    // The kind alone is not enough for a match: the clip has a video track, but with another
    // codec.
    EXPECT_EQ(file->FindTrack(WebmTrack::kVideo, "V_VP8"), nullptr);
}

}  // namespace
}  // namespace torvane
