/*
 * Checks what the canvas drawer hands to ImGui by reading back vertices and clip rects, with no
 * image comparison. A test places graphics on the fixture's canvas in canvas units, and Draw runs
 * one ImGui frame and returns the vertices in draw order. Colour is the key that ties vertices to
 * a graphic: OfColor or FirstIndexOf picks them out, and Bounds turns them into a rect to compare.
 * Expected values are in ImGui coordinates, so heights are flipped against the bottom-up canvas.
 * Property changes made between two Draw calls must show up in the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui_draw_test_helpers.h"

namespace siphon {
namespace {

using test::AddRect;
using test::DrawnVertex;
using test::DrawTest;
using test::MakeBox;
using test::MakeButton;
using test::MakeCanvas;

// Graphics that share a frame need different RGB values, because the lookups ignore alpha and
// would merge two shapes of the same colour.
constexpr Color kRed = Rgb(0xFF0000);
constexpr Color kGreen = Rgb(0x00FF00);
constexpr Color kBlue = Rgb(0x0000FF);

// At 540x960 one canvas unit is half a pixel; ImGui's y runs down from the top.
class CanvasDrawing : public DrawTest {
  protected:
    void SetUp() override { canvas = MakeCanvas(); }

    // `corner` is the bottom-left corner in canvas units, relative to `parent`, or to the
    // fixture's canvas when `parent` is null.
    Image* MakeImage(const char* name, Vec2 corner, Vec2 size, Color color,
                     GameObject* parent = nullptr) {
        auto* image = MakeBox(parent ? parent : canvas, name, corner, size)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // The text is red, so tests find its glyphs with kRed and must give shadows and outlines
    // another colour. The font size is in canvas units: 60 units are 30 px on the 540x960 screen.
    Text* MakeText(const char* text, Vec2 corner, Vec2 size, HorizontalAlign align) {
        auto* label = MakeBox(canvas, "Label", corner, size)->AddComponent<Text>();
        label->text = text;
        label->fontSize = 60.0f;
        label->alignment = align;
        label->color = kRed;
        return label;
    }

    GameObject* canvas = nullptr;
};

/// Where a colour first appears in draw order, or -1.
int FirstIndexOf(const std::vector<DrawnVertex>& all, Color c) {
    // Alpha is masked off on both sides, so faded or anti-aliased vertices still count as this
    // colour.
    ImU32 rgb = ToImU32(c) & ~IM_COL32_A_MASK;
    for (std::size_t i = 0; i < all.size(); ++i)
        if ((all[i].col & ~IM_COL32_A_MASK) == rgb) return static_cast<int>(i);
    return -1;
}

// A shape that was not drawn fails here too: Bounds of an empty list keeps its start values, min
// 1e9 and max -1e9, far from anything expected.
void ExpectNear(const ImRectF& r, ImVec2 min, ImVec2 max, float tolerance, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, tolerance) << what;
    EXPECT_NEAR(r.min.y, min.y, tolerance) << what;
    EXPECT_NEAR(r.max.x, max.x, tolerance) << what;
    EXPECT_NEAR(r.max.y, max.y, tolerance) << what;
}

TEST_F(CanvasDrawing, ShapesLandInTheirRectsMeasuredFromTheTop) {
    // (200,400)-(600,600) units = (100,200)-(300,300) px = ImGui (100,660)-(300,760).
    MakeImage("Panel", {200, 400}, {400, 200}, kRed);
    // Units (200,1000)-(600,1200) are pixels y 500 to 600 from the bottom, so 960 - 600 = 360 to
    // 960 - 500 = 460 in ImGui. The curved shapes below get a whole pixel of tolerance, the plain
    // rect a hundredth.
    Image* round = MakeImage("Round", {200, 1000}, {400, 200}, kGreen);
    round->shape = ImageShape::RoundedRect;
    Image* dot = MakeImage("Dot", {600, 1400}, {200, 100}, kBlue);
    dot->shape = ImageShape::Circle;
    auto all = Draw();
    ExpectNear(Bounds(OfColor(all, kRed)), {100, 660}, {300, 760}, 0.01f, "rect");
    ExpectNear(Bounds(OfColor(all, kGreen)), {100, 360}, {300, 460}, 1.0f, "rounded");
    ExpectNear(Bounds(OfColor(all, kBlue)), {300, 210}, {400, 260}, 1.0f, "ellipse");
}

TEST_F(CanvasDrawing, DisplaySizeScalesTheMapping) {
    // The screen stays 540x960 while ImGui's display is half that, so the rect of the previous
    // test, (100,660)-(300,760), must come out halved. It has to be set before Draw, because
    // NewFrame starts the frame with it.
    ImGui::GetIO().DisplaySize = ImVec2(270, 480);  // ImGui units of two pixels each
    MakeImage("Panel", {200, 400}, {400, 200}, kRed);
    ExpectNear(Bounds(OfColor(Draw(), kRed)), {50, 330}, {150, 380}, 0.01f, "half size");
}

TEST_F(CanvasDrawing, DrawsInSortAndSiblingOrderAndSkipsHiddenThings) {
    // The front canvas is moved to the first sibling place on purpose: by hierarchy order alone
    // its blue image would draw first, so drawing last proves that the sort order, 3, takes
    // precedence.
    GameObject* front = MakeCanvas("Front", 3);
    front->transform().SetAsFirstSibling();
    MakeImage("FrontImage", {0, 0}, {100, 100}, kBlue, front);
    MakeImage("First", {0, 0}, {100, 100}, kRed);
    MakeImage("Second", {0, 0}, {100, 100}, kGreen);
    // Two separate ways to hide a graphic are covered: an inactive object here and a disabled
    // component below. Both must leave no vertices, hence the -1 lookups.
    Image* hidden = MakeImage("Hidden", {0, 0}, {100, 100}, Rgb(0xFFFF00));
    hidden->gameObject()->SetActive(false);
    Image* off = MakeImage("Off", {0, 0}, {100, 100}, Rgb(0x00FFFF));
    off->SetEnabled(false);

    auto all = Draw();
    auto firstIndex = [&](Color c) { return FirstIndexOf(all, c); };
    EXPECT_LT(firstIndex(kRed), firstIndex(kGreen));
    EXPECT_LT(firstIndex(kGreen), firstIndex(kBlue)) << "higher sort order draws last";
    EXPECT_EQ(firstIndex(Rgb(0xFFFF00)), -1);
    EXPECT_EQ(firstIndex(Rgb(0x00FFFF)), -1);
}

TEST_F(CanvasDrawing, GroupAlphaAndButtonStatesTintTheGraphic) {
    Button* button = MakeButton(canvas, "Buy", {200, 400}, {400, 200});
    button->GetComponent<Image>()->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Draws a frame and returns the alpha and red channel of the button's first vertex. An
    // untinted button is found as white; a tinted one is looked up by pressedColor, since white
    // times the tint is the tint itself. The disabled state is found the same way, so its RGB must
    // equal the pressed one. A minAlpha of 0 keeps faded vertices in the search.
    auto alphaAndGrey = [&] {
        auto all = Draw();
        auto vs = OfColor(all, colors::kWhite, 0);
        if (vs.empty()) vs = OfColor(all, button->pressedColor, 0);
        EXPECT_FALSE(vs.empty());
        ImU32 c = vs.empty() ? 0 : vs.front().col;
        return std::pair<int, int>((c >> IM_COL32_A_SHIFT) & 0xFF, (c >> IM_COL32_R_SHIFT) & 0xFF);
    };
    EXPECT_EQ(alphaAndGrey(), std::make_pair(255, 255));
    // Touches are in pixels from the bottom: the button covers (100,200)-(300,300), so this is its
    // centre.
    Down({200, 250});
    EXPECT_EQ(alphaAndGrey(), std::make_pair(255, 199)) << "pressed";
    Up({200, 250});
    button->interactable = false;
    EXPECT_EQ(alphaAndGrey(), std::make_pair(128, 199)) << "disabled";
    // Interactable again, the button loses its grey tint, and the group's alpha is then the one
    // thing that changes: half of 255 is 127.5, expected as 128.
    button->interactable = true;
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_EQ(alphaAndGrey(), std::make_pair(128, 255)) << "faded group";
}

TEST_F(CanvasDrawing, LinearFillsShowThroughAWindowFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        ImVec4 clip;  ///< x0, y0, x1, y1 in ImGui units
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 660, 150, 760}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 660, 300, 760}},
        {FillMethod::Vertical, 0, 0.5f, {100, 710, 300, 760}},  // from the bottom
        {FillMethod::Vertical, 1, 0.3f, {100, 660, 300, 690}},  // from the top
    };
    Image* bar = MakeImage("Progress", {200, 400}, {400, 200}, kRed);
    bar->filled = true;
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        auto vs = OfColor(Draw(), kRed);
        ASSERT_FALSE(vs.empty());
        // The clip rect is compared for each vertex, so a red draw command with a wider window
        // would fail.
        for (const DrawnVertex& v : vs) {
            EXPECT_NEAR(v.clip.x, c.clip.x, 1e-3f);
            EXPECT_NEAR(v.clip.y, c.clip.y, 1e-3f);
            EXPECT_NEAR(v.clip.z, c.clip.z, 1e-3f);
            EXPECT_NEAR(v.clip.w, c.clip.w, 1e-3f);
        }
    }
    // An empty bar must emit no geometry at all, rather than a window of zero width.
    bar->fillAmount = 0.0f;
    EXPECT_TRUE(OfColor(Draw(), kRed).empty());
}

TEST_F(CanvasDrawing, RadialFillSweepsFromItsOrigin) {
    // Centre (200,710) in ImGui units; the rect is 200x100.
    Image* timer = MakeImage("Timer", {200, 400}, {400, 200}, kRed);
    timer->filled = true;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 2;  // top
    // Quadrant signs follow ImGui's axes, so y -1 is above the centre and {1,-1} is top-right.
    // From the top, a clockwise quarter fills top-right and a counter-clockwise one top-left.
    // Three quarters clockwise end in bottom-left, which is why that quadrant is the one checked
    // as full.
    struct Case {
        float amount;
        bool clockwise;
        int emptyQuadrantX, emptyQuadrantY;     ///< a quadrant (-1/1 from the centre) left empty
        int fullQuadrantX, fullQuadrantY;       ///< a quadrant that must be drawn
    } cases[] = {{0.25f, true, -1, -1, 1, -1},  // only top-right
                 {0.25f, true, 1, 1, 1, -1},
                 {0.75f, true, -1, -1, -1, 1},  // everything but top-left
                 {0.25f, false, 1, -1, -1, -1}};
    for (const Case& c : cases) {
        timer->fillAmount = c.amount;
        timer->fillClockwise = c.clockwise;
        auto vs = OfColor(Draw(), kRed);
        bool reachedCorner = false;
        for (const DrawnVertex& v : vs) {
            float dx = v.pos.x - 200.0f, dy = v.pos.y - 710.0f;
            // A vertex counts as inside the empty quadrant when both offsets pass half a pixel, so
            // the centre and points along the sweep's straight edges are allowed.
            EXPECT_FALSE(dx * static_cast<float>(c.emptyQuadrantX) > 0.5f &&
                         dy * static_cast<float>(c.emptyQuadrantY) > 0.5f)
                << "vertex at " << v.pos.x << "," << v.pos.y << " amount " << c.amount;
            // The half extents are 100 and 50, so this asks for a vertex at the rect's own corner.
            // An inscribed ellipse would fail: at its diagonal it reaches about (71,35).
            if (dx * static_cast<float>(c.fullQuadrantX) > 99.0f &&
                dy * static_cast<float>(c.fullQuadrantY) > 49.0f)
                reachedCorner = true;
        }
        EXPECT_TRUE(reachedCorner) << "amount " << c.amount;
    }
}

TEST_F(CanvasDrawing, TextAlignsLeftCentreAndRight) {
    // A 900x200-unit box = 450x100 px starting at x 50 px.
    Text* label = MakeText("Cash", {100, 400}, {900, 200}, HorizontalAlign::Left);
    struct Case {
        HorizontalAlign align;
        float expect;  ///< left edge, centre or right edge of the glyphs
    } cases[] = {{HorizontalAlign::Left, 50.0f},
                 {HorizontalAlign::Center, 275.0f},
                 {HorizontalAlign::Right, 500.0f}};
    // One label is realigned and redrawn, and the edge that the alignment pins is compared: 50 on
    // the left, 50 + 450 / 2 = 275 in the centre, 500 on the right. The 3 px of tolerance leave
    // room for the blank space around glyphs.
    for (const Case& c : cases) {
        label->alignment = c.align;
        ImRectF b = Bounds(OfColor(Draw(), kRed));
        float at = c.align == HorizontalAlign::Left    ? b.min.x
                   : c.align == HorizontalAlign::Right ? b.max.x
                                                       : (b.min.x + b.max.x) * 0.5f;
        EXPECT_NEAR(at, c.expect, 3.0f) << static_cast<int>(c.align);
        EXPECT_GT(b.width(), 20.0f);
    }
    // The box spans ImGui y 660 to 760. The tolerance is wider than for the sides because a line
    // of text is taller than the letters drawn in it.
    label->verticalAlignment = VerticalAlign::Top;
    EXPECT_NEAR(Bounds(OfColor(Draw(), kRed)).min.y, 660.0f, 12.0f);
    label->verticalAlignment = VerticalAlign::Bottom;
    EXPECT_NEAR(Bounds(OfColor(Draw(), kRed)).max.y, 760.0f, 12.0f);
}

TEST_F(CanvasDrawing, ShadowAndOutlineAreOffsetCopiesBehindTheText) {
    Text* label = MakeText("Coins", {100, 400}, {900, 200}, HorizontalAlign::Center);
    // Measured before either effect is switched on, as the reference for both. The text and box
    // stay the same afterwards, so differences come from the offset alone.
    ImRectF plain = Bounds(OfColor(Draw(), kRed));
    // Offsets are canvas units with y up, so -4 becomes +2 in ImGui's downward y.
    label->shadow = {true, kBlue, {4, -4}};  // 2 px right and 2 px down
    auto all = Draw();
    ImRectF shadow = Bounds(OfColor(all, kBlue));
    EXPECT_NEAR(shadow.min.x - plain.min.x, 2.0f, 0.01f);
    EXPECT_NEAR(shadow.min.y - plain.min.y, 2.0f, 0.01f);
    EXPECT_LT(FirstIndexOf(all, kBlue), FirstIndexOf(all, kRed)) << "drawn behind";
    label->shadow.enabled = false;
    // The outline must stick out on opposite sides, 2 px past the left edge and 2 px past the
    // bottom edge, which a single shifted copy could not do.
    label->outline = {true, kGreen, {4, 4}};
    ImRectF outline = Bounds(OfColor(Draw(), kGreen));
    EXPECT_NEAR(plain.min.x - outline.min.x, 2.0f, 0.01f);
    EXPECT_NEAR(outline.max.y - plain.max.y, 2.0f, 0.01f);
}

TEST_F(CanvasDrawing, TextSizeFollowsTheCanvasScaleAndWraps) {
    Text* label = MakeText("Hello", {0, 400}, {1080, 300}, HorizontalAlign::Center);
    float small = Bounds(OfColor(Draw(), kRed)).height();
    {
        test::ScreenSize big(1080, 1920);
        // DisplaySize has to grow with the screen. Left at 540x960, one ImGui unit would be two
        // pixels and the text would measure the same as before.
        ImGui::GetIO().DisplaySize = ImVec2(1080, 1920);
        float large = Bounds(OfColor(Draw(), kRed)).height();
        EXPECT_NEAR(large / small, 2.0f, 0.2f);
        // Set back by hand to match the 540x960 screen that the pixel widths below assume.
        ImGui::GetIO().DisplaySize = ImVec2(540, 960);
    }
    label->text = "one two three four five six seven";
    // 300 units are 150 px, too narrow for the sentence on one line. The height check takes
    // `small`, the height of the single line "Hello", as its yardstick.
    label->gameObject()->GetComponent<RectTransform>()->sizeDelta = {300, 600};
    ImRectF wrapped = Bounds(OfColor(Draw(), kRed));
    EXPECT_LE(wrapped.width(), 150.0f + 1.0f) << "no line wider than the box";
    EXPECT_GT(wrapped.height(), 2.5f * small) << "several lines";

    // With wrapping off the sentence stays on one line, so a smaller font is what must bring it
    // within 150 px.
    label->wrap = false;
    label->bestFit = true;
    label->gameObject()->GetComponent<RectTransform>()->sizeDelta = {300, 100};
    EXPECT_LE(Bounds(OfColor(Draw(), kRed)).width(), 150.0f + 1.0f) << "shrunk to fit";
}

TEST_F(CanvasDrawing, ScrollContentIsClippedToTheViewport) {
    GameObject* view =
        MakeBox(canvas, "List", {100, 400}, {800, 1000});  // ImGui (50,260)-(450,760)
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", &view->transform());
    // The content hangs from the view's top edge, stretched to its width and 3000 units tall, so
    // its bottom lies at 1400 - 3000 = -1600 canvas units. Children are placed from there: y 2800
    // is 1200 on the canvas, just inside the top of the view.
    scroll->content = AddRect(content, {0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1});
    MakeImage("Visible", {0, 2800}, {800, 200}, kGreen, content);
    MakeImage("OnTheEdge", {0, 1900}, {800, 200}, kRed, content);  // ImGui y 710..810
    MakeImage("BelowTheView", {0, 0}, {800, 200}, Rgb(0xFFFF00), content);
    MakeImage("Outside", {0, 0}, {100, 100}, kBlue);

    auto all = Draw();
    auto edge = OfColor(all, kRed);
    ASSERT_FALSE(edge.empty());
    EXPECT_NEAR(Bounds(edge).max.y, 810.0f, 0.01f) << "the geometry reaches past the view...";
    for (const DrawnVertex& v : edge) {
        EXPECT_NEAR(v.clip.x, 50.0f, 1e-3f) << "...and the clip rect hides that part";
        EXPECT_NEAR(v.clip.y, 260.0f, 1e-3f);
        EXPECT_NEAR(v.clip.z, 450.0f, 1e-3f);
        EXPECT_NEAR(v.clip.w, 760.0f, 1e-3f);
    }
    for (const DrawnVertex& v : OfColor(all, kGreen)) EXPECT_NEAR(v.clip.w, 760.0f, 1e-3f);
    EXPECT_TRUE(OfColor(all, Rgb(0xFFFF00)).empty()) << "wholly outside: not drawn at all";
    // Blue is a child of the canvas, not of the content, so its clip must still reach the bottom
    // of the display at 960. This shows that the viewport's clip does not leak to graphics drawn
    // outside the list.
    auto outside = OfColor(all, kBlue);
    ASSERT_FALSE(outside.empty());
    for (const DrawnVertex& v : outside) EXPECT_NEAR(v.clip.w, 960.0f, 1e-3f);
}

TEST_F(CanvasDrawing, EveryIconDrawsInsideItsSquare) {
    const char* names[] = {"coin",  "cash", "star",      "gem",   "gear",  "lock",  "play",
                           "sound", "mute", "vibration", "close", "check", "arrow", "video"};
    Image* icon = MakeImage("Icon", {200, 400}, {400, 200}, colors::kWhite);
    for (const char* name : names) {
        icon->SetIcon(name);
        auto all = Draw();
        // Draw returns one entry per index, so more than 3 means more than a single triangle.
        ASSERT_GT(all.size(), 3u) << name;
        // Bounds are taken over the whole frame whatever the colour, so parts that an icon draws
        // in another colour must fit as well.
        ImRectF b = Bounds(all);
        // The icon square is 100x100 px centred in (100,660)-(300,760).
        EXPECT_GE(b.min.x, 150.0f - 1.5f) << name;
        EXPECT_LE(b.max.x, 250.0f + 1.5f) << name;
        EXPECT_GE(b.min.y, 660.0f - 1.5f) << name;
        EXPECT_LE(b.max.y, 760.0f + 1.5f) << name;
    }
}

TEST_F(CanvasDrawing, UnknownIconLogsOnceAndDrawsAPlaceholder) {
    // The capture starts before the icon is first drawn. The two frames after it must both draw
    // something, yet the message may appear once.
    LogCapture log;
    MakeImage("Icon", {200, 400}, {400, 200}, colors::kWhite)->SetIcon("unicorn");
    EXPECT_FALSE(Draw().empty());
    EXPECT_FALSE(Draw().empty());
    EXPECT_EQ(log.Count("unknown icon 'unicorn'"), 1);
}

TEST_F(CanvasDrawing, JoystickBaseAppearsUnderTheThumb) {
    GameObject* area = MakeBox(canvas, "JoystickArea", {0, 0}, {1080, 1000});
    area->AddComponent<FloatingJoystick>();
    EXPECT_TRUE(Draw().empty()) << "hidden until touched";
    // The area covers 540x500 px, so the touch lands in it. The area itself drew nothing above, so
    // the bounds that follow belong to the joystick and must centre on the finger.
    Down({200, 150});
    ImRectF b = Bounds(Draw());
    EXPECT_NEAR(b.center().x, 200.0f, 1.0f);
    EXPECT_NEAR(b.center().y, 960.0f - 150.0f, 1.0f);
}

}  // namespace
}  // namespace siphon
