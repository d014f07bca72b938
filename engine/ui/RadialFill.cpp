/*
 * Cuts finished draw-list triangles down to a pie sector, for radial fills of arbitrary shapes.
 * MakeRadialSector turns the fill settings into a centre, a radius and a signed sweep;
 * AppendClippedToSector splits that sector into convex pieces, clips every source triangle against
 * each piece and appends the remains to the target. Texture coordinates and colours are
 * interpolated at the cuts, so gradients and soft edges carry on up to them. Only geometry is
 * copied: the target's current texture and clip rect apply.
 */
#include "engine/ui/RadialFill.h"

#include <cmath>
#include <vector>

namespace siphon {
namespace {

constexpr float kPi = 3.14159265f;

// The colour is held as four floats in 0..255, so cuts can blend each channel separately.
struct ClipVertex {
    ImVec2 pos;
    ImVec2 uv;
    ImVec4 col;
};

ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    return {{lerp(a.pos.x, b.pos.x), lerp(a.pos.y, b.pos.y)},
            {lerp(a.uv.x, b.uv.x), lerp(a.uv.y, b.uv.y)},
            {lerp(a.col.x, b.col.x), lerp(a.col.y, b.col.y), lerp(a.col.z, b.col.z),
             lerp(a.col.w, b.col.w)}};
}

// Signed distance-like value: >= 0 on the inner side of the edge a->b of a
// clockwise (on screen) polygon.
float Side(ImVec2 a, ImVec2 b, ImVec2 p) {
    // A cross product in y-down coordinates: for the top edge (0, 0) to (10, 0), the point (5, 3)
    // below it gives 30, so it is inside.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Sutherland-Hodgman: keeps the part of `poly` inside the convex `clip`.
void ClipPolygon(std::vector<ClipVertex>& poly, const std::vector<ImVec2>& clip) {
    std::vector<ClipVertex> out;
    // Each pass trims the result of the previous one by one more edge, and an emptied polygon ends
    // the work early.
    for (std::size_t e = 0; e < clip.size() && !poly.empty(); ++e) {
        ImVec2 a = clip[e], b = clip[(e + 1) % clip.size()];
        out.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& cur = poly[i];
            const ClipVertex& next = poly[(i + 1) % poly.size()];
            float sc = Side(a, b, cur.pos), sn = Side(a, b, next.pos);
            if (sc >= 0.0f) out.push_back(cur);
            // The values have opposite signs here, so the divisor is not zero: sc = 6 and sn = -2
            // put the cut at 6 / 8 = 0.75 of the way to next.
            if ((sc >= 0.0f) != (sn >= 0.0f)) out.push_back(Mix(cur, next, sc / (sc - sn)));
        }
        poly.swap(out);
    }
}

ImVec4 Unpack(ImU32 c) {
    return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF),
            static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF),
            static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF),
            static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF)};
}

ImU32 Pack(const ImVec4& c) {
    auto b = [](float v) { return static_cast<ImU32>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return IM_COL32(b(c.x), b(c.y), b(c.z), b(c.w));
}

}  // namespace

RadialSector MakeRadialSector(const ImRectF& rect, int fillOrigin, bool clockwise, float amount) {
    static constexpr float kOriginAngles[4] = {kPi / 2.0f, 0.0f, -kPi / 2.0f, kPi};
    RadialSector s;
    s.center = rect.center();
    // Half the diagonal reaches the corners, and 2 more pixels take in soft edges just outside the
    // rect: 60 by 80 gives 52.
    s.radius = std::hypot(rect.width(), rect.height()) * 0.5f + 2.0f;
    // The second modulo handles negative origins, where % gives a negative result: -1 becomes 3.
    s.startAngle = kOriginAngles[((fillOrigin % 4) + 4) % 4];
    s.sweep = std::clamp(amount, 0.0f, 1.0f) * 2.0f * kPi * (clockwise ? 1.0f : -1.0f);
    return s;
}

void AppendClippedToSector(const ImDrawList& source, const RadialSector& sector,
                           ImDrawList& target) {
    float sweep = std::fabs(sector.sweep);
    if (sweep <= 0.0f || source.IdxBuffer.Size < 3) return;
    // The sector in pieces of at most 90 degrees: each is convex and, as a
    // quad reaching past the circle, covers all of its slice.
    int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 2.0f) - 1e-4f)));
    float step = sector.sweep / static_cast<float>(pieces);
    std::vector<std::vector<ImVec2>> clips;
    for (int k = 0; k < pieces; ++k) {
        float a0 = sector.startAngle + step * static_cast<float>(k);
        float a1 = a0 + step;
        if (step < 0.0f) std::swap(a0, a1);  // keep every piece clockwise on screen
        float mid = (a0 + a1) * 0.5f;
        // Puts the outer corner where the tangents at both ends meet, so the arc stays inside the
        // quad. At 90 degrees that is about 1.41 times the radius; wider pieces would push it out
        // towards infinity.
        float far = sector.radius / std::cos((a1 - a0) * 0.5f);
        auto at = [&](float a, float r) {
            return ImVec2{sector.center.x + std::cos(a) * r, sector.center.y + std::sin(a) * r};
        };
        clips.push_back(
            {sector.center, at(a0, sector.radius), at(mid, far), at(a1, sector.radius)});
    }

    std::vector<ClipVertex> poly;
    const ImDrawVert* v = source.VtxBuffer.Data;
    for (int i = 0; i + 2 < source.IdxBuffer.Size; i += 3) {
        ClipVertex tri[3];
        for (int j = 0; j < 3; ++j) {
            const ImDrawVert& src = v[source.IdxBuffer[i + j]];
            tri[j] = {src.pos, src.uv, Unpack(src.col)};
        }
        // Clipping assumes clockwise input; flip the few triangles that are not.
        if (Side(tri[0].pos, tri[1].pos, tri[2].pos) < 0.0f) std::swap(tri[1], tri[2]);
        for (const auto& clip : clips) {
            poly.assign(tri, tri + 3);
            ClipPolygon(poly, clip);
            if (poly.size() < 3) continue;
            int n = static_cast<int>(poly.size());
            // A polygon of n corners becomes a fan of n - 2 triangles, so 5 corners take 9
            // indices.
            target.PrimReserve((n - 2) * 3, n);
            // Read after PrimReserve, which may restart the vertex numbering, and before
            // PrimWriteVtx, which advances it.
            auto base = static_cast<ImDrawIdx>(target._VtxCurrentIdx);
            for (const ClipVertex& cv : poly) target.PrimWriteVtx(cv.pos, cv.uv, Pack(cv.col));
            for (int k = 1; k + 1 < n; ++k) {
                target.PrimWriteIdx(base);
                target.PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
                target.PrimWriteIdx(static_cast<ImDrawIdx>(base + k + 1));
            }
        }
    }
}

}  // namespace siphon
