#pragma once
// A re-usable tool's pad (black hole, jetpack, extra dynamite). Ready, it
// offers the tool while the player stands on it: free the first time per
// kind, else for a rewarded video. After a grant it counts its manager's
// cool-down down on its counter and shows "READY" again.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/RewardGrants.h"

namespace siphon {

class ChunkManager;
class GameObject;
class Text;
class ToolManager;

class ToolPad : public Behaviour, public IUseCleared {
  public:
    Ref<GameObject> UIPopUp;  ///< the offer
    Ref<GameObject> Free;     ///< inside the popup: the free offer
    Ref<GameObject> Meah;     ///< the pad's ready look
    Ref<Text> Counter;        ///< "READY" or the cool-down left
    Ref<ChunkManager> level;  ///< set by the scene builder

    /// The popup's video button.
    void Use();
    /// The grant: after a completed video, or the free offer.
    void UseCleared() override;
    /// Counts the manager's cool-down down; "READY" at its end.
    void StartCounter();
    bool isReady() const { return ready; }

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    virtual int FreeIndex() const = 0;
    virtual const char* Location() const = 0;

  protected:
    /// The tool this pad belongs to, which keeps the cool-down.
    virtual ToolManager* manager() const = 0;
    /// What the grant does once the free flag is stored.
    virtual void Grant() = 0;

    bool ready = false;

  private:
    Task CoolDownCo();

    Coroutine counterTask_;
};

}  // namespace siphon
