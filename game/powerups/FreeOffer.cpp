#include "game/powerups/FreeOffer.h"

#include "game/core/PrefKeys.h"

namespace siphon {

bool FreeOffer::IsFree(int index) {
    const std::string flags = prefs::kFree.Get();
    // A short or damaged text reads as "never granted": a free offer is the
    // kinder mistake, and the grant writes the character back in place.
    return index < 0 || index >= static_cast<int>(flags.size()) || flags[index] == '0';
}

void FreeOffer::MarkUsed(int index) {
    if (index < 0) return;
    std::string flags = prefs::kFree.Get();
    if (static_cast<int>(flags.size()) <= index) flags.resize(index + 1, '0');
    if (flags[index] == '1') return;
    flags[index] = '1';
    prefs::kFree.Set(flags);
}

}  // namespace siphon
