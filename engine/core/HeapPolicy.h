#pragma once
// How the process's allocator holds on to memory. A campaign builds and tears
// down planets of very different sizes for hours; these keep what a planet
// freed from staying resident after it.
#include <cstddef>

namespace siphon {

/// Blocks of at least this many bytes get a mapping of their own.
inline constexpr std::size_t kOwnMappingBytes = 128 * 1024;

/// Large blocks (a planet's tile arrays, mesh buffers, navigation tiles) each
/// get their own mapping, handed back to the system as soon as they are freed.
/// glibc would otherwise raise that threshold the first time such a block is
/// freed, and the next ones would land in the heap, where small blocks
/// allocated around them keep the pages resident long after their planet.
void KeepLargeBlocksMapped();

/// Hands the free pages scattered between live blocks back to the system.
/// Costs a few milliseconds: for moments like a scene load, not every frame.
void ReturnFreedPages();

}  // namespace siphon
