#include <imgui.h>
#include <imgui_internal.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/DevOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/GlApi.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render_gl_fixture.h"
#include "tests/engine/storage_temp_folder.h"

namespace siphon {
namespace {

using test::ExpectNear;
using test::GlFixture;

class RenderGl : public GlFixture {
  protected:
    // A camera at z = -10 looking at the origin over a dark background.
    void AddCamera() {
        auto* go = GameObject::Create("Camera");
        go->tag = "MainCamera";
        go->transform().SetPosition({0, 0, -10});
        camera_ = go->AddComponent<Camera>();
        camera_->backgroundColor = {0.1f, 0.1f, 0.1f, 1.0f};
    }
    Camera* camera_ = nullptr;
};

TEST_F(RenderGl, CubeBlendedQuadAndTextLandWhereExpected) {
    AddCamera();
    // The sun shines along the view, straight onto the cube's front face; with
    // no ambient light that face shows exactly its colour.
    RenderSettings::ambientLight = Vec3(0.0f);
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetForward({0, 0, 1});
    auto* light = sun->AddComponent<Light>();
    light->color = Vec3(1.0f);
    light->intensity = 1.0f;

    auto* cube = GameObject::Create("Cube");
    cube->transform().SetEulerAngles({0, 0, 0});
    cube->AddComponent<MeshRenderer>(MakeCube(2.0f),
                                     std::make_shared<Material>("Red", Vec4(0.8f, 0.2f, 0.2f, 1)));

    // Half-transparent blue glass over the right half of the cube, nearer the camera.
    auto glass = std::make_shared<Material>("Glass", Vec4(0.0f, 0.0f, 1.0f, 0.5f));
    glass->transparent = true;
    glass->unlit = true;
    auto* quad = GameObject::Create("Glass");
    quad->transform().SetPosition({1.5f, 0, -3});
    quad->transform().SetLocalScale({3, 6, 1});
    quad->AddComponent<MeshRenderer>(MakeQuad(1.0f), glass);

    // A canvas label in the top-left corner: 1080x1920 canvas units on a 540x960 screen,
    // so its rect is 200x64 pixels from (20, 20) below the top edge.
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* label = GameObject::Create("Label", &canvas->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->SetAnchor({0, 1});
    rect->pivot = {0, 1};
    rect->anchoredPosition = {40, -40};
    rect->sizeDelta = {400, 128};
    auto* title = label->AddComponent<Text>();
    title->text = "Siphon";
    title->fontSize = 110.0f;
    title->alignment = HorizontalAlign::Left;
    title->verticalAlignment = VerticalAlign::Top;
    app_->Step(1.0f / 60.0f);

    const Vec3 centre = camera_->WorldToScreenPoint({0, 0, -1});
    ASSERT_NEAR(centre.x, 270.0f, 0.5f);
    const int cy = static_cast<int>(centre.y);
    ExpectNear(At(230, cy), {204, 51, 51}, 3, "cube only");
    ExpectNear(At(310, cy), {102, 25, 153}, 3, "cube behind the glass");
    ExpectNear(At(450, cy), {13, 13, 140}, 3, "background behind the glass");
    ExpectNear(At(60, 100), {26, 26, 26}, 2, "background");

    // The text's rect (top-left at 20, 20 in interface coordinates) holds white glyph pixels.
    auto text = render_->ReadPixels(20, Screen::height - 84, 200, 64);
    ASSERT_EQ(text.size(), 200u * 64u * 4u);
    int white = 0;
    for (std::size_t i = 0; i < text.size(); i += 4) white += text[i] > 240 && text[i + 2] > 240;
    EXPECT_GT(white, 800);
    auto below = render_->ReadPixels(20, Screen::height - 184, 200, 64);
    int whiteBelow = 0;
    for (std::size_t i = 0; i < below.size(); i += 4) whiteBelow += below[i] > 240;
    EXPECT_EQ(whiteBelow, 0);
}

// A white square turned 30 degrees on black: its slanted edges show
// in-between greys only when the scene is multisampled, and a scene drawn
// at a lower resolution still lands where the camera puts it.
TEST_F(RenderGl, MultisampledFilteredAndScaledScenesKeepTheirPlaceAndSoftenEdges) {
    struct Case {
        int samples;
        float scale;
        float softwareScale;  ///< the offscreen context rasterises in software
        bool edgeFilter;
        bool multisampled;
        bool filtered;
        bool softEdges;
    };
    for (const Case c : {Case{0, 1.0f, 1.0f, false, false, false, false},
                         Case{4, 1.0f, 1.0f, false, true, false, true},
                         Case{4, 0.5f, 1.0f, false, true, false, true},
                         Case{0, 1.0f, 0.5f, false, false, false, true},
                         // Without samples the filter smooths; with them it stands aside.
                         Case{0, 1.0f, 1.0f, true, false, true, true},
                         Case{4, 1.0f, 1.0f, true, true, false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.samples << " samples at scale " << c.scale << ", in software "
                     << c.softwareScale << ", filter " << c.edgeFilter);
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (c.softwareScale < 1.0f &&
            std::string(name ? name : "").find("llvmpipe") == std::string::npos)
            continue;  // a GPU draws at full size
        auto* gl = dynamic_cast<GlRenderWorld*>(render_);
        ASSERT_NE(gl, nullptr);
        // llvmpipe multisamples only when asked, and then draws as a GPU would.
        gl->graphics = {c.samples, c.scale, c.samples > 0, c.softwareScale, c.edgeFilter};
        AddCamera();
        camera_->backgroundColor = {0, 0, 0, 1};
        auto white = std::make_shared<Material>("White", Vec4(1.0f));
        white->unlit = true;
        auto* square = GameObject::Create("Square");
        square->transform().SetEulerAngles({0, 0, 30});
        square->transform().SetLocalScale({4, 4, 1});
        square->AddComponent<MeshRenderer>(MakeQuad(1.0f), white);
        app_->Step(1.0f / 60.0f);

        if (c.multisampled) {
            EXPECT_GT(gl->sceneSamples(), 0);
        } else {
            EXPECT_EQ(gl->sceneSamples(), 0);
        }
        EXPECT_EQ(gl->sceneEdgeFiltered(), c.filtered);
        const Vec3 centre = camera_->WorldToScreenPoint({0, 0, 0});
        ExpectNear(At(static_cast<int>(centre.x), static_cast<int>(centre.y)), {255, 255, 255}, 2,
                   "centre");
        ExpectNear(At(10, 10), {0, 0, 0}, 2, "corner");
        // A square of about 330 pixels has a rim of some 1,300 edge pixels.
        auto frame = render_->ReadPixels(0, 0, Screen::width, Screen::height);
        ASSERT_FALSE(frame.empty());
        int greys = 0;
        for (std::size_t i = 0; i < frame.size(); i += 4) greys += frame[i] > 20 && frame[i] < 235;
        if (c.softEdges) {
            EXPECT_GT(greys, 400);
        } else {
            EXPECT_EQ(greys, 0);
        }
        for (GameObject* go : {square, camera_->gameObject()}) DestroyImmediate(go);
    }
}

// A quad seen from each side: a culling material skips exactly one side, and
// a plain material drawn after it still shows both.
TEST_F(RenderGl, CullingSkipsOneSideOnlyForItsOwnMaterial) {
    AddCamera();
    auto culled = std::make_shared<Material>("Culled", Vec4(1.0f));
    culled->unlit = true;
    culled->culling = FaceCulling::Back;
    auto plain = std::make_shared<Material>("Plain", Vec4(0.0f, 1.0f, 0.0f, 1.0f));
    plain->unlit = true;
    auto quad = [&](const char* name, float x, float turn, std::shared_ptr<Material> m) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({x, 0, 0});
        go->transform().SetEulerAngles({0, turn, 0});
        go->AddComponent<MeshRenderer>(MakeQuad(1.5f), std::move(m));
        return camera_->WorldToScreenPoint({x, 0, 0});
    };
    const Vec3 a = quad("CulledA", -2.2f, 0.0f, culled);
    const Vec3 b = quad("CulledB", -0.7f, 180.0f, culled);
    const Vec3 c = quad("PlainA", 0.8f, 0.0f, plain);
    const Vec3 d = quad("PlainB", 2.3f, 180.0f, plain);
    app_->Step(1.0f / 60.0f);
    auto white = [&](Vec3 p) { return At(static_cast<int>(p.x), static_cast<int>(p.y)).r > 200; };
    EXPECT_NE(white(a), white(b)) << "one side of the culled quad shows, the other does not";
    ExpectNear(At(static_cast<int>(c.x), static_cast<int>(c.y)), {0, 255, 0}, 2, "plain front");
    ExpectNear(At(static_cast<int>(d.x), static_cast<int>(d.y)), {0, 255, 0}, 2, "plain back");
}

TEST_F(RenderGl, ManyRenderersOfOneMeshAreOneInstancedDraw) {
    AddCamera();
    auto gem = MakeCube(0.2f);
    auto material = std::make_shared<Material>("Gem", Vec4(0.2f, 0.9f, 0.4f, 1.0f));
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("Gem");
        go->transform().SetPosition({(i % 20) * 0.3f - 3.0f, (i / 20) * 0.3f - 2.0f, 0});
        go->AddComponent<MeshRenderer>(gem, material);
    }
    // One renderer far behind the camera is culled, one disabled is skipped.
    auto* behind = GameObject::Create("Behind");
    behind->transform().SetPosition({0, 0, -50});
    behind->AddComponent<MeshRenderer>(gem, material);
    auto* off = GameObject::Create("Off");
    off->AddComponent<MeshRenderer>(gem, material)->SetEnabled(false);

    app_->Step(1.0f / 60.0f);
    const RenderStats& s = render_->stats();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.instancedBatches, 1);
    EXPECT_EQ(s.renderersDrawn, 300);
    EXPECT_EQ(s.renderersCulled, 1);
}

TEST_F(RenderGl, DynamicPositionsUploadOnlyInFramesWhereTheyChanged) {
    AddCamera();
    // A patch of soil: positions and triangles only, as chunks are.
    auto mesh = std::make_shared<Mesh>("Chunk");
    mesh->SetVertices(std::vector<Vec3>{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    mesh->MarkDynamic();
    GameObject::Create("Chunk")->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>());

    app_->Step(1.0f / 60.0f);
    EXPECT_EQ(render_->stats().meshFullUploads, 1);
    EXPECT_EQ(render_->stats().meshPositionUploads, 0);

    app_->Step(1.0f / 60.0f);  // nothing changed
    EXPECT_EQ(render_->stats().meshFullUploads, 0);
    EXPECT_EQ(render_->stats().meshPositionUploads, 0);

    std::vector<Vec3> v = mesh->vertices();
    for (Vec3& p : v) p *= 0.5f;  // the soil sinks
    mesh->SetVertices(v);
    app_->Step(1.0f / 60.0f);
    EXPECT_EQ(render_->stats().meshPositionUploads, 1);
    EXPECT_EQ(render_->stats().meshFullUploads, 0);

    app_->Step(1.0f / 60.0f);
    EXPECT_EQ(render_->stats().meshPositionUploads, 0);

    v.push_back(Vec3(0.0f));  // a new vertex count is a new layout
    mesh->SetVertices(v);
    app_->Step(1.0f / 60.0f);
    EXPECT_EQ(render_->stats().meshFullUploads, 1);
    EXPECT_EQ(render_->stats().totalPositionUploads, 1);
}

TEST_F(RenderGl, MeshKeptFromAnEarlierWindowIsUploadedAgain) {
    auto mesh = MakeCube(2.0f, Vec4(0.2f, 0.8f, 0.2f, 1.0f));
    auto unlit = std::make_shared<Material>();
    unlit->unlit = true;
    AddCamera();
    GameObject::Create("Cube")->AddComponent<MeshRenderer>(mesh, unlit);
    app_->Step(1.0f / 60.0f);
    TearDown();
    SetUp();  // a second window with a fresh context
    AddCamera();
    GameObject::Create("Cube")->AddComponent<MeshRenderer>(mesh, unlit);
    app_->Step(1.0f / 60.0f);
    EXPECT_EQ(render_->stats().meshFullUploads, 1);
    ExpectNear(At(270, 480), {51, 204, 51}, 2, "cube drawn by the second window");
}

TEST_F(RenderGl, BrokenMeshIsSkippedWithOneLogLine) {
    AddCamera();
    auto mesh = std::make_shared<Mesh>("Broken");
    mesh->SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles(std::vector<std::uint32_t>{0, 1, 7});
    mesh->SetBounds({Vec3(0.0f), Vec3(1.0f)});
    GameObject::Create("Broken")->AddComponent<MeshRenderer>(mesh, std::make_shared<Material>());
    LogCapture log;
    app_->StepFrames(3);
    EXPECT_EQ(log.Count("Mesh 'Broken' is not drawn"), 1);
    EXPECT_EQ(render_->stats().drawCalls, 0);
}

TEST_F(RenderGl, ScreenshotOnExitWritesTheLastFrameAsPng) {
    TempDataFolder folder;
    const auto path = folder / "shot.png";
    AddCamera();
    camera_->backgroundColor = {0.0f, 0.5f, 1.0f, 1.0f};
    auto* gl = dynamic_cast<GlRenderWorld*>(render_);
    ASSERT_NE(gl, nullptr);
    gl->SetScreenshotOnExit(path);
    app_->StepFrames(2);
    app_.reset();  // shutting down writes it

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_NEAR(data[1], 128, 1);
    EXPECT_EQ(data[2], 255);
    stbi_image_free(data);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(RenderGl, DeveloperOverlayOpensWithF1AndWalksTheHierarchy) {
    // Presses F1 during the frame, as the event pump would.
    struct PressF1 : Behaviour {
        void Update() override {
            if (pending) Input::FeedKey(KeyCode::F1, true);
            pending = false;
        }
        bool pending = false;
    };
    AddCamera();
    auto* parent = GameObject::Create("Planet");
    GameObject::Create("Chunk 1:0:0", &parent->transform())->SetActive(false);
    auto* press = GameObject::Create("Keys")->AddComponent<PressF1>();
    auto* overlay = app_->GetService<DevOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->visible());
    press->pending = true;
    app_->Step(1.0f / 60.0f);
    EXPECT_TRUE(overlay->visible());
    ImGuiWindow* window = ImGui::FindWindowByName("Developer (F1)");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Active);
    app_->Step(1.0f / 60.0f);  // stays open with the key held
    EXPECT_TRUE(overlay->visible());
    Input::Reset();
}

TEST_F(RenderGl, NoMoreThanTwoFramesWaitInTheDriver) {
    // The offscreen driver's swap never blocks: only the renderer's own fences hold it back.
    auto* gl = dynamic_cast<GlRenderWorld*>(render_);
    ASSERT_NE(gl, nullptr);
    AddCamera();
    GameObject::Create("Cube")->AddComponent<MeshRenderer>(
        MakeCube(1.0f), std::make_shared<Material>("Red", Vec4(0.8f, 0.2f, 0.2f, 1)));
    std::size_t most = 0;
    for (int frame = 0; frame < 30; ++frame) {
        app_->StepFrames(1);
        most = std::max(most, gl->framesInFlight());
    }
    EXPECT_EQ(most, 2u);
}

}  // namespace
}  // namespace siphon
