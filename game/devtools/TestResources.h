#pragma once
// A debug button that pays a fixed amount of cash or coins into the level.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class ChunkManager;

enum class ResousceType { Cash = 0, Coin = 1 };

class TestResources : public Behaviour {
  public:
    ResousceType type = ResousceType::Cash;
    int value = 0;
    Ref<ChunkManager> level;  ///< set by the scene builder

    void AddResource();
};

}  // namespace siphon
