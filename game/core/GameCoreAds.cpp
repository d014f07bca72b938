// The application core's advertisement and analytics hooks: rewarded videos
// with their grants by location, interstitials behind the start-up gate, and
// the game's analytics events.
#include <string_view>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/RewardGrants.h"
#include "game/publisher/Kovo.h"

namespace siphon {
namespace {

// Every event in this file goes out through here except mission start and completion, which use
// KovoGameProgression instead.
void Send(const std::string& name, const ParamMap& params) {
    KovoAnalytics::LogEvent(KovoAnalytics::kFirebase, name, params, false, false);
}

// The readiness goes into the event parameters as the number 1 or 0, unlike adUsed further down,
// which is sent as the text "true" or "false".
int AdReady() {
    return KovoRewardedAds::IsReady() ? 1 : 0;
}

// Calls `grant` on the component of type I on the target, when it has one.
template <class I, class F>
bool GrantOn(GameObject* target, F grant) {
    // A null target and a target without the component both give false. True says only that the
    // component was called, not what it did with the reward.
    I* component = target ? target->GetComponent<I>() : nullptr;
    if (!component) return false;
    grant(*component);
    return true;
}

// The side-level offers come from the rocket or, inside a planet, from a gate.
template <class F>
bool GrantSideLevel(GameObject* target, F onRocket) {
    // The order matters: the gate is tried only when the target has no rocket component, so one
    // video never grants through both. The gate gets the same call for all three side-level
    // locations, while the rocket's call differs by location.
    return GrantOn<IRocketGrants>(target, onRocket) ||
           GrantOn<IBonusLevelClear>(target, [](IBonusLevelClear& g) { g.BonusLevelClear(); });
}

// Maps the location string to one call on the target or the level. False means that the receiver
// of a known location was absent, which GrantReward then logs.
bool Dispatch(std::string_view location, GameObject* target, ILevelHooks* level) {
    if (location == "freeGoldCoin") {
        // Coins go to the running level and not to the clicked object, so this location works with
        // a null target but grants nothing while no level is set.
        if (!level) return false;
        level->GrantFreeCoins();
        return true;
    }
    if (location == "previousLevel")
        return GrantOn<IRocketGrants>(target, [](IRocketGrants& g) { g.LoadLevelCleared(); });
    if (location == "playBonusLevel")
        return GrantSideLevel(target, [](IRocketGrants& g) { g.BonusLevelClear(); });
    if (location == "playBonus2Level")
        return GrantSideLevel(target, [](IRocketGrants& g) { g.Bonus2LevelClear(); });
    if (location == "playDungeonLevel")
        return GrantSideLevel(target, [](IRocketGrants& g) { g.DungeonLevelClear(); });
    if (location == "powerUp")
        return GrantOn<IPowerUp>(target, [](IPowerUp& g) { g.ActivateClear(); });
    // The four items share one interface and the location is not passed on, so the target object
    // itself decides which item was paid for.
    if (location == "blackholeUsed" || location == "jetpackUsed" ||
        location == "extraDynamiteUsed" || location == "droneUsed")
        return GrantOn<IUseCleared>(target, [](IUseCleared& g) { g.UseCleared(); });
    if (location == "playerUpgrade")
        return GrantOn<IUpgradeAdClear>(target, [](IUpgradeAdClear& g) { g.UpgradeAdClear(); });
    if (location == "skinsInShop" || location == "vaccuumInShop" || location == "vehicleInShop" ||
        location == "extraPet")
        return GrantOn<IAdBuyClear>(target, [](IAdBuyClear& g) { g.AdBuyClear(); });
    if (location == "dailyQuestReset" || location == "cashBonus")
        return GrantOn<IUseClear>(target, [](IUseClear& g) { g.UseClear(); });
    if (location == "goldCoinMultiplier")
        return GrantOn<IMultiplyClear>(target, [](IMultiplyClear& g) { g.MultiplyClear(); });
    // An unknown location has already been logged here, so true is returned to keep GrantReward
    // from adding a second warning that blames the target.
    Log::Warn("Rewarded video at \"{}\": no reward belongs to that location", location);
    return true;
}

}  // namespace

void GameCore::RestoreSound() {
    // The volume is raised only when the stored setting is 1; for any other value it stays where
    // it is, so a muted player hears nothing after an advertisement.
    if (prefs::kIsSound.Get() == 1) AudioListener::SetVolume(1.0f);
}

// ------------------------------------------------------------ rewarded videos

void GameCore::RewardButtonShown(const std::string& location) {
    Send("rvImpression", {{"location", location},
                          {"adReady", AdReady()},
                          {"lastMissionID", MissionID},
                          {"world", World()}});
}

void GameCore::OnRewardedAdsButtonClicked(const std::string& location, GameObject* target) {
    // The kit's callback carries only success or failure, so location and target are kept here for
    // OnRewardedAdsResult to read when the video ends.
    CurrentReward = location;
    RewardTarget = target;
    Send("rvClicked", {{"location", location},
                       {"adReady", AdReady()},
                       {"lastMissionID", MissionID},
                       {"world", World()}});
    // Muting has to come before Show: if the callback ran inside Show, a later mute would undo its
    // RestoreSound. The branch without a ready video restores the sound itself.
    AudioListener::SetVolume(0.0f);
    if (KovoRewardedAds::IsReady()) {
        // The callback may run long after this call, so it holds a Ref and tests it before
        // touching the core.
        Ref<GameCore> self(this);
        KovoRewardedAds::Show(location, [self](bool isSuccess) {
            if (self) self->OnRewardedAdsResult(isSuccess);
        });
        return;
    }
    Log::Info("Ad Not Loaded");
    if (ILevelHooks* current = level.Get()) current->ShowNoAdsNotice();
    RestoreSound();
}

// Both outcomes end in RestoreSound, which undoes the mute from the click; only success sends the
// event and grants.
void GameCore::OnRewardedAdsResult(bool isSuccess) {
    if (isSuccess) {
        // Sent before the grant, so world and mission are those the video was watched in, even if
        // the reward changes the current level.
        Send("rvWatched",
             {{"location", CurrentReward}, {"lastMissionID", MissionID}, {"world", World()}});
        // The target is looked up only now, because it may have been destroyed while the video
        // played; Dispatch then receives null and grants nothing.
        GrantReward(CurrentReward, RewardTarget.Get());
    } else {
        Log::Info("Rewarded Ad Canceled");
    }
    RestoreSound();
}

void GameCore::GrantReward(const std::string& location, GameObject* target) {
    if (!Dispatch(location, target, level.Get()))
        Log::Warn(
            "Rewarded video at \"{}\": the target is gone or takes no such reward; "
            "nothing granted",
            location);
}

// -------------------------------------------------------------- interstitials

void GameCore::ShowInterstitials(const std::string& location) {
    // Two gates must be open: the core's own flag, set through SetInterstitialReady, and the kit's
    // readiness. Otherwise the request is dropped silently and is not queued.
    if (!interstitialReady || !KovoInterstitials::IsReady()) return;
    // A kit may close the advertisement before Show returns; then nothing
    // must stay paused.
    awaitingInterstitial_ = true;
    Ref<GameCore> self(this);
    bool shown = KovoInterstitials::Show(location, [self] {
        if (self) self->InterstitialsCompleted();
    });
    // If the close callback already ran inside Show, InterstitialsCompleted has cleared the flag
    // and the pause is skipped; pausing then would leave time at 0 with no callback left to
    // restart it. When Show returns false, time and sound are left alone.
    if (shown && awaitingInterstitial_) {
        AudioListener::SetVolume(0.0f);
        Time::timeScale = 0.0f;
    }
}

// Clearing the flag is what tells a ShowInterstitials still in progress not to pause. Time returns
// to exactly 1, not to the scale it had before the advertisement.
void GameCore::InterstitialsCompleted() {
    awaitingInterstitial_ = false;
    Time::timeScale = 1.0f;
    RestoreSound();
}

// ------------------------------------------------------------------ analytics

void GameCore::optionalLevelStart(int ID, const std::string& type) {
    // Assigning replaces the whole map, so no parameter of an earlier event leaks into this one.
    parameters = {{"levelID", ID}, {"levelType", type}};
    Send("optionalLevelStarted", parameters);
}

void GameCore::optionalLevelComplete(int ID, const std::string& type) {
    parameters = {{"levelID", ID}, {"levelType", type}};
    Send("optionalLevelCompleted", parameters);
}

void GameCore::UpgradePurchased(const std::string& upgradeTarget, const std::string& upgradeType,
                                int upgradeCost, bool adUsed) {
    Send("upgradePurchased", {{"world", World()},
                              {"upgradeTarget", upgradeTarget},
                              {"upgradeType", upgradeType},
                              {"upgradeCost", upgradeCost},
                              {"adUsed", adUsed ? "true" : "false"}});
}

void GameCore::ShopPurchase(const std::string& itemType, int itemID,
                            const std::string& itemDescription, bool adUsed) {
    Send("shopPurchase", {{"world", World()},
                          {"itemType", itemType},
                          {"itemID", itemID},
                          {"itemDescription", itemDescription},
                          {"adUsed", adUsed ? "true" : "false"}});
}

void GameCore::MuseumVisit() {
    Send("museumVisit", {{"world", World()}});
}

void GameCore::LevelStart() {
    // The mission number travels as its own argument here, so it is left out of the map;
    // LevelComplete passes only the map and has to put it in.
    parameters = {{"world", World()}};
    KovoGameProgression::FirebaseEvents::MissionStarted(MissionID, parameters);
}

void GameCore::LevelComplete() {
    parameters = {{"missionID", MissionID}, {"world", World()}};
    KovoGameProgression::FirebaseEvents::MissionComplete(parameters);
}

}  // namespace siphon
