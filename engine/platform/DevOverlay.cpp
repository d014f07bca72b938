/*
 * Draws the developer window from an interface hook that the constructor registers with the
 * RenderWorld. Each Draw handles the F1 toggle and the frame time average, then, if the window is
 * visible, shows statistics, the scene hierarchy and the selected object. The hierarchy and the
 * selection panel share selected_: a click in the first sets it and the second looks it up again
 * on each draw.
 */
#include "engine/platform/DevOverlay.h"

#include <cxxabi.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#ifdef SIPHON_NAVIGATION
#include "engine/nav/NavWorld.h"
#endif
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ImGuiHost.h"
#include "engine/render/RenderWorld.h"

namespace siphon {

DevOverlay::DevOverlay(Application& app, RenderWorld& render) : app_(app), render_(render) {
    hook_ = render_.AddInterfaceHook([this] { Draw(); });
}

// The hook captures `this`, so it must be gone before the overlay is.
DevOverlay::~DevOverlay() {
    render_.RemoveInterfaceHook(hook_);
}

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
// the mangled name is returned as it is.
std::string DevOverlay::Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void DevOverlay::Draw() {
    if (Input::GetKeyDown(KeyCode::F1)) visible_ = !visible_;
    const float ms = Time::unscaledDeltaTime * 1000.0f;
    // The first frame is taken whole, later ones count 5%: after a steady 16 ms, one 36 ms frame
    // moves the average to 17 ms. This runs even while the window is hidden, so the figure has
    // settled by the time it opens.
    smoothedFrameMs_ = smoothedFrameMs_ <= 0.0f ? ms : smoothedFrameMs_ * 0.95f + ms * 0.05f;
    if (!visible_) return;
    ImGui::PushFont(ImGuiHost::OverlayFont());
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // The window's close button clears the same flag that F1 flips. End and PopFont must run even
    // when Begin returns false, as it does for a collapsed window.
    if (ImGui::Begin("Developer (F1)", &visible_)) {
        DrawStats();
        if (ImGui::CollapsingHeader("Hierarchy", ImGuiTreeNodeFlags_DefaultOpen)) DrawHierarchy();
        if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) DrawSelection();
    }
    ImGui::End();
    ImGui::PopFont();
}

void DevOverlay::DrawStats() {
    ImGui::Text("Frame %.2f ms (%.0f fps)  time scale %.2f", smoothedFrameMs_,
                smoothedFrameMs_ > 0.0f ? 1000.0f / smoothedFrameMs_ : 0.0f, Time::timeScale);
    const RenderStats& s = render_.stats();
    ImGui::Text("Draws %d  drawn %d  culled %d  particles %d", s.drawCalls, s.renderersDrawn,
                s.renderersCulled, s.particlesDrawn);
    ImGui::Text("Behaviours %zu  tasks %zu", app_.world().LiveBehaviourCount(),
                app_.world().RunningCoroutines());
    if (const PhysicsWorld* physics = PhysicsWorld::Instance()) {
        const PhysicsStats& p = physics->stats();
        ImGui::Text("Physics %.2f ms: %d bodies (%d awake), %d static, %d triggers",
                    p.stepMilliseconds, p.bodies, p.awakeBodies, p.staticColliders, p.triggers);
        ImGui::Text("  pairs %d  touching %d  in triggers %d", p.broadphasePairs, p.touchingPairs,
                    p.triggerContacts);
    }
#ifdef SIPHON_NAVIGATION
    if (const NavWorld* nav = app_.GetService<NavWorld>())
        ImGui::Text("Navigation: %zu meshes, %d polygons, %d agents", nav->meshes().size(),
                    nav->polygonCount(), nav->agentCount());
#endif
}

void DevOverlay::DrawHierarchy() {
    for (Scene* scene : app_.world().LoadedScenes()) {
        // Every scene's tree node has the label "scene", so the pointer is what keeps their ImGui
        // ids apart.
        ImGui::PushID(scene);
        if (ImGui::TreeNode("scene", "%s (%d)", scene->name().c_str(), scene->buildIndex())) {
            // Copy: toggling an object may change the roots while we walk them.
            std::vector<Ref<GameObject>> roots;
            for (Transform* t : scene->rootTransforms()) roots.emplace_back(t->gameObject());
            for (auto& root : roots)
                if (root) DrawNode(root->transform());
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

// Draws one object's row and, while it is open, its children by recursion. The ids pushed on the
// way down let all rows reuse the labels "##active" and "node".
void DevOverlay::DrawNode(Transform& node) {
    GameObject* object = node.gameObject();
    ImGui::PushID(object);
    bool active = object->activeSelf();
    // Takes effect in the middle of the drawing, so the rest of the row already shows the new
    // state.
    if (ImGui::Checkbox("##active", &active)) object->SetActive(active);
    ImGui::SameLine();
    // With OpenOnArrow a single click on the name selects the object without also unfolding it.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (node.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.Get() == object) flags |= ImGuiTreeNodeFlags_Selected;
    // The same test guards the pop below, and nothing between the two changes the state, so the
    // colour stack stays balanced.
    if (!object->activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    bool open = ImGui::TreeNodeEx("node", flags, "%s", object->name.c_str());
    if (!object->activeInHierarchy()) ImGui::PopStyleColor();
    // Refers to the item drawn last, so it has to stay ahead of the children's rows.
    if (ImGui::IsItemClicked()) selected_ = object;
    if (open) {
        // Copied for the same reason as the roots: a checkbox further down may change this list
        // during the walk. Each entry is tested just before it is drawn.
        std::vector<Ref<GameObject>> children;
        for (Transform* child : node.children()) children.emplace_back(child->gameObject());
        for (auto& child : children)
            if (child) DrawNode(child->transform());
        // Leaf rows report open as well, so they reach this pop too.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::DrawSelection() {
    GameObject* object = selected_.Get();
    if (!object) {
        ImGui::TextDisabled("Click an object in the hierarchy");
        return;
    }
    const Transform& t = object->transform();
    ImGui::Text("%s  tag %s  layer %d", object->name.c_str(), object->tag.c_str(), object->layer);
    Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale(), w = t.position();
    ImGui::Text("local position %.2f %.2f %.2f", p.x, p.y, p.z);
    ImGui::Text("local rotation %.1f %.1f %.1f", r.x, r.y, r.z);
    ImGui::Text("local scale    %.2f %.2f %.2f", s.x, s.y, s.z);
    ImGui::Text("world position %.2f %.2f %.2f", w.x, w.y, w.z);
    for (const auto& component : object->components()) {
        const Behaviour& b = *component;
        // typeid on a reference gives the component's actual class, not Behaviour.
        ImGui::BulletText("%s%s", Demangle(typeid(b).name()).c_str(), b.enabled() ? "" : " (off)");
    }
}

}  // namespace siphon
