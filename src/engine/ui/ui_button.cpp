/*
 * Sizes, draws and hit-tests a push button in ImGui's immediate mode. Measure turns reference
 * pixels into a screen size, and DrawContent lays an invisible ImGui button over the rectangle it
 * is given, then paints the plate, icon, label and badge by hand from the state that button
 * reports. A completed tap is posted for later, while Press raises the same signal at once. Both
 * methods scale by Ui::ScaleFactor and repeat the same icon and gap proportions, so a change to
 * one needs the same change in the other.
 */
#include "engine/ui/ui_button.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_theme.hpp"

namespace engine {

namespace {
struct Look {
    Color Fill, Hover, Pressed, Text;
};
Look LookOf(UiButtonStyle style) {
    switch (style) {
        case UiButtonStyle::Secondary:
            return {UiTheme::Surface, UiTheme::SurfaceHover, UiDraw::Darken(UiTheme::Surface, 0.2f), UiTheme::Text};
        case UiButtonStyle::Danger:
            return {UiTheme::Danger, UiTheme::DangerHover, UiTheme::DangerPressed, UiTheme::Text};
        case UiButtonStyle::Ghost:
            return {Color{1, 1, 1, 0.f}, Color{1, 1, 1, 0.08f}, Color{1, 1, 1, 0.14f}, UiTheme::Text};
        // Primary shares its case with default, so an unexpected enum value still gets a complete
        // look.
        case UiButtonStyle::Primary:
        default:
            return {UiTheme::Accent, UiTheme::AccentHover, UiTheme::AccentPressed, UiTheme::TextOnAccent};
    }
}
}  // namespace

UiButton::UiButton(std::string label, std::function<void()> onPressed) : Label(std::move(label)) {
    // An empty std::function throws when called, so it is not subscribed.
    if (onPressed) OnPressed.SubscribeForever(std::move(onPressed));
}

// Handlers run inside this call, and Enabled is not consulted.
void UiButton::Press() { OnPressed(); }

Vec2 UiButton::Measure(float /*available*/) const {
    const float s = Ui::ScaleFactor();
    const float h = std::max(UiTheme::MinTouch, Size.y > 0.f ? Size.y : UiTheme::ButtonHeight) * s;
    float w = Size.x * s;
    if (Size.x <= 0.f) {
        const float pad = 28.f * s;
        float content = Label.empty() ? 0.f : Ui::TextSize(Font, Label).x;
        // At scale 1 and a height of 60, an icon adds 36 and the gap 10; with a label 100 wide and
        // padding of 28 on both sides the button becomes 202 wide.
        if (Icon.Valid()) content += h * 0.6f + (Label.empty() ? 0.f : 10.f * s);
        w = content + 2 * pad;
    }
    return {std::max(w, UiTheme::MinTouch * s), h};
}

void UiButton::DrawContent(const UiRect& rect) {
    const float s = Ui::ScaleFactor();
    ImGui::BeginDisabled(!Enabled);
    // The id is the same for every button, so ImGui tells two buttons apart only by the ID scope
    // around this call. The result is true on the release of a press that began on the button, not
    // on the press itself.
    const bool pressed = ImGui::InvisibleButton("##btn", ImVec2(rect.Width(), rect.Height()));
    const bool hovered = ImGui::IsItemHovered();
    _held = ImGui::IsItemActive() && Enabled;
    ImGui::EndDisabled();

    const Look look = LookOf(Style);
    const Color fill = _held ? look.Pressed : (hovered && Enabled ? look.Hover : look.Fill);
    // A held button sinks a little, so a tap feels physical.
    UiRect plate = rect;
    // Both corners move, so the size stays the same, and the icon and label sink too because they
    // are placed from the plate. The edge below stays with rect: at scale 1 it shows 4 pixels at
    // rest and 2 while held.
    if (_held) plate = {rect.Min + Vec2{0, 2 * s}, rect.Max + Vec2{0, 2 * s}};
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float rounding = UiTheme::ControlRounding * s;
    if (Style != UiButtonStyle::Ghost) {
        // The plate's edge below it; under an opaque plate only the rim that shows is drawn.
        const UiDraw::Hole under{plate, rounding};
        UiDraw::RoundedRect(dl, {rect.Min + Vec2{0, 4 * s}, rect.Max + Vec2{0, 4 * s}},
                            UiDraw::Col(UiDraw::Darken(look.Fill, 0.45f)), rounding, UiDraw::All,
                            fill.a >= 0.9f ? &under : nullptr);
    }
    UiDraw::RoundedRect(dl, plate, UiDraw::Col(fill), rounding);
    // A ghost button's plate is fully transparent at rest, so an edge or highlight would show with
    // nothing beneath it.
    if (Style != UiButtonStyle::Ghost)
        UiDraw::RoundedRect(dl, {plate.Min, {plate.Max.x, plate.Center().y}}, UiDraw::Col(Color{1, 1, 1, 0.06f}),
                            rounding, UiDraw::Top);

    // Icon and label, centred together.
    const float iconSize = Icon.Valid() ? plate.Height() * 0.6f : 0.f;
    const float gap = Icon.Valid() && !Label.empty() ? 10.f * s : 0.f;
    const float labelW = Label.empty() ? 0.f : Ui::TextSize(Font, Label).x;
    // Left end of the centred group: around a centre of 200, an icon of 36, a gap of 10 and a
    // label of 100 start at 200 - 73 = 127.
    float x = plate.Center().x - (iconSize + gap + labelW) * 0.5f;
    if (Icon.Valid()) {
        // Icon.Valid() requires a positive height, so this cannot divide by zero.
        const float aspect = Icon.Size.x / Icon.Size.y;
        const float iw = iconSize * std::min(aspect, 1.5f);
        const float y0 = plate.Center().y - iconSize * 0.5f;
        dl->AddImage(Icon.Id, ImVec2(x, y0), ImVec2(x + iw, y0 + iconSize), ImVec2(0, 0), ImVec2(1, 1),
                     UiDraw::Col(IconTint));
        x += iw + gap;
    }
    if (!Label.empty()) {
        ImFont* f = Ui::Font(Font);
        const float size = f ? f->FontSize * s : 0.f;
        UiDraw::Text(dl, Font, size, {Label}, {{x, plate.Min.y}, {x + labelW, plate.Max.y}}, UiAlign::Start, look.Text,
                     true);
    }
    if (Badge > 0) {
        const std::string count = std::to_string(Badge);
        const float r = 15.f * s;
        // At scale 1 the centre lies 6 pixels inside the corner, so the circle of radius 15 sticks
        // out by 9. It is placed from rect, so it stays put while the plate sinks.
        const ImVec2 c(rect.Max.x - r * 0.4f, rect.Min.y + r * 0.4f);
        dl->AddCircleFilled(ImVec2(c.x, c.y + 2 * s), r, UiDraw::Col(Color{0, 0, 0, 0.3f}));
        dl->AddCircleFilled(c, r, UiDraw::Col(UiTheme::Danger));
        ImFont* f = Ui::Font(UiFont::Bold);
        const float size = f ? f->FontSize * s * 0.75f : 0.f;
        UiDraw::Text(dl, UiFont::Bold, size, {count}, {{c.x - r, c.y - r}, {c.x + r, c.y + r}}, UiAlign::Center,
                     UiTheme::Text, true);
    }
    // Posting keeps handlers from running in the middle of drawing, where they might change the UI
    // being drawn.
    if (pressed && Enabled) Post([this] { OnPressed(); });
}

}  // namespace engine
