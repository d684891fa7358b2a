/*
 * Walks the element tree of a WebM file held in memory and records its tracks and the position and
 * time of each frame, without copying frame data. An Indexer goes down from the EBML header to the
 * segment, then to the track list and the clusters, and stops at the first fault. Its methods
 * return false once the error string has been set, and callers pass that straight up. Sized
 * elements share one child loop; the segment and its clusters have loops of their own because
 * their size may be unknown.
 */
#include "platform/webm/WebmReader.h"

#include "platform/webm/EbmlReader.h"

#include <fmt/format.h>

#include <climits>
#include <fstream>
#include <iterator>

namespace torvane {
namespace {

// The element ids this reader looks at, from the Matroska element table.
enum Id : std::uint32_t {
    // Ids keep their length-marking bits, so 0xAE is a whole one-byte id and 0x4282 a whole
    // two-byte one.
    kEbml = 0x1A45DFA3,
    kDocType = 0x4282,
    kEbmlReadVersion = 0x42F7,
    kSegment = 0x18538067,
    kSeekHead = 0x114D9B74,
    kInfo = 0x1549A966,
    kTimecodeScale = 0x2AD7B1,
    kTracks = 0x1654AE6B,
    kTrackEntry = 0xAE,
    kTrackNumber = 0xD7,
    kTrackType = 0x83,
    kCodecId = 0x86,
    kCodecPrivate = 0x63A2,
    kDefaultDuration = 0x23E383,
    kCodecDelay = 0x56AA,
    kSeekPreRoll = 0x56BB,
    kVideo = 0xE0,
    kPixelWidth = 0xB0,
    kPixelHeight = 0xBA,
    kAudio = 0xE1,
    kSamplingFrequency = 0xB5,
    kChannels = 0x9F,
    kCluster = 0x1F43B675,
    kTimecode = 0xE7,
    kSimpleBlock = 0xA3,
    kBlockGroup = 0xA0,
    kBlock = 0xA1,
    kReferenceBlock = 0xFB,
    kDiscardPadding = 0x75A2,
    kCues = 0x1C53BB6B,
    kTags = 0x1254C367,
    kChapters = 0x1043A770,
    kAttachments = 0x1941A469,
};

// Elements that sit directly in the segment: one of them ends a cluster of unknown size.
bool IsSegmentChild(std::uint32_t id) {
    // A cluster is in the list too, since one of unknown size may be followed directly by the
    // next. An id not listed is taken as still inside the cluster and gets skipped there.
    switch (id) {
        case kSeekHead:
        case kInfo:
        case kTracks:
        case kCluster:
        case kCues:
        case kTags:
        case kChapters:
        case kAttachments:
            return true;
        default:
            return false;
    }
}

// Fills a WebmFile that the caller owns. It keeps references to the file and the error string and
// a view of the file's bytes, so all of them must outlive it and the byte vector must not be
// changed or moved while it runs.
class Indexer {
  public:
    Indexer(WebmFile& file, std::string& error) : file_(file), bytes_(file.bytes), error_(error) {}

    bool Run() {
        EbmlReader top(bytes_, 0, bytes_.size());
        auto header = top.Peek(error_);
        if (!header) return false;
        if (header->id != kEbml) return Fail("it starts with no EBML header", header->offset);
        if (!Header(*header)) return false;
        // Peek leaves the reader where it is, so each element has to be skipped explicitly or the
        // loop would see it again.
        top.Skip(*header);
        while (!top.AtEnd()) {
            auto element = top.Peek(error_);
            if (!element) return false;
            // Only the first segment is indexed; whatever follows it is not looked at.
            if (element->id == kSegment) return Segment(*element);
            // Without a size there is no telling where the next element starts.
            if (element->unknownSize) return Fail("an element of unknown size", element->offset);
            top.Skip(*element);
        }
        return Fail("no segment", bytes_.size());
    }

  private:
    // Returns false so that a check can report and leave in one statement.
    bool Fail(std::string_view what, std::size_t offset) {
        error_ = fmt::format("{} at offset {}", what, offset);
        return false;
    }

    // The children of a sized element; an unknown size inside one is refused.
    template <typename Visit>
    bool Children(const EbmlElement& parent, Visit visit) {
        if (parent.unknownSize) return Fail("an element of unknown size", parent.offset);
        EbmlReader reader(bytes_, parent.data, parent.End());
        while (!reader.AtEnd()) {
            auto child = reader.Peek(error_);
            if (!child) return false;
            if (child->unknownSize) return Fail("an element of unknown size", child->offset);
            // The visitor runs while the reader still stands on the child, so it can read the
            // value through it. When it returns false it must have set the error already; ids it
            // does not care about should return true.
            if (!visit(reader, *child)) return false;
            reader.Skip(*child);
        }
        return true;
    }

    bool Header(const EbmlElement& header) {
        std::string docType;
        // A header that leaves the version out counts as version 1, while one without a document
        // type is refused below.
        std::uint64_t readVersion = 1;
        bool ok = Children(header, [&](EbmlReader& r, const EbmlElement& e) {
            if (e.id == kDocType) docType = r.Text(e);
            if (e.id == kEbmlReadVersion) {
                auto v = r.Unsigned(e, error_);
                if (!v) return false;
                readVersion = *v;
            }
            return true;
        });
        if (!ok) return false;
        if (docType != "webm" && docType != "matroska")
            return Fail(fmt::format("a document of type \"{}\"", docType), header.offset);
        if (readVersion > 1) return Fail(fmt::format("EBML version {}", readVersion), header.offset);
        return true;
    }

    bool Segment(const EbmlElement& segment) {
        EbmlReader reader(bytes_, segment.data, segment.End());
        bool tracks = false;
        while (!reader.AtEnd()) {
            auto element = reader.Peek(error_);
            if (!element) return false;
            bool ok = true;
            if (element->id == kCluster) {
                // Cluster moves this reader on by itself, which is why only the other branch
                // skips.
                ok = Cluster(reader, *element);
            } else {
                if (element->id == kInfo) ok = Info(*element);
                // Noted as seen only when the list was read without fault. It may come after
                // clusters, so its presence is checked once the whole segment has been walked.
                if (element->id == kTracks) ok = tracks = Tracks(*element);
                // Testing `ok` first keeps an error from Info or Tracks from being overwritten by
                // this one.
                if (ok && element->unknownSize) return Fail("an element of unknown size", element->offset);
                reader.Skip(*element);
            }
            if (!ok) return false;
        }
        if (!tracks) return Fail("no track list", segment.offset);
        if (file_.tracks.empty()) return Fail("a track list with no tracks", segment.offset);
        return true;
    }

    bool Info(const EbmlElement& info) {
        return Children(info, [&](EbmlReader& r, const EbmlElement& e) {
            if (e.id != kTimecodeScale) return true;
            auto scale = r.Unsigned(e, error_);
            if (!scale) return false;
            if (*scale == 0) return Fail("a time code scale of zero", e.offset);
            // Block casts the scale to a signed number, which this limit keeps positive.
            if (*scale > INT64_MAX) return Fail("a time code scale out of range", e.offset);
            // Block times are worked out as blocks are indexed, so a scale applies to the clusters
            // after it. Until one is read, a tick is the default 1000000 ns, or one millisecond.
            file_.timecodeScaleNs = *scale;
            return true;
        });
    }

    bool Tracks(const EbmlElement& tracks) {
        return Children(tracks, [&](EbmlReader&, const EbmlElement& e) {
            if (e.id != kTrackEntry) return true;
            WebmTrack track;
            if (!Track(e, track)) return false;
            // Zero is the value a track starts with, so it also shows that the entry had no number
            // element.
            if (track.number == 0) return Fail("a track with no number", e.offset);
            file_.tracks.push_back(std::move(track));
            return true;
        });
    }

    // A number into `out` that must fit `limit`.
    template <typename T>
    bool Number(EbmlReader& r, const EbmlElement& e, T& out, std::uint64_t limit) {
        auto v = r.Unsigned(e, error_);
        if (!v) return false;
        // The limit must be one that T can hold, since the cast below would cut a larger value
        // silently. `out` keeps its old value on failure.
        if (*v > limit) return Fail(fmt::format("a value of {} in element {:#x}", *v, e.id), e.offset);
        out = static_cast<T>(*v);
        return true;
    }

    bool Track(const EbmlElement& entry, WebmTrack& track) {
        constexpr std::uint64_t kAny = UINT64_MAX;
        // Both limits are inclusive (65536 pixels, 255 channels) and fit the int fields they
        // guard.
        constexpr std::uint64_t kPixels = 1 << 16, kChannelLimit = 255;
        return Children(entry, [&](EbmlReader& r, const EbmlElement& e) {
            switch (e.id) {
                case kTrackNumber:
                    return Number(r, e, track.number, kAny);
                case kTrackType:
                    return Number(r, e, track.type, kAny);
                case kCodecId:
                    track.codec = r.Text(e);
                    return true;
                case kCodecPrivate:
                    // Copied rather than viewed, so a track's private data does not depend on the
                    // file's bytes.
                    track.codecPrivate.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(e.data),
                                              bytes_.begin() + static_cast<std::ptrdiff_t>(e.End()));
                    return true;
                case kDefaultDuration:
                    return Number(r, e, track.defaultDurationNs, kAny);
                case kCodecDelay:
                    return Number(r, e, track.codecDelayNs, kAny);
                case kSeekPreRoll:
                    return Number(r, e, track.seekPreRollNs, kAny);
                case kVideo:
                    // The nested element is walked by the same child loop, and its values land in
                    // the same track.
                    return Children(e, [&](EbmlReader& v, const EbmlElement& c) {
                        if (c.id == kPixelWidth) return Number(v, c, track.width, kPixels);
                        if (c.id == kPixelHeight) return Number(v, c, track.height, kPixels);
                        return true;
                    });
                case kAudio:
                    return Children(e, [&](EbmlReader& a, const EbmlElement& c) {
                        if (c.id == kChannels) return Number(a, c, track.channels, kChannelLimit);
                        if (c.id != kSamplingFrequency) return true;
                        auto rate = a.Float(c, error_);
                        if (!rate) return false;
                        track.samplingFrequency = *rate;
                        return true;
                    });
                default:
                    return true;
            }
        });
    }

    // A cluster of known size is its own span; one of unknown size ends where the next element of the
    // segment starts (or with the segment).
    bool Cluster(EbmlReader& segment, const EbmlElement& cluster) {
        std::optional<std::uint64_t> timecode;
        // A cluster of known size is passed in one step here and read through `own`. For one of
        // unknown size the loop reads on from the segment's reader, which this call must leave at
        // the cluster's first child.
        segment.Skip(cluster);
        EbmlReader own(bytes_, cluster.data, cluster.End());
        EbmlReader& reader = cluster.unknownSize ? segment : own;
        while (!reader.AtEnd()) {
            auto e = reader.Peek(error_);
            if (!e) return false;
            // Returns without skipping, so that Segment's loop peeks at this element again and
            // handles it.
            if (cluster.unknownSize && IsSegmentChild(e->id)) return true;
            if (e->unknownSize) return Fail("an element of unknown size", e->offset);
            bool ok = true;
            if (e->id == kTimecode) {
                timecode = reader.Unsigned(*e, error_);
                ok = timecode.has_value();
            } else if (e->id == kSimpleBlock || e->id == kBlockGroup) {
                // Block times are stored relative to the cluster's, so a block cannot be placed
                // before that is known.
                if (!timecode) return Fail("a block before its cluster's time code", e->offset);
                // A simple block carries its keyframe mark in its own flags; a block in a group
                // gets it from its siblings.
                ok = e->id == kSimpleBlock ? Block(*e, *timecode, std::nullopt) : BlockGroup(*e, *timecode);
            }
            if (!ok) return false;
            reader.Skip(*e);
        }
        return true;
    }

    bool BlockGroup(const EbmlElement& group, std::uint64_t timecode) {
        std::optional<EbmlElement> block;
        std::int64_t padding = 0;
        bool referenced = false;
        bool ok = Children(group, [&](EbmlReader& r, const EbmlElement& e) {
            // Only remembered for now: the padding and the references may come after the block,
            // and it can be indexed only once all are known. If there are several blocks, the last
            // one counts.
            if (e.id == kBlock) block = e;
            if (e.id == kReferenceBlock) referenced = true;
            if (e.id == kDiscardPadding) {
                auto v = r.Signed(e, error_);
                if (!v) return false;
                padding = *v;
            }
            return true;
        });
        if (!ok) return false;
        if (!block) return Fail("a block group with no block", group.offset);
        // A block that refers to no other can be decoded by itself, which makes it a keyframe.
        return Block(*block, timecode, BlockExtras{padding, !referenced});
    }

    struct BlockExtras {
        std::int64_t discardPaddingNs;
        bool keyframe;
    };

    // The block's header: its track, its time code relative to the cluster's, and its flags.
    bool Block(const EbmlElement& e, std::uint64_t clusterTimecode, std::optional<BlockExtras> extras) {
        int length = 0;
        // `length` receives the number of bytes the track number takes, so the rest of the header
        // starts right behind it.
        auto track = EbmlReader::Varint(bytes_, e.data, e.End(), length);
        if (!track) return Fail("a block with a cut track number", e.offset);
        const std::size_t at = e.data + static_cast<std::size_t>(length);
        // Two bytes of relative time and one of flags must follow. A block that ends right there
        // is accepted and has a frame of size zero.
        if (e.End() - at < 3) return Fail("a cut block header", e.offset);
        // High byte first, and signed: 0xFF, 0xF6 is -10. In a cluster at 5000 with the default
        // scale, that makes 4990 ticks, or 4990000000 ns.
        auto relative = static_cast<std::int16_t>(bytes_[at] << 8 | bytes_[at + 1]);
        const std::uint8_t flags = bytes_[at + 2];
        // With both lacing bits clear, all the remaining bytes are one frame, which is what a
        // WebmBlock describes.
        if (flags & 0x06) return Fail("a laced block (lacing is not supported)", e.offset);
        WebmBlock block;
        block.track = *track;
        std::int64_t ticks = 0, ns = 0;
        // The range test comes first so that the cast cannot turn a huge time code negative. The
        // sum and the product are then each checked for overflow. A time below zero is accepted:
        // cluster 0 with relative -10 gives -10 ms.
        if (clusterTimecode > INT64_MAX ||
            __builtin_add_overflow(static_cast<std::int64_t>(clusterTimecode), std::int64_t{relative},
                                   &ticks) ||
            __builtin_mul_overflow(ticks, static_cast<std::int64_t>(file_.timecodeScaleNs), &ns))
            return Fail("a block time out of range", e.offset);
        block.timeNs = ns;
        // The 0x80 flag marks a keyframe in simple blocks only, so for a grouped block it is
        // ignored.
        block.keyframe = extras ? extras->keyframe : (flags & 0x80) != 0;
        block.discardPaddingNs = extras ? extras->discardPaddingNs : 0;
        // Counted from the start of the file, as WebmFile::Frame expects.
        block.offset = at + 3;
        block.size = e.End() - block.offset;
        file_.blocks.push_back(block);
        return true;
    }

    WebmFile& file_;
    std::span<const std::uint8_t> bytes_;
    std::string& error_;
};

}  // namespace

const WebmTrack* WebmFile::FindTrack(std::uint64_t type, std::string_view codec) const {
    // Both the type and the codec must match. The pointer leads into `tracks`, so it holds only
    // while that vector is left alone.
    for (const WebmTrack& track : tracks)
        if (track.type == type && track.codec == codec) return &track;
    return nullptr;
}

std::optional<WebmFile> ReadWebm(std::vector<std::uint8_t> bytes, std::string& error) {
    WebmFile file;
    // The bytes must be in their final place before indexing, as the Indexer takes its view of
    // them when constructed. Blocks store offsets rather than pointers, so the file can be moved
    // or copied afterwards.
    file.bytes = std::move(bytes);
    // A failed run may have added tracks and blocks already; they are dropped along with `file`.
    if (!Indexer(file, error).Run()) return std::nullopt;
    return file;
}

std::optional<WebmFile> LoadWebm(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return ReadWebm(std::move(bytes), error);
}

}  // namespace torvane
