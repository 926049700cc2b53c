/*
 * Reserves the widget's box in the layout, then paints the tinted texture into it, or a plain
 * tinted block when the texture is not valid.
 */
#include "engine/ui/ui_image.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui_draw.hpp"

namespace engine {

Vec2 UiImage::Measure(float /*available*/) const {
    const float s = Ui::ScaleFactor();
    Vec2 size = Size;
    // One missing dimension discards both, so a size of 100x0 also takes the texture's own.
    if (size.x <= 0.f || size.y <= 0.f) size = Texture.Valid() ? Texture.Size : Vec2{64.f, 64.f};
    return size * s;
}

void UiImage::DrawContent(const UiRect& rect) {
    ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float rounding = Rounding * Ui::ScaleFactor();
    if (!Texture.Valid()) {
        UiDraw::RoundedRect(dl, rect, UiDraw::Col(Tint), rounding);
        return;
    }
    UiRect r = rect;
    if (PreserveAspect) {
        // Uses the proportions of the part shown: the left half of a 200x100 texture counts as
        // 1:1. The absolute values allow mirrored coordinates.
        const float texAspect =
            (Texture.Size.x * std::abs(Uv1.x - Uv0.x)) / std::max(1e-3f, Texture.Size.y * std::abs(Uv1.y - Uv0.y));
        const float boxAspect = rect.Width() / std::max(1e-3f, rect.Height());
        Vec2 size = rect.Size();
        // The tighter side decides: a 2:1 picture in a 100x100 box becomes 100x50, centred.
        if (texAspect > boxAspect)
            size.y = rect.Width() / texAspect;
        else
            size.x = rect.Height() * texAspect;
        r = UiRect::AtPivot(rect.Center(), UiAnchor::Center, size);
    }
    dl->AddImageRounded(Texture.Id, ImVec2(r.Min.x, r.Min.y), ImVec2(r.Max.x, r.Max.y), ImVec2(Uv0.x, Uv0.y),
                        ImVec2(Uv1.x, Uv1.y), UiDraw::Col(Tint), rounding);
}

}  // namespace engine
