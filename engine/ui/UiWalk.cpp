/*
 * Walks a canvas's object tree depth first and hands each active object to a visitor as a UiNode.
 * Each node starts as a copy of its parent's, so frame, clip and group state flow down the tree
 * and never leak back up or across to siblings. The one state shared between calls is the list of
 * viewports whose children must be clipped, used as a stack.
 */
#include "engine/ui/UiWalk.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace siphon {
namespace {

class Walker {
  public:
    Walker(const Canvas& canvas, UiVisitor& visitor) : canvas_(canvas), visitor_(visitor) {}

    void Run() {
        UiNode root;
        root.canvas = &canvas_;
        // The clip starts as the whole screen, at least 1 by 1 pixel, so a zero-sized screen does
        // not make it empty and skip all children.
        root.clip = {Vec2(0.0f), Vec2(std::max(1, Screen::width), std::max(1, Screen::height))};
        Walk(*canvas_.gameObject(), root, true);
    }

  private:
    void Walk(GameObject& object, const UiNode& parent, bool isRoot) {
        if (!object.activeSelf()) return;
        // A nested canvas is not walked here; WalkAllCanvases gives it a pass of its own if it is
        // among the active ones.
        if (!isRoot && object.GetComponent<Canvas>()) return;  // a layer of its own

        UiNode node = parent;
        node.object = &object;
        if (isRoot)
            node.frame = canvas_.RootFrame();
        else if (const RectTransform* rect = object.GetComponent<RectTransform>())
            node.frame = rect->FrameIn(parent.frame);
        node.screenRect = node.frame.ScreenRect();
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
            group && group->isActiveAndEnabled()) {
            // Ignoring the parents replaces what was inherited; otherwise alphas multiply (0.5
            // inside 0.5 gives 0.25) and a single false on the way down holds for the whole
            // branch.
            if (group->ignoreParentGroups) {
                node.alpha = group->alpha;
                node.interactable = group->interactable;
                node.blocksRaycasts = group->blocksRaycasts;
            } else {
                node.alpha *= group->alpha;
                node.interactable = node.interactable && group->interactable;
                node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            }
        }
        // Leaving here is balanced: no clip or viewport has been pushed yet.
        if (!visitor_.Visit(node)) return;

        // A scroll view clips its viewport's children; the viewport may be
        // this object or one further down.
        bool clips = false;
        bool pushedTarget = false;
        if (const ScrollRect* scroll = object.GetComponent<ScrollRect>();
            scroll && scroll->isActiveAndEnabled()) {
            const RectTransform* view = scroll->viewRect();
            if (view && view->gameObject() == &object) {
                clips = true;
            } else if (view) {
                // The viewport is met later in this subtree, so it is remembered until the
                // recursion reaches it.
                clipTargets_.push_back(view->gameObject());
                pushedTarget = true;
            }
        }
        if (!clips)
            clips =
                std::find(clipTargets_.begin(), clipTargets_.end(), &object) != clipTargets_.end();
        UiNode childParent = node;
        // Only the children get the narrower clip; the viewport itself was visited with the outer
        // one.
        if (clips) childParent.clip = node.clip.Intersect(node.screenRect);
        if (!childParent.clip.Empty()) {
            if (clips) visitor_.PushClip(childParent.clip);
            for (Transform* child : object.transform().children())
                Walk(*child->gameObject(), childParent, false);
            if (clips) visitor_.PopClip();
        }
        // Popped after the children, so scroll views nested inside one another unwind in order.
        if (pushedTarget) clipTargets_.pop_back();
    }

    const Canvas& canvas_;
    UiVisitor& visitor_;
    std::vector<const GameObject*> clipTargets_;
};

}  // namespace

void WalkCanvas(const Canvas& canvas, UiVisitor& visitor) {
    Walker(canvas, visitor).Run();
}

void WalkAllCanvases(UiVisitor& visitor) {
    for (const Canvas* canvas : Canvas::ActiveInDrawOrder()) WalkCanvas(*canvas, visitor);
}

}  // namespace siphon
