#include "engine/core/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace siphon {

void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // Setting the threshold also stops glibc from moving it on its own.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
#endif
}

void ReturnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace siphon
