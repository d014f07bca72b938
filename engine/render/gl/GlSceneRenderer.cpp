/*
 * Draws the mesh renderers one camera sees with as few instanced draws as their meshes and
 * materials allow. Draw clears, lets Gather cull and sort, uploads one instance per item, then
 * draws the opaque runs, the sky, the blended items and the sprites. An item's place in opaque_ or
 * blended_ decides its slot in the instance buffer, so neither list may change between the upload
 * and DrawItems. Init has to succeed first, as it builds the programs and buffers used here.
 */
#include "engine/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlMeshBuffers.h"
#include "engine/render/gl/GlShaders.h"

namespace siphon {

namespace {

// The six planes of a view-projection matrix, pointing inwards (Gribb and Hartmann).
struct Frustum {
    // Each plane holds its normal in xyz and its offset in w; a point is on the inner side when
    // dot(normal, point) + w is not negative.
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Vec4 row[4];
        // The matrix is stored by columns, so row r is gathered from element r of each column.
        for (int r = 0; r < 4; ++r) row[r] = Vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
        for (int i = 0; i < 3; ++i) {
            // A visible point has -w <= x <= w in clip space, so w + x and w - x are both at least
            // 0 and give two planes; y and z work the same way.
            planes[i * 2] = row[3] + row[i];
            planes[i * 2 + 1] = row[3] - row[i];
        }
        // With a normal of length 1 the plane equation yields a real distance, which Sees compares
        // with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5
    // outside still passes, as -1.5 is not below -2. Near a corner a sphere outside the view may
    // pass too, which costs a draw but loses nothing visible.
    bool Sees(Vec3 center, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
        return true;
    }
};

// Built on first use and kept for good, so items can hold a pointer to it.
const Material& DefaultMaterial() {
    static const Material material("Default", Vec4(1.0f));
    return material;
}

}  // namespace

GlSceneRenderer::GlSceneRenderer(std::weak_ptr<void> context) : context_(std::move(context)) {}

GlSceneRenderer::~GlSceneRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// Flat shading gives 3, or 1 with smoothColors; unlit gives 4, or 6 when flat without
// smoothColors. Unlit leaves bit 0 clear, so the result is never 5 or 7, the two variants Init
// does not build.
int GlSceneRenderer::VariantOf(const Material& m) {
    if (m.unlit) return 4 | (m.flatShading && !m.smoothColors ? 2 : 0);
    return (m.flatShading ? 1 : 0) | (m.flatShading && !m.smoothColors ? 2 : 0);
}

bool GlSceneRenderer::Init() {
    for (int v = 0; v < kVariants; ++v) {
        if ((v & 4) && (v & 1)) continue;  // unlit surfaces need no normal
        std::string defines;
        if (v & 1) defines += "#define FLAT_NORMAL\n";
        if (v & 2) defines += "#define FLAT_COLOR\n";
        if (v & 4) defines += "#define UNLIT\n";
        MeshProgram& m = mesh_[v];
        if (!m.program.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, defines))
            return false;
        const GlProgram& p = m.program;
        // A uniform that a variant's code does not use has location -1, which glUniform calls
        // ignore, so one setter serves every variant.
        m.viewProj = p.Uniform("uViewProj");
        m.cameraPos = p.Uniform("uCameraPos");
        m.lightDir = p.Uniform("uLightDir");
        m.lightColor = p.Uniform("uLightColor");
        m.ambient = p.Uniform("uAmbient");
        m.fogColor = p.Uniform("uFogColor");
        m.fog = p.Uniform("uFog");
        m.pointCount = p.Uniform("uPointCount");
        m.pointPlace = p.Uniform("uPointPlace");
        m.pointColor = p.Uniform("uPointColor");
    }
    if (!skyProgram_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) || !sprites_.Init())
        return false;
    skyTop_ = skyProgram_.Uniform("uTop");
    skyBottom_ = skyProgram_.Uniform("uBottom");
    // The sky triangle has no attributes, but a core profile still needs a vertex array bound to
    // draw it.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void GlSceneRenderer::Gather(const Camera& camera, RenderStats& stats) {
    opaque_.clear();
    blended_.clear();
    const Mat4 view = camera.worldToCameraMatrix();
    const Frustum frustum(camera.projectionMatrix() * view);
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        // Masking with 31 keeps the shift inside the 32-bit mask; layer 33 tests bit 1.
        if (!r->mesh || !(camera.cullingMask & (1u << (r->gameObject()->layer & 31)))) continue;
        Bounds b = r->worldBounds();
        if (!frustum.Sees(b.center, glm::length(b.extents))) {
            ++stats.renderersCulled;
            continue;
        }
        // Synced after the cull test, so a renderer outside the view costs no buffer work for this
        // camera.
        GlMeshBuffers* buffers = GlMeshBuffers::Sync(*r->mesh, context_, stats);
        if (!buffers->drawable()) continue;
        const Material* material = r->drawnMaterial() ? r->drawnMaterial() : &DefaultMaterial();
        float depth = (view * Vec4(b.center, 1.0f)).z;
        (material->Blended() ? blended_ : opaque_)
            .push_back({buffers, material, VariantOf(*material), r, depth});
    }
    // Opaque: the same mesh and shading kind next to each other, so each run is one draw;
    // runs go nearest first, so near ground hides far ground before it is shaded.
    auto sameRun = [](const Item& a, const Item& b) {
        // These three keys must match the sort below and the merge test in DrawItems; otherwise a
        // run splits into more draws or mixes state.
        return a.buffers == b.buffers && a.variant == b.variant &&
               a.material->culling == b.material->culling;
    };
    // The order among different meshes means nothing here; the sort only brings equal keys
    // together for the scan that follows.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.buffers != b.buffers) return a.buffers < b.buffers;
        if (a.variant != b.variant) return a.variant < b.variant;
        return a.material->culling < b.material->culling;
    });
    runs_.clear();
    for (std::size_t i = 0; i < opaque_.size();) {
        // A run covers begin up to but not including end. Items A, A, B at depths 9, 4, 6 give
        // runs [0, 2) with nearest 4 and [2, 3) with nearest 6, so both A items are drawn before
        // B.
        Run run{i, i + 1, opaque_[i].depth};
        while (run.end < opaque_.size() && sameRun(opaque_[run.end], opaque_[i]))
            run.nearest = std::min(run.nearest, opaque_[run.end++].depth);
        runs_.push_back(run);
        i = run.end;
    }
    std::sort(runs_.begin(), runs_.end(),
              [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    sorted_.clear();
    for (const Run& run : runs_)
        sorted_.insert(sorted_.end(), opaque_.begin() + static_cast<std::ptrdiff_t>(run.begin),
                       opaque_.begin() + static_cast<std::ptrdiff_t>(run.end));
    // Swapping keeps both allocations for the next camera.
    opaque_.swap(sorted_);
    // Stable, so items at equal depth keep the order they were gathered in.
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

// The sky's vertices have z equal to w and so land at depth 1, the default clear value; GL_LESS
// would reject them there, hence the looser test.
void GlSceneRenderer::DrawSky(const Camera& camera) {
    // Drawn after the opaque pass at the far plane: only pixels nothing covers are shaded.
    // It hands the depth state back as it found it, writes on: whatever is drawn after it
    // must still hide what lies behind (with writes left off, opaque runs drawn nearest
    // first let far soil paint over the stations in front of it).
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_.id());
    glUniform4fv(skyTop_, 1, &camera.skyTopColor[0]);
    glUniform4fv(skyBottom_, 1, &camera.skyBottomColor[0]);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Uniform values belong to a program, so DrawItems calls this again at each change of variant.
// Without a main light the default direction and colour are used.
void GlSceneRenderer::SetSceneUniforms(const Camera& camera, int variant) {
    const MeshProgram& m = mesh_[variant];
    const Mat4 viewProj = camera.viewProjectionMatrix();
    const Vec3 cameraPos = camera.transform().position();
    Vec3 lightDir = glm::normalize(Light::kDefaultDirection);
    Vec3 lightColor = Light::kDefaultLight;
    if (const Light* light = Light::main()) {
        lightDir = glm::normalize(light->direction());
        lightColor = light->color * light->intensity;
    }
    glUseProgram(m.program.id());
    glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(m.cameraPos, 1, &cameraPos[0]);
    glUniform3fv(m.lightDir, 1, &lightDir[0]);
    glUniform3fv(m.lightColor, 1, &lightColor[0]);
    glUniform3fv(m.ambient, 1, &RenderSettings::ambientLight[0]);
    glUniform3fv(m.fogColor, 1, &RenderSettings::fogColor[0]);
    glUniform3f(m.fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fog ? 1.0f : 0.0f);
    if (m.pointCount < 0) return;  // unlit: no lamps either
    // pointLights_ must hold no more than kMaxPerFrame lights, and that constant must not exceed
    // the 4 entries of the shader's arrays.
    Vec4 place[PointLight::kMaxPerFrame];
    Vec3 light[PointLight::kMaxPerFrame];
    const int count = static_cast<int>(pointLights_.size());
    for (int i = 0; i < count; ++i) {
        const PointLight& p = *pointLights_[static_cast<std::size_t>(i)];
        // The shader divides distance by the range in w and squares what is left: range 10 at
        // distance 5 gives 0.5, so a quarter of the light.
        place[i] = Vec4(p.transform().position(), p.range);
        light[i] = p.color * p.intensity;
    }
    // Sent even when 0, as the program would otherwise keep the count of an earlier camera.
    glUniform1i(m.pointCount, count);
    if (count > 0) {
        glUniform4fv(m.pointPlace, count, &place[0][0]);
        glUniform3fv(m.pointColor, count, &light[0][0]);
    }
}

void GlSceneRenderer::BindInstances(std::size_t first) {
    // GLES 3.0 has no base-instance draws, so each run points the instance
    // attributes at its own slice of the frame's instance buffer.
    const std::size_t base = first * sizeof(Instance);
    constexpr GLsizei stride = sizeof(Instance);
    // A mat4 attribute fills four locations in a row, one per column. An Instance is 64 + 16 + 16
    // = 96 bytes, so first = 2 gives base 192, with its colour at 256 and its emission at 272.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(GlMeshBuffers::kModelLocation + col, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + col * sizeof(Vec4)));
    glVertexAttribPointer(GlMeshBuffers::kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(GlMeshBuffers::kEmissionLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
}

// Item k must have its data in slot firstInstance + k of the instance buffer. Uniforms and culling
// are touched only where they differ from the previous item.
void GlSceneRenderer::DrawItems(const Camera& camera, const std::vector<Item>& items,
                                std::size_t firstInstance, bool mergeRuns, RenderStats& stats) {
    std::size_t i = 0;
    // No variant is -1, so the first item always sets its uniforms.
    int bound = -1;
    // Matches the culling state Draw sets and the end of this method restores.
    FaceCulling culling = FaceCulling::None;
    while (i < items.size()) {
        std::size_t end = i + 1;
        if (mergeRuns) {
            while (end < items.size() && items[end].buffers == items[i].buffers &&
                   items[end].variant == items[i].variant &&
                   items[end].material->culling == items[i].material->culling)
                ++end;
        }
        if (items[i].variant != bound) {
            bound = items[i].variant;
            SetSceneUniforms(camera, bound);
        }
        if (items[i].material->culling != culling) {
            culling = items[i].material->culling;
            if (culling == FaceCulling::None) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glFrontFace(GL_CW);  // x right, y up, z forward: front faces wind clockwise
                glCullFace(culling == FaceCulling::Back ? GL_BACK : GL_FRONT);
            }
        }
        glBindVertexArray(items[i].buffers->vao());
        // glVertexAttribPointer records the buffer bound here into the bound vertex array, so both
        // binds must come before BindInstances.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        BindInstances(firstInstance + i);
        const auto count = static_cast<GLsizei>(end - i);
        glDrawElementsInstanced(GL_TRIANGLES, items[i].buffers->indexCount(), GL_UNSIGNED_INT,
                                nullptr, count);
        ++stats.drawCalls;
        if (count > 1) ++stats.instancedBatches;
        stats.renderersDrawn += count;
        i = end;
    }
    // DrawSky does not set culling itself and the next DrawItems assumes it is off.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlSceneRenderer::Draw(const Camera& camera, int width, int height, RenderStats& stats) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);  // a clear must reach the whole screen
    glDisable(GL_CULL_FACE);     // only materials that know their winding skip a side
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so writes must be on before the clear below.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClear::DepthOnly) {
        // The colours already drawn stay, so this camera's picture goes on top of them.
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        const Vec4& c =
            camera.clearFlags == CameraClear::Sky ? camera.skyBottomColor : camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    Gather(camera, stats);
    PointLight::Nearest(camera.transform().position(), pointLights_);
    // One upload of every instance of this camera: the opaque runs, then the blended ones.
    instances_.clear();
    // Opaque first, because the blended draw starts at opaque_.size(): with 5 opaque and 2 blended
    // items, the blended ones read slots 5 and 6.
    for (const auto* list : {&opaque_, &blended_})
        for (const Item& item : *list) {
            const Material& m = *item.material;
            instances_.push_back(
                {item.renderer->transform().localToWorldMatrix(), m.color, Vec4(m.emission, 0.0f)});
        }
    if (!instances_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                     instances_.data(), GL_STREAM_DRAW);
        DrawItems(camera, opaque_, 0, true, stats);
    }
    if (camera.clearFlags == CameraClear::Sky) DrawSky(camera);
    if (!blended_.empty()) {
        glEnable(GL_BLEND);
        // Alpha uses a source factor of one so that coverage adds up: 0.5 over 0.5 gives 0.75,
        // where weighting it by itself would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones but leave no depth, so they cannot hide
        // each other.
        glDepthMask(GL_FALSE);
        // Back to front, one renderer per draw, so each blends over what lies behind it.
        DrawItems(camera, blended_, opaque_.size(), false, stats);
    }
    sprites_.Draw(camera, camera.viewProjectionMatrix(), stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace siphon
