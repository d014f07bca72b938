#pragma once
// GLSL sources of the renderer, written to the common part of GLSL 3.30 and
// GLSL ES 3.00.
namespace siphon::shaders {

/// Lit, fogged meshes, one instance per renderer; see the .cpp for the variants.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// The sky gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Camera-facing quads of lines and particles.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
/// The edge-smoothing pass over the finished scene, drawn onto the window.
extern const char* const kEdgeFilterVertex;
extern const char* const kEdgeFilterFragment;

}  // namespace siphon::shaders
