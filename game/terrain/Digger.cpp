#include "game/terrain/Digger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animation.h"
#include "game/core/Tags.h"
#include "game/terrain/DigChunk.h"
#include "game/terrain/IDigObject.h"

namespace siphon {

namespace {

// Dig objects and cash objects both take the vacuum's contact through IDigObject.
IDigObject* DigTarget(Collider* other) {
    return other->gameObject()->GetComponentInParent<IDigObject>();
}

bool IsBuriedObject(const GameObject& go) {
    return go.CompareTag(Tags::kDigObject) || go.CompareTag(Tags::kCashObject);
}

}  // namespace

void Digger::HandleEffects(const bool (&isOn)[3]) {
    for (int i = 0; i < 3; ++i) isOnEffect[i] = isOn[i];
}

void Digger::PlayStoneCollect(int index) {
    if (index < 0 || index >= static_cast<int>(StoneCollect.size()) || !StoneCollect[index]) {
        Log::Warn("Digger: no collect burst {} (it has {})", index, StoneCollect.size());
        return;
    }
    StoneCollect[index]->Play();
}

void Digger::OnEnable() {
    if (DefaultLine) DefaultLine->Play();
    if (audioSource) audioSource->Play();
}

void Digger::OnDisable() {
    for (auto& fx : CollectEffect)
        if (fx) fx->Stop();
    if (DefaultLine) DefaultLine->Stop();
    if (audioSource) audioSource->Stop();
    // A digger swapped out (black hole, jetpack) starts afresh when it comes back:
    // otherwise it would think its effects still play and never restart them.
    if (blowerAnim) blowerAnim->Stop();
    effect = false;
    isEmpty = isEmptyDig = true;
    for (int i = 0; i < 3; ++i) isOnEffect[i] = isOnEffect2[i] = false;
}

void Digger::StartLook() {
    if (DefaultLine) DefaultLine->Play();
    if (audioSource) audioSource->Play();
    blowerAnim->Play();
}

void Digger::StopLook() {
    if (DefaultLine && DefaultLine->isEmitting()) DefaultLine->Stop();
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
    if (blowerAnim->isPlaying()) blowerAnim->Stop();
}

void Digger::FixedUpdate() {
    // Runs before this step's contacts: the flags still tell what the last step touched.
    if (isEmpty) {
        effect = false;
        if (blowerAnim) StopLook();
    }
    if (isEmptyDig)
        for (bool& on : isOnEffect) on = false;
    isEmpty = true;
    isEmptyDig = true;
}

void Digger::LateUpdate() {
    // Each collect effect starts and stops once per change, not every frame.
    for (int i = 0; i < 3; ++i) {
        if (isOnEffect[i] == isOnEffect2[i]) continue;
        if (ParticleSystem* fx = CollectEffect[i].Get()) {
            if (isOnEffect[i])
                fx->Play();
            else
                fx->Stop();
        }
        isOnEffect2[i] = isOnEffect[i];
    }
}

void Digger::OnTriggerEnter(Collider* other) {
    if (!IsBuriedObject(*other->gameObject())) return;
    if (IDigObject* target = DigTarget(other)) target->Activate();
}

void Digger::OnTriggerExit(Collider* other) {
    if (!IsBuriedObject(*other->gameObject())) return;
    if (IDigObject* target = DigTarget(other)) target->Deactivate();
}

void Digger::OnTriggerStay(Collider* other) {
    GameObject& go = *other->gameObject();
    if (go.CompareTag(Tags::kVerCol)) {
        int tile = 0;
        if (DigChunk* chunk = markers_.Resolve(other, tile)) chunk->AddToClean(tile);
        isEmpty = false;
        isEmptyDig = false;
    } else if (IsBuriedObject(go)) {
        isEmpty = false;
    } else {
        return;
    }
    if (!effect) {
        effect = true;
        if (blowerAnim) StartLook();
    }
}

}  // namespace siphon
