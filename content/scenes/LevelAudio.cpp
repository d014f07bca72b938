/*
 * Puts the sound manager and its audio source on one new object, then fills each clip slot by
 * name.
 */
#include "content/scenes/LevelAudio.h"

#include <memory>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ui/AudioManager.h"

namespace siphon {
namespace {

// Asks Has before Get, so a name with no clip yields null and the slot it fills stays empty.
std::shared_ptr<const AudioClip> Clip(const char* name) {
    return AudioClips::Has(name) ? AudioClips::Get(name) : nullptr;
}

}  // namespace

AudioManager* BuildAudioManager() {
    GameObject* object = GameObject::Create("AudioManager");
    auto* audio = object->AddComponent<AudioManager>();
    audio->audioSource = object->AddComponent<AudioSource>();
    audio->StarActive = Clip("star");
    audio->ButtonClicked = Clip("click");
    audio->CollectClip = Clip("collect");
    audio->UseClip = Clip("use");
    audio->UpgradeClip = Clip("upgrade");
    audio->BuyClip = Clip("buy");
    return audio;
}

}  // namespace siphon
