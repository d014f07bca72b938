#pragma once
// The developer overlay, toggled with F1: the scene hierarchy with active
// flags, the selected object's pose and components, frame time, and counts
// of the renderer, physics and navigation.
#include <string>

#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"

namespace siphon {

class Application;
class RenderWorld;

class DevOverlay : public EngineService {
  public:
    DevOverlay(Application& app, RenderWorld& render);
    ~DevOverlay() override;
    const char* ServiceName() const override { return "DevOverlay"; }

    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    GameObject* selected() const { return selected_.Get(); }

    /// A readable C++ type name ("siphon::MeshRenderer") from a mangled one.
    static std::string Demangle(const char* mangled);

  private:
    void Draw();
    void DrawStats();
    void DrawHierarchy();
    void DrawNode(Transform& node);
    void DrawSelection();

    Application& app_;
    RenderWorld& render_;
    int hook_ = 0;
    bool visible_ = false;
    Ref<GameObject> selected_;
    float smoothedFrameMs_ = 0.0f;
};

}  // namespace siphon
