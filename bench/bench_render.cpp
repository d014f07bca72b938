// One rendered frame of a busy planet on llvmpipe: 2,000 instanced gems, 20
// digging chunks of 600 vertices with a tenth of their vertices moving every
// frame, with and without a full game canvas over it: plain (full size, no
// samples, no filter), 4x multisampled, edge-filtered, and as the game ships
// it (graphics.json: 4x on a GPU; on llvmpipe the edge filter instead).
// Run under SDL_VIDEODRIVER=offscreen (or Xvfb).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/GraphicsTuning.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace siphon {
namespace {

// CPU seconds of every thread of the process: llvmpipe's drawing threads
// included, so a frame's cost reads the same on a busy machine.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr int kPlain = 0, kMultisampled = 1, kShipped = 2, kFiltered = 3;
constexpr int kGems = 2000;
constexpr int kChunks = 20;
constexpr int kChunkSide = 24;  // 24 x 25 = 600 vertices

// A six-sided bipyramid: the low-poly gem.
std::shared_ptr<Mesh> GemMesh() {
    std::vector<Vec3> v{{0, 0.15f, 0}, {0, -0.15f, 0}};
    for (int i = 0; i < 6; ++i)
        v.push_back({0.1f * std::cos(i * 1.0472f), 0.0f, 0.1f * std::sin(i * 1.0472f)});
    std::vector<std::uint32_t> t;
    for (std::uint32_t i = 0; i < 6; ++i) {
        std::uint32_t a = 2 + i, b = 2 + (i + 1) % 6;
        t.insert(t.end(), {0, b, a, 1, a, b});
    }
    auto mesh = std::make_shared<Mesh>("Gem");
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> ChunkMesh(float cell) {
    std::vector<Vec3> v;
    std::vector<Vec4> c;
    for (int z = 0; z <= kChunkSide; ++z)
        for (int x = 0; x < kChunkSide; ++x) {
            v.push_back({x * cell, 0.2f * std::sin(x * 0.9f + z * 0.4f), z * cell});
            c.push_back({0.55f + 0.05f * (x % 3), 0.42f, 0.28f, 1.0f});
        }
    std::vector<std::uint32_t> t;
    for (int z = 0; z < kChunkSide; ++z)
        for (int x = 0; x + 1 < kChunkSide; ++x) {
            std::uint32_t a = z * kChunkSide + x, b = a + kChunkSide;
            t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    auto mesh = std::make_shared<Mesh>("Chunk");
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetTriangles(t);
    mesh->RecalculateBounds();
    mesh->MarkDynamic();
    return mesh;
}

GameObject* UiBox(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* go = GameObject::Create("Box", &parent->transform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchor(anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return go;
}

// About what the game canvas shows while digging: counters, buttons, a progress bar, labels.
void BuildCanvas() {
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    const char* icons[] = {"coin", "cash", "star", "gem", "gear", "sound", "video", "lock"};
    for (int i = 0; i < 40; ++i) {
        Vec2 anchor{(i % 5) * 0.2f + 0.1f, (i / 5) * 0.12f + 0.06f};
        auto* image = UiBox(root, anchor, {0, 0}, {160, 90})->AddComponent<Image>();
        if (i % 5 == 0) {
            image->SetIcon(icons[(i / 5) % 8]);
        } else {
            image->shape = i % 2 ? ImageShape::RoundedRect : ImageShape::Rect;
            image->color = {0.1f, 0.1f, 0.2f, 0.6f};
        }
        if (i == 7) {
            image->filled = true;
            image->fillAmount = 0.6f;
        }
    }
    for (int i = 0; i < 20; ++i) {
        Vec2 anchor{(i % 4) * 0.25f + 0.125f, (i / 4) * 0.2f + 0.1f};
        auto* text = UiBox(root, anchor, {0, -60}, {240, 60})->AddComponent<Text>();
        text->text = i % 2 ? "12.5K" : "Upgrade";
        text->fontSize = 40.0f;
        text->outline.enabled = i % 3 == 0;
    }
}

struct Scene {
    std::vector<std::shared_ptr<Mesh>> chunks;
};

Scene BuildScene(bool withCanvas) {
    Scene scene;
    auto* camera = GameObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 12, -14});
    camera->transform().LookAt({0, 0, 2});
    camera->AddComponent<Camera>()->clearFlags = CameraClear::Sky;
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    RenderSettings::fog = true;

    auto gem = GemMesh();
    std::shared_ptr<Material> gemMaterials[3] = {
        std::make_shared<Material>("Blue", Vec4(0.2f, 0.7f, 1.0f, 1)),
        std::make_shared<Material>("Pink", Vec4(1.0f, 0.3f, 0.6f, 1)),
        std::make_shared<Material>("Gold", Vec4(1.0f, 0.8f, 0.2f, 1))};
    // As the game's gems and soil: closed or seen from one side only, so one side is skipped.
    for (auto& m : gemMaterials) m->culling = FaceCulling::Back;
    for (int i = 0; i < kGems; ++i) {
        auto* go = GameObject::Create("Gem");
        go->transform().SetPosition({(i % 50) * 0.4f - 10.0f, 0.3f, (i / 50) * 0.4f - 6.0f});
        go->transform().SetEulerAngles({0, i * 13.0f, 0});
        go->AddComponent<MeshRenderer>(gem, gemMaterials[i % 3]);
    }
    auto soil = std::make_shared<Material>("Soil");
    soil->smoothColors = true;
    soil->culling = FaceCulling::Back;
    for (int i = 0; i < kChunks; ++i) {
        auto mesh = ChunkMesh(0.35f);
        auto* go = GameObject::Create("Chunk");
        go->transform().SetPosition({(i % 5) * 8.4f - 21.0f, -0.3f, (i / 5) * 8.75f - 10.0f});
        go->AddComponent<MeshRenderer>(mesh, soil);
        scene.chunks.push_back(mesh);
    }
    if (withCanvas) BuildCanvas();
    return scene;
}

void BM_RenderFrame(benchmark::State& state) {
    const bool withCanvas = state.range(0) != 0;
    const int mode = static_cast<int>(state.range(1));
    // Throughput, as the game runs: the renderer's own fences keep two frames in flight, so
    // the next frame's scene work overlaps the rasteriser's threads drawing this one. With
    // SIPHON_BENCH_LATENCY set, each frame is finished before the next starts instead.
    const bool latency = std::getenv("SIPHON_BENCH_LATENCY") != nullptr;
    Log::SetConsoleLevel(LogLevel::Warn);
    Application app(true);
    PlatformOptions options;
    options.vsync = false;
    if (mode == kPlain || mode == kFiltered) {
        options.graphics.msaaSamples = 0;
        options.graphics.multisampleInSoftware = true;
        options.graphics.edgeFilter = mode == kFiltered;
    } else if (mode == kMultisampled) {
        options.graphics.msaaSamples = 4;
        options.graphics.multisampleInSoftware = true;
    } else {
        options.graphics = TunedGraphics();
    }
    if (!InstallPlatform(app, options)) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under Xvfb)");
        return;
    }
    Scene scene = BuildScene(withCanvas);
    app.StepFrames(2);  // first uploads and shader warm-up
    glFinish();
    const int moved = kChunkSide * (kChunkSide + 1) / 10;
    int frame = 0;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        // A tenth of every chunk's vertices sink a little, as under the vacuum.
        for (auto& mesh : scene.chunks) {
            auto& v = mesh->MutableVertices();
            for (int i = 0; i < moved; ++i) v[(frame * 37 + i * 10) % v.size()].y -= 0.001f;
            mesh->MarkPositionsDirty();
        }
        app.Step(1.0f / 60.0f);
        if (latency) glFinish();  // llvmpipe draws when flushed: count the whole frame
        ++frame;
    }
    glFinish();
    // All threads' CPU per frame, in ms; on two free cores a frame takes about half of it.
    const double cpuMs =
        (ProcessCpuSeconds() - cpuStart) * 1e3 / static_cast<double>(std::max(1, frame));
    // Pixels shaded in one more frame, scene and interface: the fill a frame
    // costs, counted the same however busy the machine is.
    if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
        app.Step(1.0f / 60.0f);
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 shaded = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &shaded);
        glDeleteQueries(1, &query);
        state.counters["kFragments"] = static_cast<double>(shaded) / 1000.0;
    }
    state.counters["allCpuMs"] = cpuMs;
    const RenderStats& s = RenderWorld::Instance()->stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["drawn"] = s.renderersDrawn;
    state.counters["uploads"] = s.meshPositionUploads;
    if (auto* gl = dynamic_cast<GlRenderWorld*>(RenderWorld::Instance())) {
        state.counters["samples"] = gl->sceneSamples();
        state.counters["filtered"] = gl->sceneEdgeFiltered() ? 1 : 0;
    }
    if (const ImDrawData* ui = ImGui::GetCurrentContext() ? ImGui::GetDrawData() : nullptr)
        state.counters["uiVertices"] = ui->TotalVtxCount;
    RenderSettings::Reset();
}

// Modes: 0 plain, 1 4x multisampled (even on a software rasteriser), 2 what
// the game ships (graphics.json: 4x on a GPU; the edge filter on llvmpipe),
// 3 the edge filter alone.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"canvas", "mode"})
    ->ArgsProduct({{0, 1}, {kPlain, kMultisampled, kShipped, kFiltered}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace siphon
