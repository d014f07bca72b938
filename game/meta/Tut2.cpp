#include "game/meta/Tut2.h"

#include "game/levels/ChunkManager.h"

namespace siphon {

// A worker of level 1 is not hired yet.
bool Tut2::Done() const {
    return level && (level->W1Level > 1 || level->W2Level > 1);
}

}  // namespace siphon
