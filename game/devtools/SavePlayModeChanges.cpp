/*
 * Decides whether this mark counts by walking the transform tree above and below its object.
 * IsValid refuses a mark that is disabled, has an enabled mark on an ancestor, or has a static
 * object beneath it; neither walk includes the object itself.
 */
#include "game/devtools/SavePlayModeChanges.h"

#include "engine/core/GameObject.h"

namespace siphon {

bool SavePlayModeChanges::IsValid() const {
    return enabled() && !AnyAncestorHasThisComponent() && !AnyDescendentIsStatic();
}

bool SavePlayModeChanges::AnyAncestorHasThisComponent() const {
    for (GameObject* a : Ancestors())
        for (SavePlayModeChanges* mark : a->GetComponents<SavePlayModeChanges>())
            if (mark->enabled()) return true;
    return false;
}

bool SavePlayModeChanges::AnyDescendentIsStatic() const {
    for (GameObject* d : Descendants())
        if (d->isStatic) return true;
    return false;
}

std::vector<GameObject*> SavePlayModeChanges::Ancestors() const {
    std::vector<GameObject*> out;
    for (Transform* t = transform().parent(); t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

std::vector<GameObject*> SavePlayModeChanges::Descendants() const {
    std::vector<GameObject*> out;
    // Children are stacked in reverse so the first is popped first: a first child, then its own
    // children, then the second child.
    std::vector<Transform*> open(transform().children().rbegin(), transform().children().rend());
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        out.push_back(t->gameObject());
        open.insert(open.end(), t->children().rbegin(), t->children().rend());
    }
    return out;
}

}  // namespace siphon
