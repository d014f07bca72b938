/*
 * Draws each icon from a few filled shapes and strokes given in unit coordinates. DrawIcon looks
 * the name up in kIcons, builds a Pen for the centred square and calls the matching function, and
 * the Pen scales every point, length and colour on the way to the draw list. Later shapes cover
 * earlier ones, so the order of calls within an icon matters. Neighbouring shapes often overlap
 * slightly to hide the seam between their soft edges.
 */
#include "engine/ui/Icons.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace siphon {
namespace {

constexpr float kPi = 3.14159265f;

// Draws in a unit square (0,0 top-left, 1,1 bottom-right) mapped onto the icon's square.
// Polygons go clockwise on screen, as the anti-aliased fill wants.
struct Pen {
    ImDrawList* list;
    ImVec2 origin;
    float size;
    Color tint;

    // With origin (10, 20) and size 40, the unit point (0.5, 0.25) lands on (30, 30).
    ImVec2 P(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
    float L(float v) const { return v * size; }
    // The tint multiplies the icon's own colour before packing, so white leaves it unchanged and a
    // lower tint alpha fades it.
    ImU32 C(std::uint32_t hex) const { return ToImU32(Rgb(hex) * tint); }

    void Circle(float x, float y, float r, ImU32 col) const {
        list->AddCircleFilled(P(x, y), L(r), col);
    }
    void Box(float x0, float y0, float x1, float y1, ImU32 col, float rounding = 0.0f) const {
        list->AddRectFilled(P(x0, y0), P(x1, y1), col, L(rounding));
    }
    void Frame(float x0, float y0, float x1, float y1, ImU32 col, float thickness,
               float rounding = 0.0f) const {
        list->AddRect(P(x0, y0), P(x1, y1), col, L(rounding), 0, L(thickness));
    }
    void Poly(std::initializer_list<ImVec2> unitPoints, ImU32 col) const {
        // Room for eight points; further ones are dropped, so a larger shape needs a larger array
        // or several calls.
        std::array<ImVec2, 8> pts{};
        int n = 0;
        for (ImVec2 u : unitPoints)
            if (n < static_cast<int>(pts.size())) pts[n++] = P(u.x, u.y);
        list->AddConvexPolyFilled(pts.data(), n, col);
    }
    void Line(float x0, float y0, float x1, float y1, ImU32 col, float thickness) const {
        list->AddLine(P(x0, y0), P(x1, y1), col, L(thickness));
    }
    void Polyline(std::initializer_list<ImVec2> unitPoints, ImU32 col, float thickness) const {
        for (ImVec2 u : unitPoints) list->PathLineTo(P(u.x, u.y));
        // Flag 0 leaves the path open, and PathStroke empties it, so the next shape starts afresh.
        list->PathStroke(col, 0, L(thickness));
    }
    // Angles are in radians and grow clockwise on screen, because y points down: 0 is right and
    // kPi / 2 is down.
    void Arc(float x, float y, float r, float a0, float a1, ImU32 col, float thickness) const {
        list->PathArcTo(P(x, y), L(r), a0, a1);
        list->PathStroke(col, 0, L(thickness));
    }
};

void Coin(const Pen& p) {
    p.Circle(0.5f, 0.5f, 0.48f, p.C(0xD9901A));
    p.Circle(0.5f, 0.5f, 0.40f, p.C(0xFFC93C));
    p.Box(0.44f, 0.28f, 0.56f, 0.72f, p.C(0xD9901A), 0.05f);
}

void Cash(const Pen& p) {
    p.Box(0.04f, 0.22f, 0.96f, 0.78f, p.C(0x3FAE49), 0.06f);
    p.Frame(0.11f, 0.30f, 0.89f, 0.70f, p.C(0x2E8B38), 0.03f);
    p.Circle(0.5f, 0.5f, 0.12f, p.C(0x2E8B38));
    p.Circle(0.5f, 0.5f, 0.07f, p.C(0x7ED67F));
}

// A star is concave and the fill takes convex polygons, so it is built from five spikes and a
// central pentagon. The ten corners lie 36 degrees apart, starting at the top, with even indices
// on the tips and odd ones in the notches.
void StarShape(const Pen& p, float scale, ImU32 col) {
    std::array<ImVec2, 10> v;
    for (int k = 0; k < 10; ++k) {
        float a = -kPi / 2.0f + static_cast<float>(k) * kPi / 5.0f;
        float r = (k % 2 == 0 ? 0.48f : 0.2f) * scale;
        // The centre sits at 0.54 because the lower tips reach less far down than the top one
        // reaches up: at scale 1 the star spans about 0.06 to 0.93.
        v[k] = {0.5f + r * std::cos(a), 0.54f + r * std::sin(a)};
    }
    // Each spike joins a tip to the notches beside it; adding 9 instead of subtracting 1 keeps the
    // index positive, so i = 0 uses corners 9, 0 and 1.
    for (int i = 0; i < 5; ++i) p.Poly({v[(2 * i + 9) % 10], v[2 * i], v[2 * i + 1]}, col);
    // The centre reaches a little over the spikes' bases, so their soft edges leave no seam.
    auto grown = [&](int k) {
        return ImVec2{0.5f + (v[k].x - 0.5f) * 1.05f, 0.54f + (v[k].y - 0.54f) * 1.05f};
    };
    p.Poly({grown(1), grown(3), grown(5), grown(7), grown(9)}, col);
}

void Star(const Pen& p) {
    StarShape(p, 1.0f, p.C(0xFFC83D));
}

// A star still to earn: pale, with a dark rim, so it reads on any ground.
void StarEmpty(const Pen& p) {
    // The dark star must come first: the smaller pale one covers its middle, and what remains
    // visible is the rim.
    StarShape(p, 1.04f, p.C(0x1A232C));
    StarShape(p, 0.74f, p.C(0xE4EAF0));
}

void Gem(const Pen& p) {
    // The lower facet starts under the upper one, so no seam shows between them.
    p.Poly({{0.03f, 0.38f}, {0.97f, 0.38f}, {0.5f, 0.92f}}, p.C(0x2EB8D9));
    p.Poly({{0.25f, 0.18f}, {0.75f, 0.18f}, {0.95f, 0.40f}, {0.05f, 0.40f}}, p.C(0x7FE3F5));
    p.Poly({{0.25f, 0.18f}, {0.42f, 0.18f}, {0.30f, 0.40f}}, p.C(0xC8F4FB));
}

void Gear(const Pen& p) {
    ImU32 body = p.C(0xA7B1BB);
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4.0f;
        // d points out along the tooth and n is d turned by a quarter, so at() takes a distance
        // from the centre and an offset to the side.
        ImVec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        auto at = [&](float r, float side) {
            return ImVec2{0.5f + d.x * r + n.x * side, 0.5f + d.y * r + n.y * side};
        };
        p.Poly({at(0.30f, -0.09f), at(0.48f, -0.09f), at(0.48f, 0.09f), at(0.30f, 0.09f)}, body);
    }
    // Radius 0.36 covers the inner ends of the teeth, which start at 0.30, and joins them into one
    // body.
    p.Circle(0.5f, 0.5f, 0.36f, body);
    // The hole is painted rather than cut out, so the background does not show through it.
    p.Circle(0.5f, 0.5f, 0.13f, p.C(0x5D6670));
}

void Lock(const Pen& p) {
    p.list->PathLineTo(p.P(0.31f, 0.52f));
    // From kPi to 2 * kPi the arc passes over the top. Its ends at x = 0.5 - 0.19 and 0.5 + 0.19
    // meet the legs at 0.31 and 0.69.
    p.list->PathArcTo(p.P(0.5f, 0.42f), p.L(0.19f), kPi, 2.0f * kPi);
    p.list->PathLineTo(p.P(0.69f, 0.52f));
    p.list->PathStroke(p.C(0x9AA4AE), 0, p.L(0.08f));
    // Drawn after the shackle to hide the ends of its legs, which run down to 0.52 while the body
    // starts at 0.46.
    p.Box(0.20f, 0.46f, 0.80f, 0.90f, p.C(0xF2B533), 0.08f);
    p.Circle(0.5f, 0.62f, 0.065f, p.C(0x6B4A12));
    p.Box(0.475f, 0.62f, 0.525f, 0.77f, p.C(0x6B4A12));
}

void Play(const Pen& p) {
    p.Poly({{0.30f, 0.18f}, {0.84f, 0.5f}, {0.30f, 0.82f}}, p.C(0xFFFFFF));
}

void Speaker(const Pen& p) {
    ImU32 col = p.C(0xFFFFFF);
    // Ends at 0.31, just past the cone's left edge at 0.30, so the two white parts overlap.
    p.Box(0.12f, 0.38f, 0.31f, 0.62f, col);
    p.Poly({{0.30f, 0.38f}, {0.50f, 0.20f}, {0.50f, 0.80f}, {0.30f, 0.62f}}, col);
}

void Sound(const Pen& p) {
    Speaker(p);
    p.Arc(0.5f, 0.5f, 0.17f, -0.9f, 0.9f, p.C(0xFFFFFF), 0.06f);
    p.Arc(0.5f, 0.5f, 0.30f, -0.9f, 0.9f, p.C(0xFFFFFF), 0.06f);
}

void Mute(const Pen& p) {
    Speaker(p);
    p.Line(0.64f, 0.38f, 0.88f, 0.62f, p.C(0xFFFFFF), 0.07f);
    p.Line(0.88f, 0.38f, 0.64f, 0.62f, p.C(0xFFFFFF), 0.07f);
}

void Vibration(const Pen& p) {
    ImU32 col = p.C(0xFFFFFF);
    p.Frame(0.33f, 0.14f, 0.67f, 0.86f, col, 0.07f, 0.07f);
    p.Polyline({{0.20f, 0.30f}, {0.12f, 0.40f}, {0.20f, 0.50f}, {0.12f, 0.60f}, {0.20f, 0.70f}},
               col, 0.05f);
    p.Polyline({{0.80f, 0.30f}, {0.88f, 0.40f}, {0.80f, 0.50f}, {0.88f, 0.60f}, {0.80f, 0.70f}},
               col, 0.05f);
}

// The phone with one slash across it: unlike the close cross, it says "switched off".
void VibrationOff(const Pen& p) {
    Vibration(p);
    // The wider dark line goes first and leaves a rim of (0.15 - 0.08) / 2 = 0.035 on each side of
    // the red one, which separates it from the phone.
    p.Line(0.14f, 0.86f, 0.86f, 0.14f, p.C(0x1A232C), 0.15f);
    p.Line(0.14f, 0.86f, 0.86f, 0.14f, p.C(0xFF5A4E), 0.08f);
}

void Close(const Pen& p) {
    p.Line(0.2f, 0.2f, 0.8f, 0.8f, p.C(0xFFFFFF), 0.13f);
    p.Line(0.8f, 0.2f, 0.2f, 0.8f, p.C(0xFFFFFF), 0.13f);
}

void Check(const Pen& p) {
    p.Polyline({{0.18f, 0.52f}, {0.40f, 0.74f}, {0.84f, 0.28f}}, p.C(0xFFFFFF), 0.13f);
}

void Arrow(const Pen& p) {
    ImU32 col = p.C(0xFFFFFF);
    // The shaft runs on to 0.56, under the head that starts at 0.50.
    p.Box(0.10f, 0.41f, 0.56f, 0.59f, col);
    p.Poly({{0.50f, 0.17f}, {0.90f, 0.5f}, {0.50f, 0.83f}}, col);
}

void Video(const Pen& p) {
    ImU32 col = p.C(0xFFFFFF);
    p.Box(0.06f, 0.26f, 0.66f, 0.74f, col, 0.08f);
    p.Poly({{0.62f, 0.5f}, {0.94f, 0.26f}, {0.94f, 0.74f}}, col);
}

struct IconEntry {
    std::string_view name;
    void (*draw)(const Pen&);
};

// Names are compared exactly, including case. A new icon needs a drawing function and an entry
// here, or DrawIcon reports it as unknown.
constexpr IconEntry kIcons[] = {
    {"coin", Coin},           {"cash", Cash},
    {"star", Star},           {"gem", Gem},
    {"gear", Gear},           {"lock", Lock},
    {"play", Play},           {"sound", Sound},
    {"mute", Mute},           {"vibration", Vibration},
    {"close", Close},         {"check", Check},
    {"arrow", Arrow},         {"video", Video},
    {"starEmpty", StarEmpty}, {"vibrationOff", VibrationOff},
};

Pen SquarePen(ImDrawList* list, const ImRectF& rect, Color tint) {
    // The shorter side sets the size: a 100 by 60 rect at (0, 0) gives a square of 60 with its
    // origin at (20, 0).
    float size = std::min(rect.width(), rect.height());
    ImVec2 c = rect.center();
    return {list, {c.x - size * 0.5f, c.y - size * 0.5f}, size, tint};
}

}  // namespace

bool DrawIcon(ImDrawList* list, std::string_view name, const ImRectF& rect, Color tint) {
    for (const IconEntry& e : kIcons) {
        if (e.name != name) continue;
        // An empty rect draws nothing but still returns true, since the result tells only whether
        // the name is known.
        if (rect.width() > 0.0f && rect.height() > 0.0f) e.draw(SquarePen(list, rect, tint));
        return true;
    }
    return false;
}

void DrawMissingIcon(ImDrawList* list, const ImRectF& rect, Color tint) {
    Pen p = SquarePen(list, rect, tint * Color(1.0f, 1.0f, 1.0f, 0.6f));
    ImU32 col = p.C(0xFF40C0);
    p.Frame(0.05f, 0.05f, 0.95f, 0.95f, col, 0.05f);
    p.Line(0.05f, 0.05f, 0.95f, 0.95f, col, 0.05f);
    p.Line(0.95f, 0.05f, 0.05f, 0.95f, col, 0.05f);
}

}  // namespace siphon
