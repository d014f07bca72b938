#pragma once
// The "Free" preference: one character per pad kind, '0' until that kind has
// been granted once. Each kind's first grant costs no video.
#include <string>

namespace siphon {

struct FreeOffer {
    static constexpr int kGunBoost = 0;
    static constexpr int kMagnet = 1;
    static constexpr int kStackBoost = 2;
    static constexpr int kDrone = 3;
    static constexpr int kJetPack = 4;
    static constexpr int kBlackHole = 5;
    static constexpr int kExtraDynamite = 6;

    /// The kind at `index` has never been granted: its next grant is free.
    static bool IsFree(int index);
    /// Stores "Free" with the character at `index` set to '1', the others kept.
    static void MarkUsed(int index);
};

}  // namespace siphon
