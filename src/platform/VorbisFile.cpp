/*
 * Opens an Ogg Vorbis file through libvorbisfile and hands out its sound as interleaved 16-bit
 * samples. Open fixes the channel count that Read then holds every later section to. Read and Seek
 * share the decoder's position, so each Read goes on where the last call left it.
 */
#include "platform/VorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "platform/Int16Samples.h"

namespace torvane {
namespace {

std::string Reason(int code) {
    switch (code) {
        case OV_EREAD:
            return "the file could not be read";
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis file";
        case OV_EVERSION:
            return "an unknown Vorbis version";
        case OV_EBADHEADER:
            return "a broken Vorbis header";
        default:
            return "not decodable as Ogg Vorbis (" + std::to_string(code) + ")";
    }
}

}  // namespace

struct VorbisFile::File {
    OggVorbis_File vorbis{};
    bool open = false;  // a failed open has cleared up after itself
    ~File() {
        if (open) ov_clear(&vorbis);
    }
};

VorbisFile::VorbisFile(std::unique_ptr<File> file) : file_(std::move(file)) {}
// Defined here because destroying the unique_ptr needs File's full definition.
VorbisFile::~VorbisFile() = default;

std::unique_ptr<VorbisFile> VorbisFile::Open(const std::filesystem::path& path, std::string& error) {
    auto file = std::make_unique<File>();
    if (int code = ov_fopen(path.c_str(), &file->vorbis); code != 0) {
        error = Reason(code);
        return nullptr;
    }
    file->open = true;
    const vorbis_info* info = ov_info(&file->vorbis, -1);
    // `info` stays valid across the move, since only the pointer changes hands and the decoder
    // state keeps its heap address.
    std::unique_ptr<VorbisFile> opened(new VorbisFile(std::move(file)));
    if (!info) {
        error = "no Vorbis stream";
        return nullptr;
    }
    opened->sampleRate_ = static_cast<int>(info->rate);
    opened->channels_ = info->channels;
    ogg_int64_t total = ov_pcm_total(&opened->file_->vorbis, -1);
    // ov_pcm_total gives a negative code when the stream cannot be seeked; the length then reads
    // as 0.
    opened->frames_ = total > 0 ? total : 0;
    return opened;
}

std::int64_t VorbisFile::Read(std::int16_t* out, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        float** pcm = nullptr;
        int section = 0;
        // A call may return fewer frames than asked, so the loop goes on until `count` is met or
        // the stream ends.
        int want = static_cast<int>(std::min<std::int64_t>(count - done, 4096));
        long got = ov_read_float(&file_->vorbis, &pcm, want, &section);
        if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (got < 0) return -1;
        if (got == 0) break;
        const vorbis_info* info = ov_info(&file_->vorbis, section);
        // Checked before writing, because `out` is laid out for channels_ samples a frame and
        // `pcm` holds one array per channel of this section.
        if (!info || info->channels != channels_) return -1;
        // Each channel is written with a stride of channels_: in stereo with 100 frames done,
        // channel 1 starts at sample 201 and fills every second one.
        for (int c = 0; c < channels_; ++c)
            FloatsToInt16(pcm[c], static_cast<std::size_t>(got), 32767.0f, out + done * channels_ + c,
                          static_cast<std::size_t>(channels_));
        done += got;
    }
    return done;
}

bool VorbisFile::Seek(std::int64_t frame) {
    return ov_pcm_seek(&file_->vorbis, frame) == 0;
}

}  // namespace torvane
