/*
 * Turns the laid-out nodes of a canvas into ImGui draw commands. Draw checks the context and the
 * font, then passes a Visitor to WalkCanvas, which calls it back for nodes and clip changes. For a
 * node, the Visitor first records button tints, then converts the rect to ImGui space and emits
 * shapes or text for its graphics. The drawer outlives these walks and keeps the scratch list for
 * radial fills and the messages already logged.
 */
#include "engine/ui/CanvasDrawer.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawUtil.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RadialFill.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiWalk.h"

namespace siphon {
namespace {

void AddEllipse(ImDrawList* list, const ImRectF& r, ImU32 col) {
    float rx = r.width() * 0.5f, ry = r.height() * 0.5f;
    if (rx <= 0.0f || ry <= 0.0f) return;
    // The segment count grows with the larger radius, within 12 to 96: a radius of 40 gives 20 + 8
    // = 28, and a radius of 4 gives 10, raised to 12.
    int segments = std::clamp(static_cast<int>(std::max(rx, ry) * 0.5f) + 8, 12, 96);
    ImVec2 c = r.center();
    for (int i = 0; i < segments; ++i) {
        // Increasing angles run clockwise on screen, as the anti-aliased fill wants.
        float a = 6.28318531f * static_cast<float>(i) / static_cast<float>(segments);
        list->PathLineTo({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    list->PathFillConvex(col);
}

// The largest centred square: a 200x100 rect yields 100x100 with 50 spare on the left and right.
ImRectF SquareIn(const ImRectF& r) {
    float size = std::min(r.width(), r.height());
    ImVec2 c = r.center();
    return {{c.x - size * 0.5f, c.y - size * 0.5f}, {c.x + size * 0.5f, c.y + size * 0.5f}};
}

}  // namespace

// Lives for one canvas walk. tints_ grows throughout it, because a button's target may sit on
// another object that is visited later, and the entry must still be there when that graphic is
// drawn.
class CanvasDrawer::Visitor : public UiVisitor {
  public:
    Visitor(CanvasDrawer& owner, ImDrawList* list, const ImFont* font, ScreenToImGui convert)
        : owner_(owner), list_(list), font_(font), convert_(convert) {}

    bool Visit(const UiNode& node) override {
        GameObject& object = *node.object;
        // Wholly clipped away: nothing of this object shows, but its children may stick out.
        if (node.clip.Intersect(node.screenRect).Empty() && node.screenRect.width() > 0.0f)
            return true;
        // A separate pass before drawing, so a button tints its graphic even when it comes after
        // that graphic in the component list.
        for (const auto& component : object.components()) {
            if (auto* button = dynamic_cast<Button*>(component.get());
                button && button->isActiveAndEnabled())
                tints_.push_back({button->target(), button->TintFor(node.interactable)});
        }
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            Color color = graphic->color * TintOf(graphic);
            color.a *= node.alpha;
            // 0.002 of 255 is about half a step of 8-bit alpha, so skipping such a graphic loses
            // nothing visible.
            if (color.a <= 0.002f) continue;
            if (auto* image = dynamic_cast<Image*>(graphic))
                DrawImage(*image, node, color);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                DrawText(*text, node, color);
        }
        return true;
    }

    void PushClip(const Rect& clip) override {
        ImRectF r = convert_.Convert(clip);
        // The true argument intersects with the current clip, so a nested clip can narrow the
        // visible area but never widen it.
        list_->PushClipRect(r.min, r.max, true);
    }
    void PopClip() override { list_->PopClipRect(); }

  private:
    struct Tint {
        const Graphic* graphic;
        Color color;
    };

    Color TintOf(const Graphic* graphic) const {
        // Searched from the back, so when several buttons target one graphic, the one visited last
        // decides. White leaves an untargeted graphic's colour unchanged when multiplied.
        for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
            if (it->graphic == graphic) return it->color;
        return colors::kWhite;
    }

    // Takes the smaller axis so that radii and offsets don't outgrow a rect scaled unevenly; fabs
    // keeps mirrored frames positive.
    float PixelsPerUnit(const UiNode& node) const {
        return std::min(std::fabs(node.frame.scale.x) * convert_.kx,
                        std::fabs(node.frame.scale.y) * convert_.ky);
    }

    void DrawImage(const Image& image, const UiNode& node, Color color) {
        ImRectF r = convert_.Convert(node.screenRect);
        if (r.width() <= 0.0f || r.height() <= 0.0f) return;
        if (image.preserveAspect && image.shape != ImageShape::Icon) r = SquareIn(r);
        if (!image.filled) {
            DrawShape(list_, image, node, r, color);
            return;
        }
        // A fill amount that is NaN or infinite counts as 0 and draws nothing.
        float amount =
            std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 0.0f;
        if (amount <= 0.0f) return;
        if (amount >= 1.0f) {
            DrawShape(list_, image, node, r, color);
            return;
        }
        if (image.fillMethod == FillMethod::Radial360) {
            // ImGui clip rects cannot cut a wedge, so the full shape goes into the scratch list
            // first and its geometry is then clipped to the sector and appended to the real list.
            ImDrawList& scratch = owner_.Scratch(*list_);
            DrawShape(&scratch, image, node, r, color);
            AppendClippedToSector(
                scratch, MakeRadialSector(r, image.fillOrigin, image.fillClockwise, amount),
                *list_);
            return;
        }
        // Linear fills show the shape through a window that grows from the origin side.
        ImRectF window = r;
        bool fromFar = image.fillOrigin == 1;
        if (image.fillMethod == FillMethod::Horizontal) {
            // With a 200 pixel wide rect and an amount of 0.25, w is 50: the window covers the
            // left 50 pixels, or the right 50 when fromFar is set.
            float w = r.width() * amount;
            if (fromFar)
                window.min.x = r.max.x - w;
            else
                window.max.x = r.min.x + w;
        } else {
            // y runs down here, so min.y is the top edge and the default origin grows upwards from
            // max.y.
            float h = r.height() * amount;
            if (fromFar)
                window.max.y = r.min.y + h;  // from the top
            else
                window.min.y = r.max.y - h;  // from the bottom
        }
        list_->PushClipRect(window.min, window.max, true);
        // The shape keeps its full rect r, so rounded corners and icons are cut off by the window
        // rather than squeezed into it.
        DrawShape(list_, image, node, r, color);
        list_->PopClipRect();
    }

    void DrawShape(ImDrawList* list, const Image& image, const UiNode& node, const ImRectF& r,
                   Color color) {
        ImU32 col = ToImU32(color);
        switch (image.shape) {
            case ImageShape::Rect:
                list->AddRectFilled(r.min, r.max, col);
                return;
            case ImageShape::RoundedRect: {
                float radius = std::max(0.0f, image.cornerRadius) * PixelsPerUnit(node);
                // Capped at half the shorter side: a 100x40 rect has at most a radius of 20, which
                // makes its ends semicircles.
                radius = std::min(radius, std::min(r.width(), r.height()) * 0.5f);
                list->AddRectFilled(r.min, r.max, col, radius);
                return;
            }
            case ImageShape::Circle:
                AddEllipse(list, r, col);
                return;
            case ImageShape::Icon:
                // An unknown icon name is drawn as a placeholder, so it shows on screen as well as
                // in the log.
                if (!DrawIcon(list, image.icon, r, color)) {
                    owner_.ReportOnce("unknown icon '" + image.icon + "' on '" + image.name() +
                                      "'");
                    DrawMissingIcon(list, r, color);
                }
                return;
        }
    }

    void DrawText(const Text& text, const UiNode& node, Color color) {
        if (text.text.empty() || !font_) return;
        ImRectF r = convert_.Convert(node.screenRect);
        float pxPerUnit = std::fabs(node.frame.scale.y) * convert_.ky;
        float sizePx = std::max(0.0f, text.fontSize) * pxPerUnit;
        // Text under 1 pixel is skipped; the negated form also stops a NaN size from reaching the
        // layout.
        if (!(sizePx >= 1.0f)) return;
        float spacing = std::isfinite(text.lineSpacing) ? text.lineSpacing : 1.0f;
        // sizePx is the upper size passed to FitText, with minFontSize converted to pixels in the
        // same way. Without bestFit the size is fixed, and a width of 0 is passed when wrapping is
        // off. Drawing below uses block.sizePx, as fitting may have changed the size.
        TextBlock block =
            text.bestFit
                ? FitText(*font_, text.text, sizePx, text.minFontSize * pxPerUnit, spacing,
                          r.width(), r.height(), text.wrap)
                : LayoutText(*font_, text.text, sizePx, spacing, text.wrap ? r.width() : 0.0f);
        float y = r.min.y;
        // Text taller than its rect is not cut here: Middle then spills over equally at top and
        // bottom, and Bottom spills over the top.
        if (text.verticalAlignment == VerticalAlign::Middle)
            y = r.min.y + (r.height() - block.height) * 0.5f;
        else if (text.verticalAlignment == VerticalAlign::Bottom)
            y = r.max.y - block.height;

        float unitPx = PixelsPerUnit(node);
        auto effectOffset = [&](const TextEffect& e) {
            return ImVec2{e.distance.x * unitPx, -e.distance.y * unitPx};  // y up to y down
        };
        for (const TextLine& line : block.lines) {
            float x = r.min.x;
            if (text.alignment == HorizontalAlign::Center)
                x = r.min.x + (r.width() - line.width) * 0.5f;
            else if (text.alignment == HorizontalAlign::Right)
                x = r.max.x - line.width;
            // Whole pixels keep glyphs sharp. y itself stays unrounded, so errors don't add up: a
            // line height of 20.4 places lines at 0, 20 and 41.
            ImVec2 pos{std::round(x), std::round(y)};
            // Shadow, outline and fill are added in this order because later commands cover
            // earlier ones.
            if (text.shadow.enabled) {
                ImVec2 d = effectOffset(text.shadow);
                AddLine(block, line, {pos.x + d.x, pos.y + d.y}, text.shadow.color, node.alpha);
            }
            if (text.outline.enabled) {
                ImVec2 d = effectOffset(text.outline);
                // The outline is four copies of the line, one towards each diagonal corner.
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f})
                        AddLine(block, line, {pos.x + sx * d.x, pos.y + sy * d.y},
                                text.outline.color, node.alpha);
            }
            list_->AddText(font_, block.sizePx, pos, ToImU32(color), line.begin, line.end);
            y += block.lineHeight;
        }
    }

    void AddLine(const TextBlock& block, const TextLine& line, ImVec2 pos, Color color,
                 float alpha) {
        // Effects fade with the group alpha but take neither the button tint nor the text's own
        // colour.
        color.a *= alpha;
        if (color.a <= 0.002f) return;
        list_->AddText(font_, block.sizePx, pos, ToImU32(color), line.begin, line.end);
    }

    CanvasDrawer& owner_;
    ImDrawList* list_;
    const ImFont* font_;
    ScreenToImGui convert_;
    std::vector<Tint> tints_;
};

// The constructor and destructor are defined here because the header just forward-declares
// ImDrawList, and unique_ptr needs the full type to delete it.
CanvasDrawer::CanvasDrawer() = default;

void CanvasDrawer::ReportOnce(const std::string& message) {
    for (const std::string& r : reported_)
        if (r == message) return;
    reported_.push_back(message);
    Log::Warn("CanvasDrawer: {}", message);
}
CanvasDrawer::~CanvasDrawer() = default;

// Returns the one shared list, emptied, so its earlier contents are lost with each call and must
// have been copied out by then. It is rebuilt when the target uses other shared data, since the
// two must agree on font and drawing settings.
ImDrawList& CanvasDrawer::Scratch(const ImDrawList& like) {
    if (!scratch_ || scratch_->_Data != like._Data)
        scratch_ = std::make_unique<ImDrawList>(like._Data);
    scratch_->_ResetForNewFrame();
    // The reset clears the clip and texture stacks, so both are pushed again before anything is
    // drawn; the target's current texture is used so the copied vertices match it.
    scratch_->PushClipRectFullScreen();
    scratch_->PushTextureID(like._CmdHeader.TextureId);
    return *scratch_;
}

void CanvasDrawer::DrawAll(ImDrawList* list) {
    for (const Canvas* canvas : Canvas::ActiveInDrawOrder()) Draw(*canvas, list);
}

void CanvasDrawer::Draw(const Canvas& canvas, ImDrawList* list) {
    if (!list) return;
    if (!ImGui::GetCurrentContext()) {
        ReportOnce("no ImGui context; the canvas is not drawn");
        return;
    }
    const ImFont* font = ImGui::GetFont();
    if (!font || !font->IsLoaded()) ReportOnce("no font loaded; texts are not drawn");
    // With a null font DrawText returns early, while images are still drawn.
    if (font && !font->IsLoaded()) font = nullptr;
    Visitor visitor(*this, list, font, ScreenToImGui::FromDisplay(ImGui::GetIO().DisplaySize));
    WalkCanvas(canvas, visitor);
}

}  // namespace siphon
