/*
 * Gives interface code one global point for playing short sounds. Awake registers the object and
 * OnDestroy withdraws it; in between, callers reach it through Instance and call one method per
 * sound.
 */
#pragma once
// The interface's one-shot sounds of a level, all on one source.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class AudioSource;

class AudioManager : public Behaviour {
  public:
    // Null before the first Awake and after the registered manager is destroyed, so callers test
    // it before use.
    static AudioManager* Instance() { return instance_; }

    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> StarActive;
    std::shared_ptr<const AudioClip> ButtonClicked;
    std::shared_ptr<const AudioClip> CollectClip;
    std::shared_ptr<const AudioClip> UseClip;
    std::shared_ptr<const AudioClip> UpgradeClip;
    std::shared_ptr<const AudioClip> BuyClip;

    // Passed along with each shot, so sounds on the shared source can differ in loudness.
    static constexpr float kStarVolume = 1.0f;
    static constexpr float kClickVolume = 0.25f;
    static constexpr float kCollectVolume = 0.25f;
    static constexpr float kUseVolume = 0.25f;
    static constexpr float kUpgradeVolume = 0.5f;
    static constexpr float kBuyVolume = 0.75f;

    // With several managers, the one that woke last is the one callers get.
    void Awake() override { instance_ = this; }
    void OnDestroy() override;

    void StarActivated();
    void ButtonClickSound();
    void PlayCollect();
    void PlayUse();
    void PlayUpgrade();
    void PlayBuy();

  private:
    void Play(const std::shared_ptr<const AudioClip>& clip, float volume);
    static inline AudioManager* instance_ = nullptr;
};

}  // namespace siphon
