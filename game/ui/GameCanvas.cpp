/*
 * Turns calls from the level state and the buttons into changes on the canvas's widgets. Counter
 * amounts go to a roll when one is linked and straight to the text otherwise. The sound and
 * vibration choices are held twice, in the stored preferences and in the isSound and isHaptic
 * fields; Awake loads the fields and the two setters write both. Button operations that concern
 * the game as a whole are passed on to GameCore, the publisher kit or the browser.
 */
#include "game/ui/GameCanvas.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/PrefKeys.h"
#include "game/core/SetShown.h"
#include "game/core/ShortNumber.h"
#include "game/publisher/Kovo.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CounterRoll.h"

namespace siphon {
namespace {

void OpenPublisherPage(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::Warn("No {} address is configured", what);
        return;
    }
    Browser::OpenURL(url);
}

}  // namespace

void GameCanvas::Awake() {
    // Sound comes back here after the core muted it at start-up and the level
    // state muted it before the scene change.
    const int s = prefs::kIsSound.Get();
    // Only a stored 1 means on; every other value counts as off.
    isSound = s == 1;
    AudioListener::SetVolume(isSound ? 1.0f : 0.0f);
    // The icon index follows the array's order: off is 0 and on is 1 here, then 2 and 3 for
    // vibration. Only the matching icon is switched on, and its partner is left as the scene has
    // it.
    SetShown(settingButtons[isSound ? 1 : 0], true);

    const int h = prefs::kIsHaptic.Get();
    isHaptic = h == 1;
    SetShown(settingButtons[isHaptic ? 3 : 2], true);
}

void GameCanvas::Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->ButtonClickSound();
}

void GameCanvas::ShowCash(int cash) {
    // The roll has its own label, so the amount is written here only when there is no roll;
    // writing both could put the final number up before the roll gets there.
    if (cashRoll)
        cashRoll->Show(cash);
    else if (CashText)
        CashText->text = ShortNumber(cash);
}

void GameCanvas::ShowCoins(int coins) {
    if (coinsRoll)
        coinsRoll->Show(coins);
    else if (CoinsText)
        CoinsText->text = ShortNumber(coins);
}

void GameCanvas::ShowProgress(float progress) {
    if (ProgressFill) ProgressFill->fillAmount = progress;
}

void GameCanvas::ShowStar(int k) {
    // Checked before the cast, because -1 turned into a size_t would be a huge index.
    if (k < 0 || k > 2) return;
    const auto at = static_cast<size_t>(k);
    SetShown(Stars[at], true);
    if (ProgressBarAnim) ProgressBarAnim->Play();
    if (StarAnim[at]) StarAnim[at]->Play();
}

std::optional<bool> GameCanvas::StarOnBar(int k) const {
    // No value means there is no such star, which callers must tell apart from false, a star that
    // is there but not shown.
    if (k < 0 || k > 2 || !Stars[static_cast<size_t>(k)]) return std::nullopt;
    return Stars[static_cast<size_t>(k)]->activeSelf();
}

void GameCanvas::ShowBombs(int bombs) {
    if (bombs <= 0) {
        HideBombButton();
        return;
    }
    SetShown(BombButton, true);
    if (BombCount) BombCount->text = std::to_string(bombs);
}

void GameCanvas::HideBombButton() {
    SetShown(BombButton, false);
}

void GameCanvas::ShowRewardPanel() {
    SetShown(RewardPanel, true);
}

void GameCanvas::ShowCoinPanel() {
    SetShown(CoinPanel, true);
}

void GameCanvas::ShowGamePanel(bool shown) {
    SetShown(GamePanel, shown);
}

void GameCanvas::ShowFossilFound() {
    SetShown(NewFossil, true);
    if (ShowCaseAnim) ShowCaseAnim->Play();
}

std::optional<Vec2> GameCanvas::CashCounterPixel() const {
    if (!CashText) return std::nullopt;
    // The position is taken from the text's parent, not from the text itself. A missing text,
    // parent or RectTransform gives no value.
    Transform* t = CashText->gameObject()->transform().parent();
    auto* rect = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    return rect->ScreenPosition();
}

// Restores the bar without playing the star animations, unlike ShowStar.
void GameCanvas::LoadProgress(float progress) {
    if (ProgressFill) ProgressFill->fillAmount = progress;
    for (size_t k = 0; k < 3; ++k) {
        GameObject* star = Stars[k].Get();
        // A star appears once progress reaches its threshold: at 0.5 a threshold of 0.5 passes and
        // 0.8 does not. Stars already showing are skipped along with their slot.
        if (!star || progress < starThresholds[k] || star->activeSelf()) continue;
        star->SetActive(true);
        // The slot's second child is switched on as well; the count check keeps GetChild(1) within
        // range.
        if (Transform* slot = star->transform().parent(); slot && slot->childCount() > 1)
            slot->GetChild(1)->gameObject()->SetActive(true);
    }
}

void GameCanvas::QuestHightLight() {
    if (GameCore* core = GameCore::Instance()) core->questMarker = true;
    SetShown(QuestButton, true);
    SetShown(QuestComplete, true);
    if (QuestCompleteAnim) QuestCompleteAnim->Play();
}

void GameCanvas::SetGPButton(bool value) {
    if (GamePanelButtons) GamePanelButtons->SetBool("Active", value);
}

void GameCanvas::SetSound(bool value) {
    isSound = value;
    prefs::kIsSound.Set(value ? 1 : 0);
    // Set before the click, so the click is played at the new volume: heard when turning sound on,
    // silent when turning it off.
    AudioListener::SetVolume(value ? 1.0f : 0.0f);
    Click();
}

void GameCanvas::SetHaptic(bool value) {
    isHaptic = value;
    prefs::kIsHaptic.Set(value ? 1 : 0);
    Click();
}

void GameCanvas::ShowcaseLoaded() {
    SetShown(GamePanel, false);
    SetShown(ShowcaseButton, true);
    if (GameCore* core = GameCore::Instance()) core->loaded();
}

void GameCanvas::CoinReward() {
    if (GameCore* core = GameCore::Instance())
        core->OnRewardedAdsButtonClicked("freeGoldCoin", gameObject());
    Click();
}

void GameCanvas::ButtonPress() {
    Click();
}

void GameCanvas::SpawnBomb() {
    IBombStock* stock = bombs.Get();
    if (!stock) return;
    std::string left = stock->SpawnBomb();
    // The stock returns the count as ready text. ShowBombs is what hides the button at 0, not this
    // method.
    if (BombCount) BombCount->text = left;
}

void GameCanvas::Showcase() {
    // Without a core nothing happens, not even the click sound.
    GameCore* core = GameCore::Instance();
    if (!core) return;
    Click();
    core->LoadShowcase();
}

void GameCanvas::OpenSettingButton() {
    GameCore* core = GameCore::Instance();
    if (!core) return;
    const bool privacy = core->ShouldShowPrivacySettings();
    // The two sets exclude each other: either the privacy settings button shows, or the policy and
    // terms buttons do.
    SetShown(setting2Buttons[0], privacy);
    SetShown(setting2Buttons[1], !privacy);
    SetShown(setting2Buttons[2], !privacy);
}

void GameCanvas::PrivacySettingsButtonClick() {
    KovoPrivacySettings::ShowPrivacySettings();
}

void GameCanvas::PrivacyPolicyButtonClick() {
    KovoCore* kit = KovoCore::Instance();
    // A missing kit is passed on as an empty address, so it ends in the same warning as an address
    // that was not configured.
    OpenPublisherPage(kit ? kit->settings.privacyPolicyUrl : std::string(), "privacy policy");
}

void GameCanvas::TermsOfUseButtonClick() {
    KovoCore* kit = KovoCore::Instance();
    OpenPublisherPage(kit ? kit->settings.termsOfUseUrl : std::string(), "terms of use");
}

void GameCanvas::ShowRateUsPopupAfterLevelComplete() {
    KovoRateUs::Popup();
}

void GameCanvas::ShowRateUsButtonClick() {
    KovoRateUs::Button();
}

}  // namespace siphon
