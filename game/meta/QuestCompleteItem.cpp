#include "game/meta/QuestCompleteItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/QuestManager.h"

namespace siphon {

void QuestCompleteItem::Initialize(const QuestIcon& icon, const std::string& info) {
    if (Image* image = Icon.Get()) {
        image->SetIcon(icon.icon);
        image->color = icon.tint;
    }
    if (Text* text = Info.Get()) text->text = info;
}

void QuestCompleteItem::Start() {
    Animation* anim = animation.Get();
    if (!anim) {
        Remove();
        return;
    }
    Ref<QuestCompleteItem> self(this);
    anim->onClipEnd.AddListener([self](const std::string&) {
        if (self) self->Remove();
    });
    anim->Play();
}

void QuestCompleteItem::Remove() {
    Destroy(gameObject());
}

}  // namespace siphon
