/*
 * Each sound method pairs one clip with its fixed volume and passes both to Play, which does
 * nothing when no source is set.
 */
#include "game/ui/AudioManager.h"

#include "engine/audio/AudioSource.h"

namespace siphon {

void AudioManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an older manager leaves a newer one
    // reachable.
    if (instance_ == this) instance_ = nullptr;
}

void AudioManager::Play(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(clip, volume);
}

void AudioManager::StarActivated() {
    Play(StarActive, kStarVolume);
}
void AudioManager::ButtonClickSound() {
    Play(ButtonClicked, kClickVolume);
}
void AudioManager::PlayCollect() {
    Play(CollectClip, kCollectVolume);
}
void AudioManager::PlayUse() {
    Play(UseClip, kUseVolume);
}
void AudioManager::PlayUpgrade() {
    Play(UpgradeClip, kUpgradeVolume);
}
void AudioManager::PlayBuy() {
    Play(BuyClip, kBuyVolume);
}

}  // namespace siphon
