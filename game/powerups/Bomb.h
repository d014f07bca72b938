#pragma once
// A dropped bomb: it fizzes for 3 s, then explodes. Its blast volume (switched
// on by the explosion animation only while it plays) digs every soil tile it
// touches as a blast and cracks buried dig objects two stages per contact
// report. The animation's end removes the bomb.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/terrain/SoilMarker.h"

namespace siphon {

class Animation;

class Bomb : public Behaviour {
  public:
    static constexpr float kFuse = 3.0f;  ///< s from the drop to the explosion

    Template Effect;  ///< the explosion's effect, made at the bomb
    std::shared_ptr<const AudioClip> Fuse;
    std::shared_ptr<const AudioClip> Explossion;

    void Start() override;
    void OnTriggerStay(Collider* other) override;
    /// The end of the explosion animation.
    void Remove();
    bool exploded() const { return exploded_; }

  private:
    void PlayAnim();

    Ref<Animation> anim;
    SoilMarker markers_;
    bool exploded_ = false;
};

}  // namespace siphon
