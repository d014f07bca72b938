/*
 * Shows at most one preview card and restarts its animation, hiding the others. Missing cards and
 * bad indices are logged rather than fatal.
 */
#include "game/sidelevels/SideLevelPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"

namespace siphon {

void SideLevelPreview::Play(int clip) {
    if (clip < 0 || clip >= static_cast<int>(clips.size())) {
        Log::Warn("Side-level preview: there is no card {}; none shows", clip);
        // No card has index -1, so the loop below hides every card that exists.
        clip = -1;
    }
    playing_ = clip;
    for (int k = 0; k < static_cast<int>(clips.size()); ++k) {
        GameObject* card = clips[static_cast<size_t>(k)].Get();
        if (!card) continue;
        card->SetActive(k == clip);
        if (k != clip) continue;
        if (auto* loop = card->GetComponent<Animation>()) loop->Play();
    }
    if (clip >= 0 && !clips[static_cast<size_t>(clip)])
        Log::Warn("Side-level preview: card {} was never built", clip);
}

}  // namespace siphon
