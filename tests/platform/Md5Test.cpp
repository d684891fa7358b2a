// The digest against Python's hashlib, at the lengths where the padding changes shape (a length that
// fits in the first block's tail or needs a second block) and for a file read in several chunks.
#include "platform/Md5.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace torvane {
namespace {

std::string Pattern(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    return bytes;
}

TEST(Md5Test, DigestsAtEveryPaddingBoundary) {
    struct Case {
        std::size_t length;
        const char* digest;
    };
    const Case cases[] = {
        {55, "52c0e574e1198de5fe3f8f11440dcb1b"},  {56, "46c9907fc908ee68b1e7b8e71286a518"},
        {57, "1c805dd236c35cab25fcb1bc73802c51"},  {63, "a62f6d59e837867693f042f5b8f5a236"},
        {64, "7160b8fb5e9e4023d549c3971fbaeead"},  {65, "70bd662e7aefbda85a0f7244167b7897"},
        {119, "e84905d4214f4d1ca56c2cdcc152b143"}, {120, "e3eb5a6c8669ea01a8c185b8abc8a5dc"},
        {128, "10b2da1a82f16d99a81a7203fe9f02cb"}, {1000, "10046f077f2082ac19676b8079f1cb1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Md5Hex(Md5OfBytes(Pattern(c.length))), c.digest);
    }
}

TEST(Md5Test, AFileReadInChunksDigestsAsItsBytes) {
    test::TempFolder folder;
    auto file = folder.Path() / "big.bin";
    // Three 64 KiB reads and a short one, none of them ending on a block.
    std::ofstream(file, std::ios::binary) << Pattern(200003);
    std::string error;
    auto digest = Md5OfFile(file, error);
    ASSERT_TRUE(digest) << error;
    EXPECT_EQ(Md5Hex(*digest), "71ea1a2345bc501090ed0f67ced13f5e");
}

}  // namespace
}  // namespace torvane
