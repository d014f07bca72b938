/*
 * Owns the ImGui context from constructor to destructor and feeds it fonts, time and pointer
 * state. Pointer and wheel input is stored as it arrives and handed over in BeginFrame, which must
 * be paired with EndFrame. Without a working GL backend the same frame cycle runs, but nothing is
 * drawn.
 */
#include "engine/render/ImGuiHost.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

namespace siphon {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The size check also keeps the four-byte comparisons inside the data, and an unreadable file
// arrives here as empty.
bool LooksLikeFont(const std::vector<unsigned char>& data) {
    // TrueType or OpenType magic; anything else would trip the rasteriser.
    if (data.size() < 12) return false;
    static const unsigned char kTrueType[] = {0, 1, 0, 0};
    return std::memcmp(data.data(), kTrueType, 4) == 0 ||
           std::memcmp(data.data(), "true", 4) == 0 || std::memcmp(data.data(), "OTTO", 4) == 0;
}

}  // namespace

ImGuiHost::ImGuiHost(bool withGl) : withGl_(withGl) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    LoadFonts();
    if (withGl_) {
        ok_ = ImGui_ImplOpenGL3_Init(SIPHON_GLSL_VERSION);
        if (!ok_) Log::Error("Dear ImGui's OpenGL3 backend did not start");
        // After a failed start the host acts as if made without GL, so later frames and the
        // destructor skip the backend.
        withGl_ = ok_;
    }
    if (!withGl_) {
        // Without a renderer the atlas is still built, so text can be measured.
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // The pixels are not used; asking for them makes ImGui build the atlas.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
}

ImGuiHost::~ImGuiHost() {
    if (withGl_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiHost::LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    // The order here fixes the atlas indices that CanvasFont and OverlayFont look up.
    struct Wanted {
        const char* path;
        float size;
    } wanted[] = {{kRegularFont, kCanvasFontSize},
                  {kBoldFont, kCanvasFontSize},
                  {kRegularFont, kOverlayFontSize}};
    for (const Wanted& w : wanted) {
        std::ifstream in(w.path, std::ios::binary);
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        ImFontConfig config;
        // The bytes belong to fontData_, so the atlas must not free them.
        config.FontDataOwnedByAtlas = false;
        // Large canvas glyphs are sharp without oversampling, and the atlas stays small.
        config.OversampleH = w.size >= kCanvasFontSize ? 1 : 2;
        config.OversampleV = 1;
        if (!LooksLikeFont(data)) {
            Log::Warn("Font {} is missing or not a font; using the built-in font", w.path);
            config.SizePixels = w.size;
            // The built-in font still takes this entry's place, so the indices after it don't
            // shift.
            io.Fonts->AddFontDefault(&config);
            continue;
        }
        // When fontData_ grows, the inner vectors are moved and their buffers stay put, so
        // pointers given to the atlas earlier remain valid.
        fontData_.push_back(std::move(data));
        auto& bytes = fontData_.back();
        io.Fonts->AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), w.size,
                                       &config);
    }
    io.FontDefault = io.Fonts->Fonts[0];
}

ImFont* ImGuiHost::CanvasFont(bool bold) {
    return ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts->Fonts[bold ? 1 : 0] : nullptr;
}

ImFont* ImGuiHost::OverlayFont() {
    return ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts->Fonts[2] : nullptr;
}

void ImGuiHost::SetPointer(Vec2 screenPos, bool down) {
    pointer_ = screenPos;
    pointerDown_ = down;
}

void ImGuiHost::BeginFrame(float dt, int width, int height) {
    ImGuiIO& io = ImGui::GetIO();
    height_ = std::max(1, height);
    io.DisplaySize = ImVec2(static_cast<float>(std::max(1, width)), static_cast<float>(height_));
    // ImGui expects time to advance, so a paused clock's 0 becomes 0.0001 s.
    io.DeltaTime = std::max(dt, 1e-4f);
    if (withGl_) ImGui_ImplOpenGL3_NewFrame();
    // ImGui counts y downwards from the top.
    io.MousePos = pointer_.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX)
                                    : ImVec2(pointer_.x, static_cast<float>(height_) - pointer_.y);
    io.MouseDown[0] = pointerDown_;
    io.MouseWheel = wheel_;
    // Steps add up between frames and are cleared here so each counts once.
    wheel_ = 0.0f;
    ImGui::NewFrame();
}

void ImGuiHost::EndFrame() {
    // Needed without GL too, since it closes the frame that NewFrame opened.
    ImGui::Render();
    if (withGl_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace siphon
