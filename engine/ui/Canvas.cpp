#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace siphon {
namespace {

Vec2 ScreenSize() {
    return {static_cast<float>(std::max(1, Screen::width)),
            static_cast<float>(std::max(1, Screen::height))};
}

}  // namespace

float Canvas::scaleFactor() const {
    Vec2 reference = referenceResolution;
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f)) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Warn("Canvas '{}': reference resolution {}x{} is not positive; using 1080x1920",
                      name(), reference.x, reference.y);
        }
        reference = {1080.0f, 1920.0f};
    }
    Vec2 screen = ScreenSize();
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

std::vector<Canvas*> Canvas::ActiveInDrawOrder() {
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace siphon
