#pragma once
// A 540x960 screen for benchmarks of canvas screens without a window: an ImGui context
// with its font atlas built, as the canvas drawer needs it, sized like a phone in portrait.
#include <imgui.h>

#include <memory>

#include "engine/core/Screen.h"

namespace siphon::bench {

struct UiScreen {
    std::unique_ptr<ImGuiContext, void (*)(ImGuiContext*)> context{ImGui::CreateContext(),
                                                                   ImGui::DestroyContext};
    UiScreen() {
        Screen::width = 540;
        Screen::height = 960;
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = ImVec2(540, 960);
        io.DeltaTime = 1.0f / 60.0f;
    }
};

}  // namespace siphon::bench
