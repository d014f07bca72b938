#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace siphon {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// A freed large block must not teach the allocator to put the next large ones
// in the heap: they would stay resident there after the planet that needed them.
TEST(HeapPolicy, LargeBlocksKeepTheirOwnMappingAfterALargerOneWasFreed) {
    Application app(true);
    void* big = std::malloc(8 * kOwnMappingBytes);
    ASSERT_NE(big, nullptr);
    std::free(big);
    const std::size_t mappedBefore = mallinfo2().hblks;
    void* next = std::malloc(2 * kOwnMappingBytes);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
    std::free(next);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
}
#endif

}  // namespace
}  // namespace siphon
