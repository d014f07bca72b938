#pragma once
// The drop level's volumes: the collector at the bottom that pays for each
// valuable falling in, the pass-through volume over the grate, and the
// player's digging volume that works the layout's dig objects.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class DropManager;
class ParticleSystem;

/// The collector: a valuable that falls in pays its cash at once and is gone.
class DropDestroyer : public Behaviour {
  public:
    Ref<ParticleSystem> Effect;  ///< played per valuable
    Ref<DropManager> manager;    ///< whose cash it pays into

    void OnTriggerEnter(Collider* other) override;
};

/// Over the grate: valuables inside move to their own layer, which the grate
/// lets through while the player still walks on it, and are kept awake so a
/// dig object taken from under them lets them fall.
class DropTrigger : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

/// The player's digging volume in this level.
class DropDigger : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace siphon
