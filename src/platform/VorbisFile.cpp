#include "platform/VorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torvane {
namespace {

constexpr float kScale = 32767.0f;

std::int16_t ToInt16(float sample) {
    return static_cast<std::int16_t>(std::lrint(std::clamp(sample * kScale, -32768.0f, 32767.0f)));
}

// One channel's samples into every `stride`th slot of `out`.
void Convert(const float* in, std::int64_t count, std::int16_t* out, int stride) {
    std::int64_t i = 0;
#if defined(__SSE2__)
    if (stride == 1) {
        // Eight at a time: the conversion rounds in the default mode, which is lrint's.
        const __m128 scale = _mm_set1_ps(kScale), lowest = _mm_set1_ps(-32768.0f), highest = _mm_set1_ps(32767.0f);
        auto convert = [&](std::int64_t at) {
            __m128 scaled = _mm_mul_ps(_mm_loadu_ps(in + at), scale);
            return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(scaled, lowest), highest));
        };
        for (; i + 8 <= count; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(convert(i), convert(i + 4)));
    }
#endif
    for (; i < count; ++i) out[i * stride] = ToInt16(in[i]);
}

std::string Reason(int code) {
    switch (code) {
        case OV_EREAD: return "the file could not be read";
        case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
        case OV_EVERSION: return "an unknown Vorbis version";
        case OV_EBADHEADER: return "a broken Vorbis header";
        default: return "not decodable as Ogg Vorbis (" + std::to_string(code) + ")";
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
VorbisFile::~VorbisFile() = default;

std::unique_ptr<VorbisFile> VorbisFile::Open(const std::filesystem::path& path, std::string& error) {
    auto file = std::make_unique<File>();
    if (int code = ov_fopen(path.c_str(), &file->vorbis); code != 0) {
        error = Reason(code);
        return nullptr;
    }
    file->open = true;
    const vorbis_info* info = ov_info(&file->vorbis, -1);
    std::unique_ptr<VorbisFile> opened(new VorbisFile(std::move(file)));
    if (!info) {
        error = "no Vorbis stream";
        return nullptr;
    }
    opened->sampleRate_ = static_cast<int>(info->rate);
    opened->channels_ = info->channels;
    ogg_int64_t total = ov_pcm_total(&opened->file_->vorbis, -1);
    opened->frames_ = total > 0 ? total : 0;
    return opened;
}

std::int64_t VorbisFile::Read(std::int16_t* out, std::int64_t count) {
    std::int64_t done = 0;
    while (done < count) {
        float** pcm = nullptr;
        int section = 0;
        int want = static_cast<int>(std::min<std::int64_t>(count - done, 4096));
        long got = ov_read_float(&file_->vorbis, &pcm, want, &section);
        if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (got < 0) return -1;
        if (got == 0) break;
        const vorbis_info* info = ov_info(&file_->vorbis, section);
        if (!info || info->channels != channels_) return -1;
        for (int c = 0; c < channels_; ++c) Convert(pcm[c], got, out + done * channels_ + c, channels_);
        done += got;
    }
    return done;
}

bool VorbisFile::Seek(std::int64_t frame) {
    return ov_pcm_seek(&file_->vorbis, frame) == 0;
}

}  // namespace torvane
