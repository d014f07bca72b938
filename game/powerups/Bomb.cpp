/*
 * Takes a dropped bomb from fuse to blast to removal. Start() plays the fuse sound and schedules
 * PlayAnim(), which starts the animation, the sound and the effect. From then on contact reports
 * do the digging, and the end of the clip, or a short timer when there is no animation, calls
 * Remove().
 */
#include "game/powerups/Bomb.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animation.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/DigObjects.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

void PlayOnce(const std::shared_ptr<const AudioClip>& clip) {
    AudioManager* audio = AudioManager::Instance();
    if (clip && audio && audio->audioSource) audio->audioSource->PlayOneShot(clip);
}

}  // namespace

void Bomb::Start() {
    anim = GetComponent<Animation>();
    if (anim) {
        // The listener tests a Ref instead of using a bare this, so a clip end reported after the
        // bomb is gone does nothing.
        Ref<Bomb> self(this);
        anim->onClipEnd.AddListener([self](const std::string&) {
            if (self) self->Remove();
        });
    }
    PlayOnce(Fuse);
    Invoke([this] { PlayAnim(); }, kFuse);
}

void Bomb::PlayAnim() {
    exploded_ = true;
    if (anim) {
        anim->Play();
    } else {
        // Without its animation nothing would ever end the blast.
        Invoke([this] { Remove(); }, 0.1f);
    }
    PlayOnce(Explossion);
    if (Effect) Effect.Instantiate(nullptr, transform().position(), Identity());
}

// Stay reports repeat while the overlap lasts, so one object can be hit again on later physics
// steps.
void Bomb::OnTriggerStay(Collider* other) {
    GameObject& go = *other->gameObject();
    if (go.CompareTag("VerCol")) {
        int tile = 0;
        if (DigChunk* chunk = markers_.Resolve(other, tile)) chunk->AddToClean2(tile);
    } else if (go.CompareTag("DigObject")) {
        if (auto* target = go.GetComponentInParent<DigObjects>()) {
            target->RemovePart();
            target->RemovePart();
        }
    }
}

void Bomb::Remove() {
    Destroy(gameObject());
}

}  // namespace siphon
