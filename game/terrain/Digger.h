#pragma once
// The trigger volume in front of the vacuum's nozzle. Soil markers it
// touches are queued on their chunk; buried objects inside it work while
// they stay. It also runs the vacuum's look: the suction line, sound and
// nozzle pulse while it touches anything, and one collect effect per soil
// section while soil of that section is being dug.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/terrain/SoilMarker.h"

namespace siphon {

class Animation;
class AudioSource;
class ParticleSystem;

class Digger : public Behaviour {
  public:
    Ref<ParticleSystem> DefaultLine;  ///< the suction line
    Ref<AudioSource> audioSource;     ///< the suction sound
    Ref<Animation> blowerAnim;        ///< the shown nozzle's pulse; the controller sets it
    std::array<Ref<ParticleSystem>, 3> CollectEffect;  ///< one per soil section kind
    std::vector<Ref<ParticleSystem>> StoneCollect;     ///< bursts that buried objects play

    /// The section kinds the last dig pass of a chunk dug.
    void HandleEffects(const bool (&isOn)[3]);
    /// Plays burst `index` of StoneCollect; an index it does not have is logged.
    void PlayStoneCollect(int index);

    /// The suction look runs (something was touched in the last step).
    bool sucking() const { return effect; }
    bool collecting(int section) const { return isOnEffect2[section]; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  private:
    void StartLook();
    void StopLook();

    bool isEmpty = true;     ///< nothing touched since the last physics step
    bool isEmptyDig = true;  ///< no soil touched since the last physics step
    bool effect = false;     ///< the suction look is running
    bool isOnEffect[3] = {false, false, false};
    bool isOnEffect2[3] = {false, false, false};
    SoilMarker markers_;
};

}  // namespace siphon
