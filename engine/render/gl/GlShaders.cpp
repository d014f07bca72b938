#include "engine/render/gl/GlShaders.h"

namespace siphon::shaders {

// Attribute locations match GlMeshBuffers and GlSceneRenderer.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform int uFlat;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out vec4 vFaceColor;
out vec3 vEmission;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Flat shading takes its normal from the face in the fragment stage.
    vNormal = vec3(0.0, 1.0, 0.0);
    if (uFlat == 0) vNormal = transpose(inverse(mat3(iModel))) * aNormal;
    vColor = aColor * iColor;
    vFaceColor = vColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in vec4 vFaceColor;
in vec3 vEmission;
uniform int uFlat;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 fragColor;
void main() {
    vec4 base = uFlat != 0 ? vFaceColor : vColor;
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        vec3 n;
        if (uFlat != 0) {
            // The face normal from screen-space derivatives, turned towards the viewer.
            n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
            if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
        } else {
            n = normalize(vNormal);
        }
        float diffuse = max(dot(n, -uLightDir), 0.0);
        color *= uAmbient + uLightColor * diffuse;
    }
    color += vEmission;
    if (uFog.z > 0.5) {
        float d = length(uCameraPos - vWorld);
        float keep = clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(uFogColor, color, keep);
    }
    fragColor = vec4(color, base.a);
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

}  // namespace siphon::shaders
