/*
 * Runs one shop visit from the player's entry to the close. open_ pairs the two ends, so the
 * banner listener is added once per visit and the popup, the worn look and the level's button are
 * put back once.
 */
#include "game/meta/Shop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameCore.h"
#include "game/core/Tags.h"
#include "game/levels/ChunkManager.h"
#include "game/player/PlayerCtrl.h"
#include "game/publisher/Kovo.h"

namespace siphon {

void Shop::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other) || open_) return;
    open_ = true;
    if (UIPopUp) UIPopUp->SetActive(true);
    if (level) level->SetGPButton(false);
    Ref<Shop> self(this);
    bannerListener_ = KovoBanners::AddStatusListener([self](int height) {
        if (self) self->AdjustBannersHeight(height);
    });
    // Places the panel for a banner that is already known, without waiting for the next status
    // call.
    if (GameCore* core = GameCore::Instance(); core && core->BannerHeight > 0)
        AdjustBannersHeight(core->BannerHeight);
}

void Shop::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) Close();
}

void Shop::OnDestroy() {
    StopListening();
}

// One close per visit, whether the close button or the walk out comes first.
void Shop::Close() {
    if (!open_) return;
    open_ = false;
    StopListening();
    if (UIPopUp) UIPopUp->SetActive(false);
    if (player) player->SetSkins();
    if (level) level->SetGPButton(true);
    if (GameCore* core = GameCore::Instance()) core->ShowInterstitials("shopWindow");
}

void Shop::AdjustBannersHeight(int adHeight) {
    Log::Info("Shop panel above a banner of {} px", adHeight);
    // Sets an absolute position, so repeated calls do not add up: a height of 100 gives 535 each
    // time.
    if (Box) Box->anchoredPosition = Vec2(0.0f, static_cast<float>(adHeight + 435));
}

void Shop::StopListening() {
    // Zero stands for no listener, so OnDestroy after Close does nothing.
    if (bannerListener_ == 0) return;
    KovoBanners::RemoveStatusListener(bannerListener_);
    bannerListener_ = 0;
}

}  // namespace siphon
