#pragma once
// The shop station: while the player stands in its trigger volume the shop
// screen is open. Leaving (or the close button) puts back what the player
// wears, so a try-on lasts only as long as the visit. While open, the panel
// follows the banner's height so it stays above the banner.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class ChunkManager;
class GameObject;
class PlayerCtrl;
class RectTransform;

class Shop : public Behaviour {
  public:
    Ref<GameObject> UIPopUp;
    Ref<RectTransform> Box;   ///< the panel moved above the banner
    Ref<ChunkManager> level;  ///< the game panel's buttons; the builder sets it
    Ref<PlayerCtrl> player;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnDestroy() override;
    void Close();
    void AdjustBannersHeight(int adHeight);

    bool isOpen() const { return open_; }
    bool listensToBanner() const { return bannerListener_ != 0; }

  private:
    void StopListening();
    bool open_ = false;
    int bannerListener_ = 0;
};

}  // namespace siphon
