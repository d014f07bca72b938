/*
 * Fills in a quest notice, places it below earlier ones and destroys it when its animation ends.
 */
#include "game/meta/QuestCompleteItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/QuestManager.h"

namespace siphon {
namespace {
constexpr float kGap = 16.0f;  // canvas units between stacked notices
}

void QuestCompleteItem::Initialize(const QuestIcon& icon, const std::string& info) {
    if (Image* image = Icon.Get()) {
        image->SetIcon(icon.icon);
        image->color = icon.tint;
    }
    if (Text* text = Info.Get()) text->text = info;
}

void QuestCompleteItem::Start() {
    // Notices that come together stack downwards instead of covering each other.
    if (auto* rect = GetComponent<RectTransform>()) {
        // The sibling index serves as the row number: at index 2 and a height of 100, the notice
        // moves down 2 * (100 + 16) = 232 units.
        const int below = transform().GetSiblingIndex();
        rect->anchoredPosition.y -= static_cast<float>(below) * (rect->rect().height() + kGap);
    }
    Animation* anim = animation.Get();
    if (!anim) {
        // Without an animation no clip end would ever arrive to remove the notice.
        Remove();
        return;
    }
    Ref<QuestCompleteItem> self(this);
    // Registered before Play so that the end of the clip cannot be missed.
    anim->onClipEnd.AddListener([self](const std::string&) {
        if (self) self->Remove();
    });
    anim->Play();
}

void QuestCompleteItem::Remove() {
    Destroy(gameObject());
}

}  // namespace siphon
