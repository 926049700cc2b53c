/*
 * Turns a world position and line height into screen pixels and hands the string to ImGui's
 * background draw list. OnRender asks Place for the corner and font size and draws nothing when it
 * refuses; both pick the font through FontFor, so the measured size matches the drawn text.
 */
#include "engine/render/world_text.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "engine/render/camera_2d.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/ui_fonts.hpp"

namespace engine {

namespace {
constexpr float kMinFontPixels = 2;    // smaller is unreadable: skip it
constexpr float kMaxFontPixels = 512;  // the atlas font scaled further only blurs and costs fill

// The context is tested first, because GImGui is null without one.
bool UiFrameOpen() { return ImGui::GetCurrentContext() && GImGui->WithinFrameScope; }

ImFont* FontFor(TextFont f) {
    UiFonts& fonts = UiFonts::Get();
    ImFont* font = f == TextFont::Title ? fonts.Title : f == TextFont::Bold ? fonts.Bold : fonts.Regular;
    return font ? font : ImGui::GetFont();
}
}  // namespace

// A negative or non-finite height is ignored and the old one stays.
void WorldText::SetHeight(float h) {
    if (std::isfinite(h) && h >= 0) _height = h;
}

bool WorldText::Place(const RenderContext& ctx, Placement& out) const {
    if (_text.empty() || !(_color.a > 0) || !UiFrameOpen()) return false;
    const Transform& tr = GetTransform();
    ScreenProjection proj = Camera2D::ProjectionFor(ctx);
    float scale = std::fabs(tr.LossyScale().y);
    // A height of 0.5 at scale 2 and 40 pixels per unit gives 40 pixels. `out` may be partly
    // filled even when the result is false.
    out.FontPixels = _height * scale * proj.PixelsPerUnit;
    if (!std::isfinite(out.FontPixels) || out.FontPixels < kMinFontPixels) return false;
    out.FontPixels = std::fmin(out.FontPixels, kMaxFontPixels);
    ImFont* font = FontFor(_font);
    // No width limit in practice and no wrapping; only line breaks in the text start new lines.
    ImVec2 size = font->CalcTextSizeA(out.FontPixels, 1e9f, 0.f, _text.c_str());
    Vec2 anchor = proj.ToScreen(tr.Position().xy());
    float x = _align == TextAlign::Left    ? anchor.x
              : _align == TextAlign::Right ? anchor.x - size.x
                                           : anchor.x - size.x / 2;
    // The object's position is the vertical middle of the whole block.
    out.TopLeft = {x, anchor.y - size.y / 2};
    return std::isfinite(out.TopLeft.x) && std::isfinite(out.TopLeft.y);
}

void WorldText::OnRender(RenderContext& ctx) {
    Placement p;
    if (!Place(ctx, p)) return;
    ImU32 col = IM_COL32(_color.R8(), _color.G8(), _color.B8(), _color.A8());
    ImGui::GetBackgroundDrawList()->AddText(FontFor(_font), p.FontPixels, ImVec2(p.TopLeft.x, p.TopLeft.y), col,
                                            _text.c_str());
}

}  // namespace engine
