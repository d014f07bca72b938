#pragma once
// The GPU copy of one Mesh. Positions live in their own buffer so that a
// digging chunk re-uploads only them, and only when their version moved.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlApi.h"

namespace siphon {

class GlMeshBuffers : public Mesh::GpuCache {
  public:
    /// Attribute locations of the per-instance data (see the mesh shader).
    static constexpr GLuint kModelLocation = 3;  // four columns: 3..6
    static constexpr GLuint kColorLocation = 7;
    static constexpr GLuint kEmissionLocation = 8;

    /// `context` expires when the GL context goes; buffers are then not deleted twice.
    explicit GlMeshBuffers(std::weak_ptr<void> context);
    ~GlMeshBuffers() override;

    /// The buffers of `mesh`, made on first use and brought up to date.
    static GlMeshBuffers* Sync(const Mesh& mesh, const std::weak_ptr<void>& context,
                               RenderStats& stats);

    bool drawable() const { return indexCount_ > 0; }
    GLuint vao() const { return vao_; }
    GLsizei indexCount() const { return indexCount_; }

  private:
    void Update(const Mesh& mesh, RenderStats& stats);
    void UploadAll(const Mesh& mesh);

    std::weak_ptr<void> context_;
    GLuint vao_ = 0;
    GLuint positions_ = 0;
    GLuint attributes_ = 0;  // normal and colour, interleaved
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
    std::size_t vertexCount_ = 0;
    std::uint64_t positionsVersion_ = 0;
    std::uint64_t layoutVersion_ = 0;
    bool reportedProblem_ = false;
};

}  // namespace siphon
