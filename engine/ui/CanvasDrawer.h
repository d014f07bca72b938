#pragma once
// Draws the canvases into a Dear ImGui draw list: every shown canvas in sort
// order, each object's images and texts in hierarchy order, scroll views
// clipped to their viewports. The renderer calls DrawAll once per frame
// between ImGui::NewFrame() and ImGui::Render(), for example into
// ImGui::GetBackgroundDrawList() so developer windows stay on top.
// Text uses ImGui::GetFont() at an explicit pixel size. Our screen pixels
// (bottom-left origin) map onto ImGui's display (top-left origin), scaled when
// io.DisplaySize differs from Screen::width/height.
#include <memory>
#include <string>
#include <vector>

struct ImDrawList;

namespace siphon {

class Canvas;

class CanvasDrawer {
  public:
    CanvasDrawer();
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    /// Needs a current ImGui context with a built font atlas; logs once and
    /// draws nothing otherwise.
    void DrawAll(ImDrawList* list);
    void Draw(const Canvas& canvas, ImDrawList* list);

  private:
    class Visitor;
    ImDrawList& Scratch(const ImDrawList& like);
    /// Bad data is logged once per drawer, not once per frame.
    void ReportOnce(const std::string& message);
    std::unique_ptr<ImDrawList> scratch_;  ///< shapes on their way into a radial fill
    std::vector<std::string> reported_;
};

}  // namespace siphon
