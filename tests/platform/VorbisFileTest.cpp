// Ogg Vorbis read as the game reads it: the same samples libsndfile decodes (an independent reader),
// read on from any frame exactly as the whole clip, loud samples held at full scale, and a file that is
// not Vorbis refused with a reason.
#include "platform/VorbisFile.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <vector>

namespace torvane {
namespace {

// Decodes clips through VorbisFile into interleaved 16-bit samples and checks them against a
// second source: libsndfile's decoding for the shipped clips, a computed sine for the loud ones. A
// whole-clip read is matched with libsndfile first, and only then serves as the reference for the
// short reads that follow each seek. Files a test writes itself live in a temporary folder, so the
// source tree is only read.
const std::filesystem::path kAssets = std::filesystem::path(TORVANE_SOURCE_DIR) / "assets";

// Counts passed to and returned by Read are frames, while the vector holds frames times channels
// samples. The whole clip is asked for in one call, and a short read shrinks the result, so
// callers see it as a size mismatch. EXPECT_GT does not stop the function, hence the clamp: a
// negative count cast to size_t would become a huge size.
std::vector<std::int16_t> ReadAll(VorbisFile& file) {
    std::vector<std::int16_t> all(static_cast<std::size_t>(file.Frames() * file.Channels()));
    std::int64_t read = file.Read(all.data(), file.Frames());
    EXPECT_GT(read, 0);
    all.resize(static_cast<std::size_t>(std::max<std::int64_t>(read, 0) * file.Channels()));
    return all;
}

std::vector<std::int16_t> ReadBySndfile(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(sound, nullptr) << path;
    if (!sound) return {};
    std::vector<std::int16_t> all(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t read = sf_readf_short(sound, all.data(), info.frames);
    all.resize(static_cast<std::size_t>(read * info.channels));
    sf_close(sound);
    return all;
}

TEST(VorbisFileTest, ReadsTheSamplesLibsndfileReadsAndReadsOnExactlyFromAnyFrame) {
    for (const char* clip : {"Sound/Card.ogg", "Sound/GetCoin.ogg", "Sound/Bgm1.ogg"}) {
        SCOPED_TRACE(clip);
        std::string error;
        auto file = VorbisFile::Open(kAssets / clip, error);
        ASSERT_TRUE(file) << error;
        std::vector<std::int16_t> whole = ReadAll(*file);
        EXPECT_EQ(whole, ReadBySndfile(kAssets / clip));
        const std::int64_t frames = static_cast<std::int64_t>(whole.size()) / file->Channels();
        // The first seek goes back from the end of the clip, where ReadAll left the file. Starting
        // at the last frame leaves one frame, so a request for 300 must return 1. Clips need at
        // least 1000 frames, or the expected count turns negative.
        for (std::int64_t from : {std::int64_t{0}, std::int64_t{1}, std::int64_t{1000}, frames / 2, frames - 1}) {
            ASSERT_TRUE(file->Seek(from)) << from;
            std::vector<std::int16_t> part(static_cast<std::size_t>(300 * file->Channels()));
            std::int64_t read = file->Read(part.data(), 300);
            ASSERT_EQ(read, std::min<std::int64_t>(300, frames - from)) << from;
            for (std::int64_t i = 0; i < read * file->Channels(); ++i)
                ASSERT_EQ(part[i], whole[from * file->Channels() + i]) << "from " << from << ", sample " << i;
        }
    }
}

TEST(VorbisFileTest, SamplesPastFullScaleAreHeldThereInsteadOfWrappingAround) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        test::TempFolder folder;
        const auto path = folder.Path() / "loud.ogg";
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = channels;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
        // A sine at twice full scale on every channel: half of it lies past the 16-bit range.
        const std::size_t frames = 44100;
        std::vector<float> loud(frames * static_cast<std::size_t>(channels));
        // Dividing by the channel count gives the frame number, so all channels carry the same
        // wave: in stereo, samples 6 and 7 both belong to frame 3.
        for (std::size_t i = 0; i < loud.size(); ++i)
            loud[i] = 2.0f * std::sin(static_cast<float>(i / static_cast<std::size_t>(channels)) * 0.05f);
        sf_writef_float(out, loud.data(), static_cast<sf_count_t>(frames));
        // Closing finishes the Ogg stream on disk, so it has to come before the file is opened for
        // reading.
        sf_close(out);

        std::string error;
        auto file = VorbisFile::Open(path, error);
        ASSERT_TRUE(file) << error;
        std::vector<std::int16_t> samples = ReadAll(*file);
        ASSERT_EQ(samples.size(), loud.size());
        int atTop = 0, atBottom = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Vorbis is lossy, so a sample near 1.0 may decode to either side of full scale; only
            // those beyond 1.2 are checked. Wrapped around, 1.5 would come out near -16400 instead
            // of 32767.
            if (loud[i] > 1.2f) {
                EXPECT_EQ(samples[i], 32767) << i;
                ++atTop;
            } else if (loud[i] < -1.2f) {
                EXPECT_EQ(samples[i], -32768) << i;
                ++atBottom;
            }
        }
        // Guards against a loop that checked nothing: the sine is above 1.2 for roughly 13000 of
        // the 44100 frames, and below -1.2 for as many.
        EXPECT_GT(atTop, 1000);
        EXPECT_GT(atBottom, 1000);
    }
}

TEST(VorbisFileTest, AFileThatIsNotVorbisIsRefusedWithAReason) {
    test::TempFolder folder;
    const auto path = folder.Path() / "noise.ogg";
    // The temporary stream is destroyed at the end of this statement, which flushes the bytes
    // before Open reads them.
    std::ofstream(path, std::ios::binary) << std::string(4096, 'x');
    std::string error;
    EXPECT_EQ(VorbisFile::Open(path, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(VorbisFile::Open(folder.Path() / "missing.ogg", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace torvane
