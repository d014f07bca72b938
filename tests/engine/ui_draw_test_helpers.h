#pragma once
// A real Dear ImGui context without a GPU: the canvas draws into the
// foreground draw list and tests read back vertices and clip rects.
#include <imgui.h>

#include <vector>

#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/DrawUtil.h"
#include "tests/engine/ui_test_helpers.h"

namespace siphon::test {

struct DrawnVertex {
    ImVec2 pos;
    ImU32 col;
    ImVec4 clip;  ///< the clip rect of the draw command that uses it
};

class DrawTest : public UiTest {
  protected:
    explicit DrawTest(int w = 540, int h = 960) : UiTest(w, h) {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int tw = 0, th = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
        io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
        io.DeltaTime = 1.0f / 60.0f;
    }
    ~DrawTest() override { ImGui::DestroyContext(context_); }

    /// One ImGui frame with the canvases drawn; returns every vertex drawn,
    /// once per index that uses it.
    std::vector<DrawnVertex> Draw() {
        ImGui::NewFrame();
        ImDrawList* list = ImGui::GetForegroundDrawList();
        drawer.DrawAll(list);
        std::vector<DrawnVertex> out;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                ImDrawIdx idx = list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
                const ImDrawVert& v = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + idx)];
                out.push_back({v.pos, v.col, cmd.ClipRect});
            }
        }
        ImGui::Render();
        return out;
    }

    /// Vertices of one colour (any alpha above `minAlpha`, so the
    /// anti-aliasing fringe can be left out).
    static std::vector<DrawnVertex> OfColor(const std::vector<DrawnVertex>& all, Color color,
                                            int minAlpha = 1) {
        ImU32 rgb = ToImU32(color) & ~IM_COL32_A_MASK;
        std::vector<DrawnVertex> out;
        for (const DrawnVertex& v : all)
            if ((v.col & ~IM_COL32_A_MASK) == rgb &&
                static_cast<int>((v.col >> IM_COL32_A_SHIFT) & 0xFF) >= minAlpha)
                out.push_back(v);
        return out;
    }

    static ImRectF Bounds(const std::vector<DrawnVertex>& vs) {
        ImRectF r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const DrawnVertex& v : vs) {
            r.min.x = std::min(r.min.x, v.pos.x);
            r.min.y = std::min(r.min.y, v.pos.y);
            r.max.x = std::max(r.max.x, v.pos.x);
            r.max.y = std::max(r.max.y, v.pos.y);
        }
        return r;
    }

    CanvasDrawer drawer;

  private:
    ImGuiContext* context_ = nullptr;
};

}  // namespace siphon::test
