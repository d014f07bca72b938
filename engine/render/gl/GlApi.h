#pragma once
// The OpenGL entry points the renderer draws with: desktop OpenGL 3.3 core through libepoxy,
// or OpenGL ES 3.0 (WebGL 2) in the browser. The shaders are written once in the language
// both share; only their first lines differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// ES wants the precision of every uniform the two stages share to agree, ints included.
#define SIPHON_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#define SIPHON_GLSL_VERSION "#version 300 es"
#else
#include <epoxy/gl.h>
#define SIPHON_GLSL_HEADER "#version 330 core\nprecision highp float;\n"
#define SIPHON_GLSL_VERSION "#version 330 core"
#endif
