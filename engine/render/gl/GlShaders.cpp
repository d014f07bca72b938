#include "engine/render/gl/GlShaders.h"

namespace siphon::shaders {

// Attribute locations match GlMeshBuffers and GlSceneRenderer.
// Built once per shading kind with FLAT_NORMAL, FLAT_COLOR and UNLIT defined
// or not: a software rasteriser runs every branch of a shader, so each kind
// carries only its own code. Fog and the point lights are worked out per
// vertex, where a frame has far fewer of them than pixels.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uFog;  // start, end, on
out vec3 vWorld;
#ifndef FLAT_NORMAL
out vec3 vNormal;
#endif
#ifndef UNLIT
uniform int uPointCount;
uniform vec4 uPointPlace[4];  // position, range
uniform vec3 uPointColor[4];  // colour times intensity
#endif
#ifdef FLAT_COLOR
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
out vec3 vEmission;
out float vFogKeep;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifndef FLAT_NORMAL
    vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vec3 normal = vNormal;
#else
    vec3 normal = mat3(iModel) * aNormal;  // for the lamps alone: close enough under any scale
#endif
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
#ifndef UNLIT
    // The lamps' light rides on the glow: no extra value to carry to every pixel.
    vec3 n = normalize(normal);
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPlace[i].xyz - world.xyz;
        float d = length(toLight);
        float fall = clamp(1.0 - d / uPointPlace[i].w, 0.0, 1.0);
        // Faces turned away still catch a little, as from the light's glow around them.
        float facing = 0.25 + 0.75 * max(dot(n, toLight / max(d, 0.0001)), 0.0);
        lamps += uPointColor[i] * (fall * fall * facing);
    }
    vEmission += vColor.rgb * lamps;
#endif
    float d = length(uCameraPos - world.xyz);
    vFogKeep = uFog.z > 0.5 ? clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 1.0;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
#ifndef FLAT_NORMAL
in vec3 vNormal;
#endif
#ifdef FLAT_COLOR
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
in vec3 vEmission;
in float vFogKeep;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
#ifndef UNLIT
#ifdef FLAT_NORMAL
    // The face normal from screen-space derivatives, turned towards the viewer.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
#else
    vec3 n = normalize(vNormal);
#endif
    color *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
    color += vEmission;
    fragColor = vec4(mix(uFogColor, color, vFogKeep), vColor.a);
}
)";

const char* const kSkyVertex = R"(
out float vHeight;
void main() {
    // One triangle over the whole screen, made from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)); }
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvRound;  // uv, and 1 for a soft disc
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vUvRound;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vUvRound = aUvRound;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragment = R"(
in vec4 vColor;
in vec3 vUvRound;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    float alpha = vColor.a;
    if (vUvRound.z > 0.5) {
        float r = length(vUvRound.xy * 2.0 - 1.0);
        alpha *= 1.0 - smoothstep(0.6, 1.0, r);
    }
    if (alpha <= 0.003) discard;
    vec3 color = vColor.rgb;
    if (uFog.z > 0.5) {
        float d = length(uCameraPos - vWorld);
        color = mix(uFogColor, color, clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
    }
    fragColor = vec4(color, alpha);
}
)";

const char* const kEdgeFilterVertex = R"(
void main() {
    // One triangle over the whole screen, made from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Smooths the stair-steps along edges of the finished scene in one pass, for
// where multisampling costs too much (a software rasteriser, where a smoothly
// sampled tap costs several times an exact one: so exact taps only, and no
// division). Each pixel looks at its four neighbours: across an edge it blends
// towards the far side by as many quarters as its neighbours along the edge
// already look like the far side (a step of the stairs). Straight edges and
// flat areas come out as they went in.
const char* const kEdgeFilterFragment = R"(
uniform sampler2D uScene;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, min(p + ivec2(0, 1), last), 0).rgb;
    vec3 s = texelFetch(uScene, max(p - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 e = texelFetch(uScene, min(p + ivec2(1, 0), last), 0).rgb;
    vec3 w = texelFetch(uScene, max(p - ivec2(1, 0), ivec2(0)), 0).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    // A lying edge changes most from top to bottom, a standing one from side to side.
    bool lying = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    float la = lying ? ln : le, lb = lying ? ls : lw;
    bool firstSide = abs(la - lm) >= abs(lb - lm);
    vec3 across = firstSide ? (lying ? n : e) : (lying ? s : w);
    float far = firstSide ? la : lb;
    float along1 = lying ? le : ln, along2 = lying ? lw : ls;
    float amount = 0.25 * (float(abs(along1 - far) < abs(along1 - lm)) +
                           float(abs(along2 - far) < abs(along2 - lm)));
    // Too little contrast to be an edge: nothing is blended.
    if (abs(far - lm) < max(1.0 / 24.0, max(far, lm) * 0.125)) amount = 0.0;
    fragColor = vec4(mix(m, across, amount), 1.0);
}
)";

}  // namespace siphon::shaders
