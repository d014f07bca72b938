/*
 * Mirrors a Mesh in GL buffers and uploads no more than its version numbers call for. Sync is the
 * entry point: it finds or creates the copy cached on the mesh, then Update compares versions and
 * either uploads everything, rewrites the positions alone or does nothing. The constructor fixes
 * the vertex layout once, and later uploads only refill the same buffer names.
 */
#include "engine/render/gl/GlMeshBuffers.h"

#include <vector>

#include "engine/core/Log.h"

namespace siphon {

GlMeshBuffers::GlMeshBuffers(std::weak_ptr<void> context) : context_(std::move(context)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &positions_);
    glGenBuffers(1, &attributes_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, positions_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, attributes_);
    constexpr GLsizei stride = sizeof(Vec3) + sizeof(Vec4);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(sizeof(Vec3)));
    // Instance attributes: the pointers are set per draw, into the frame's instance buffer.
    for (GLuint i = 0; i < 6; ++i) {
        // Covers locations 3 to 8: four model matrix columns, colour and emission. A divisor of 1
        // advances them once per instance instead of once per vertex.
        glEnableVertexAttribArray(kModelLocation + i);
        glVertexAttribDivisor(kModelLocation + i, 1);
    }
    // The vertex array remembers its index buffer, so this binding must happen while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
}

GlMeshBuffers::~GlMeshBuffers() {
    // The names died with their context; deleting them now could hit another context's objects.
    if (context_.expired()) return;
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {positions_, attributes_, indices_};
    glDeleteBuffers(3, buffers);
}

// Two weak pointers have the same owner when neither orders before the other, a test that still
// works after the context has expired.
GlMeshBuffers* GlMeshBuffers::Sync(const Mesh& mesh, const std::weak_ptr<void>& context,
                                   RenderStats& stats) {
    auto* buffers = dynamic_cast<GlMeshBuffers*>(mesh.gpuCache());
    // A mesh kept across two windows (a test, a restarted renderer) still holds the
    // names of the old context's buffers: they mean nothing in this one.
    const bool sameContext = buffers && !buffers->context_.owner_before(context) &&
                             !context.owner_before(buffers->context_);
    if (!sameContext) {
        auto made = std::make_unique<GlMeshBuffers>(context);
        buffers = made.get();
        mesh.SetGpuCache(std::move(made));
    }
    buffers->Update(mesh, stats);
    return buffers;
}

void GlMeshBuffers::Update(const Mesh& mesh, RenderStats& stats) {
    // A vertex array resized in place changes the layout as much as a new one.
    if (layoutVersion_ != mesh.layoutVersion() || mesh.vertices().size() != vertexCount_) {
        // Both versions are recorded before the mesh is checked, so a broken mesh is not examined
        // again every frame, only after its layout version or vertex count changes.
        layoutVersion_ = mesh.layoutVersion();
        positionsVersion_ = mesh.positionsVersion();
        std::string problem = mesh.Problem();
        if (!problem.empty()) {
            // Drawing it would read past its buffers; say so once and skip it.
            if (!reportedProblem_) Log::Error("Mesh '{}' is not drawn: {}", mesh.name, problem);
            reportedProblem_ = true;
            // Zero makes drawable() false.
            indexCount_ = 0;
            vertexCount_ = mesh.vertices().size();
            return;
        }
        reportedProblem_ = false;
        UploadAll(mesh);
        ++stats.meshFullUploads;
        ++stats.totalFullUploads;
        return;
    }
    if (positionsVersion_ != mesh.positionsVersion()) {
        positionsVersion_ = mesh.positionsVersion();
        // A rejected or empty mesh has nothing to refresh, but its version is noted all the same.
        if (indexCount_ == 0) return;
        glBindBuffer(GL_ARRAY_BUFFER, positions_);
        // Same size as before: replace the contents in place.
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vec3)),
                        mesh.vertices().data());
        ++stats.meshPositionUploads;
        ++stats.totalPositionUploads;
    }
}

void GlMeshBuffers::UploadAll(const Mesh& mesh) {
    const auto& vertices = mesh.vertices();
    const std::size_t n = vertices.size();
    // Must match the stride and offsets set in the constructor: normal first, colour right behind
    // it, no padding.
    struct Attributes {
        Vec3 normal;
        Vec4 color;
    };
    std::vector<Attributes> attributes(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Missing normals become kUp and missing colours white, so the shader finds every
        // attribute filled.
        attributes[i].normal = mesh.normals().empty() ? kUp : mesh.normals()[i];
        attributes[i].color = mesh.colors().empty() ? Vec4(1.0f) : mesh.colors()[i];
    }
    // Only the positions get the dynamic hint, as they alone are rewritten in place.
    const GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, positions_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vec3)), vertices.data(),
                 usage);
    glBindBuffer(GL_ARRAY_BUFFER, attributes_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Attributes)),
                 attributes.data(), GL_STATIC_DRAW);
    // The index buffer is reached through the vertex array's own binding; without vao_ bound, the
    // upload below would have no buffer to fill.
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.triangles().size());
    vertexCount_ = n;
}

}  // namespace siphon
