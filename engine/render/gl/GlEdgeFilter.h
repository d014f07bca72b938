#pragma once
// The edge-smoothing pass: draws a finished scene texture, pixel for pixel,
// onto the bound framebuffer with its stair-steps blended away. Cheap
// antialiasing for where multisampling is not offered or costs too much, as on
// a software rasteriser.
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace siphon {

class GlEdgeFilter {
  public:
    GlEdgeFilter() = default;
    ~GlEdgeFilter();
    GlEdgeFilter(const GlEdgeFilter&) = delete;
    GlEdgeFilter& operator=(const GlEdgeFilter&) = delete;

    /// False (logged) when the shader cannot be built.
    bool Init();
    /// Draws `scene`, a texture of the viewport's size, over the whole viewport.
    void Draw(GLuint scene);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace siphon
