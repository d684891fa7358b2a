/*
 * Decodes a clip through whichever video library the caller passes in and holds every picture to a
 * fixed expectation. Pictures are pulled one at a time into a single reused buffer; each is
 * checked for size, then time, then a hash of its pixels against the table entry at its position.
 * The table therefore depends on decoding order, and one changed byte shows up as a mismatch.
 */
#include "platform/IntroPictures.h"

#include <gtest/gtest.h>

#include <array>

namespace torvane::test {
namespace {

// The xor comes before the multiplication, which is what makes this the 1a variant; swapping them
// would invalidate the whole table. The product wraps modulo 2^64, well defined for unsigned
// integers.
std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037u;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211u;
    return hash;
}

// FNV-1a of each picture's RGBA bytes as FFmpeg 5.1 (libavcodec's VP9 decoder, the same swscale
// conversion) decoded the clip: the pictures the game showed before libvpx decoded them. Both
// backends were run side by side and agreed on all 72.
constexpr std::array<std::uint64_t, 72> kIntroPictureHashes = {
    0x2de9e9126ccb8b25u, 0xad09cbe00e9bf1d8u, 0xb1dcdde9ae739d6bu, 0xb2e6af67bbaf0d67u, 0x7a222bc7baff038eu,
    0xb07a7965460b2fd6u, 0x2c24be4e168baf68u, 0x6c6e188a500a19a8u, 0xbd9f6fa56fef807au, 0xc764577006e138cfu,
    0x00bc7500c945184bu, 0xab3fa6e6ca136035u, 0xd25decff50edd030u, 0xb5b3e34cbcf74e9bu, 0xd43ae35d6f302fd9u,
    0xafe76578e985d4d9u, 0xc3cb1e63ecd22c6au, 0x361ccea399484145u, 0x2704d4a14658dc03u, 0x9bfca0555f0ea211u,
    0xd3c16f14de27d4c1u, 0x01c630607dba5daau, 0xb2f12b37e201503eu, 0x0c0fcf4a3bc055a6u, 0x6f03f66d77c8a821u,
    0x6ea2db1964b8e4e0u, 0x2a3cce5ae359faa4u, 0x7fa2c13f51dd7d73u, 0x62df0d369a9203f2u, 0x9331bd5205bb71f6u,
    0x0ecaf76ddd2f1ce8u, 0xa81c5df89546d0b9u, 0x0b29e3c76cf7a3a3u, 0xe5a324ccf4b47f13u, 0x66b7974b0cccffe4u,
    0xc55d18c724392680u, 0x8925f4b37b1e4a35u, 0xa88549e63c2f1a38u, 0x36c9888825937ee1u, 0x013822ed7ae8df6eu,
    0xca3d979399ea1895u, 0xa3c12bb8eed529d5u, 0x82bf25acec830aedu, 0x164e0820fd4d09b1u, 0x49409e7046ad6a65u,
    0xa97fc1f4e95621cbu, 0x95d31edaf0361105u, 0x68dc567a6fbd083cu, 0x609042290e69cbbeu, 0xb14d107f3d16bcc7u,
    0x46f9123c333a8925u, 0xfdebf2b65bfb8e49u, 0x5a7ee2e99fcfeec9u, 0x8faf124bd2feaf1au, 0x5a96c089c4c60ba7u,
    0x88ebcaaa5dddbd62u, 0x9bc0f040d6fc895au, 0xc7ab46345fccfb60u, 0xcf1e2da9dfe86fc8u, 0xb799d5435d449bfdu,
    0x36743e5bee8f9196u, 0x711dceb374d8fb1au, 0x20a32a7a20c9fcbau, 0x0f9e51ea50ad087du, 0xd5bc33f6fbff6c72u,
    0x07e1d225645d59e6u, 0x5536127b40cf7b5fu, 0xfbdac460e493ede8u, 0x89b080a0cfdd6bbau, 0x304809d203c59b70u,
    0xee4ab33eea9b6e13u, 0x95d947c5f60166dcu,
};

}  // namespace

void ExpectTheIntroPictures(VideoLibrary& library, const std::filesystem::path& clipFile) {
    std::string error;
    auto clip = library.Open(clipFile, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip->FrameSeconds(), 1.0 / 30);
    VideoPicture picture;
    int count = 0;
    // Below zero, so that a first picture at time 0 passes the strictly-greater check.
    double last = -1;
    VideoDecoder::Result result;
    while ((result = clip->NextPicture(picture, error)) == VideoDecoder::Result::Picture) {
        // Fatal because `count` indexes the hash table below: a 73rd picture must stop here,
        // before reading past its end.
        ASSERT_LT(count, 72);
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
        ASSERT_EQ(picture.rgba.size(), 540u * 960u * 4u);
        EXPECT_GT(picture.seconds, last) << "picture " << count;
        // Leaves room for times rounded to milliseconds: picture 1 at 0.033 is 0.00033 off, while
        // a picture one place out is 0.033 off and fails.
        EXPECT_NEAR(picture.seconds, count / 30.0, 0.002) << "picture " << count;
        EXPECT_EQ(Fnv1a(picture.rgba), kIntroPictureHashes[static_cast<std::size_t>(count)])
            << "picture " << count;
        last = picture.seconds;
        ++count;
    }
    // The loop also ends on a decoding failure, so the reason for stopping is checked separately
    // from the count.
    EXPECT_EQ(result, VideoDecoder::Result::End) << error;
    EXPECT_EQ(count, 72);  // 2.4 s at 30 frames a second
    EXPECT_EQ(clip->NextPicture(picture, error), VideoDecoder::Result::End);
}

}  // namespace torvane::test
