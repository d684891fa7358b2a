#include "platform/LargeBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace torvane {

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Setting it also ends glibc's moving of it (and of the trim threshold) with each free.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
#endif
}

}  // namespace torvane
