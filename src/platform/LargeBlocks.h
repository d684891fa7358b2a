// Large allocations (a picture's pixels, a decoder's frame) are given back to the system when freed.
// glibc otherwise raises its threshold for mapping a block of its own to the largest block freed so
// far, so after the intro's 2 MiB pictures are freed every later picture of that size comes from the
// heap, and the heap keeps the pages of freed ones: a few MiB held for the rest of the session.
#pragma once

#include <cstddef>

namespace torvane {

// Blocks of at least this size get a mapping of their own.
inline constexpr std::size_t kOwnMappingBytes = 128 * 1024;

// Fixes the threshold (where the C library lets it be set; elsewhere does nothing). Call once at
// start, before the large allocations.
void ReturnLargeBlocksWhenFreed();

}  // namespace torvane
