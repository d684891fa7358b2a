#include "platform/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace torvane {
namespace {

#if defined(__GLIBC__)
// Blocks of their own mapping, as glibc counts them.
std::size_t MappedBlocks() {
    return mallinfo2().hblks;
}
#endif

// Freeing a block larger than any before would let glibc serve every smaller large block from the
// heap, whose pages stay with the process after a free.
TEST(LargeBlocksTest, ALargeBlockHasItsOwnMappingAfterALargerOneWasFreed) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the threshold is glibc's";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for glibc's, so glibc's threshold does not apply";
#else
    ReturnLargeBlocksWhenFreed();
    void* volatile larger = std::malloc(8 << 20);
    ASSERT_NE(larger, nullptr);
    std::free(larger);
    std::size_t before = MappedBlocks();
    void* volatile block = std::malloc(2 * kOwnMappingBytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MappedBlocks(), before + 1);
    std::free(block);
    EXPECT_EQ(MappedBlocks(), before);
#endif
}

}  // namespace
}  // namespace torvane
