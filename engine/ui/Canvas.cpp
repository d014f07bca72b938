/*
 * Scales canvases to the screen and lists the active ones in drawing order. scaleFactor picks a
 * reference resolution and fits it to the screen, and size and RootFrame derive from it. Canvases
 * enter and leave a shared list in OnEnable and OnDisable, which ActiveInDrawOrder filters and
 * sorts.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace siphon {
namespace {

Vec2 ScreenSize() {
    // At least 1 pixel a side keeps the scale above 0, so size() never divides by zero.
    return {static_cast<float>(std::max(1, Screen::width)),
            static_cast<float>(std::max(1, Screen::height))};
}

}  // namespace

float Canvas::scaleFactor() const {
    Vec2 reference = referenceResolution;
    // Written as negated comparisons so that NaN is rejected too.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f)) {
        // Shared by all canvases, so the first bad one is the one logged.
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Warn("Canvas '{}': reference resolution {}x{} is not positive; using 1080x1920",
                      name(), reference.x, reference.y);
        }
        reference = {1080.0f, 1920.0f};
    }
    Vec2 screen = ScreenSize();
    if (screen.x > screen.y && landscapeReferenceResolution.x > 0.0f &&
        landscapeReferenceResolution.y > 0.0f)
        reference = landscapeReferenceResolution;
    // A 1080x2400 screen with a 1080x1920 reference gives min(1, 1.25) = 1, so size() is 1080x2400
    // and the extra 480 units are spare height.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

Vec2 Canvas::size() const {
    return ScreenSize() / scaleFactor();
}

UiFrame Canvas::RootFrame() const {
    UiFrame f;
    f.scale = Vec2(scaleFactor());
    f.local = {Vec2(0.0f), size()};
    return f;
}

std::vector<Canvas*>& Canvas::Live() {
    static std::vector<Canvas*> live;
    return live;
}

void Canvas::OnEnable() {
    Live().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
}

namespace {

// Where a canvas stands in the loaded scenes: the scene's place, then the
// sibling index of each ancestor from the root down. Ties in sortOrder go
// by this, front to back as the hierarchy lists them.
std::vector<int> HierarchyKey(const Canvas* canvas) {
    std::vector<int> key;
    for (const Transform* t = &canvas->transform(); t; t = t->parent())
        key.push_back(t->GetSiblingIndex());
    const auto& scenes = World::Get().LoadedScenes();
    auto scene = std::find(scenes.begin(), scenes.end(), canvas->gameObject()->scene());
    key.push_back(static_cast<int>(scene - scenes.begin()));
    // The walk collects from the leaf up, so the key is reversed to lead with the scene. A canvas
    // that is child 2 of root 0 in scene 1 gets {1, 0, 2}.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<Canvas*> Canvas::ActiveInDrawOrder() {
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : Live())
        if (c->isActiveAndEnabled()) keyed.emplace_back(HierarchyKey(c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second->sortOrder != b.second->sortOrder)
            return a.second->sortOrder < b.second->sortOrder;
        // Vectors compare element by element and a prefix sorts first, so on equal sortOrder a
        // parent canvas draws behind one nested in it.
        return a.first < b.first;
    });
    std::vector<Canvas*> canvases;
    canvases.reserve(keyed.size());
    for (auto& [key, canvas] : keyed) canvases.push_back(canvas);
    return canvases;
}

}  // namespace siphon
