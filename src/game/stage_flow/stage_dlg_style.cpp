/*
 * Adds the shared title and buttons to a dialog's panel and returns references to them, so the
 * caller can keep or adjust them.
 */
#include "game/stage_flow/stage_dlg_style.hpp"

#include "game/dad/ui/garage_icons.hpp"

namespace StageFlow {

engine::UiText& StageDlgStyle::Title(engine::UiPanel& panel, const std::string& text) {
    auto& title = panel.Add<engine::UiText>(text, engine::UiFont::Title);
    title.Align = engine::UiAlign::Center;
    title.TextAlign = engine::UiAlign::Center;
    return title;
}

engine::UiButton& StageDlgStyle::Button(engine::UiPanel& panel, const std::string& label, const std::string& icon,
                                        engine::UiButtonStyle style, std::function<void()> onPressed) {
    auto& btn = panel.Add<engine::UiButton>(label);
    btn.Style = style;
    btn.Size = {kButtonWidth, 0.f};
    btn.Align = engine::UiAlign::Center;
    // The icon path is relative to sprites/ui, so "garage/play.svg" loads
    // "sprites/ui/garage/play.svg".
    btn.Icon = DadUi::GarageIcons::Load("sprites/ui/" + icon, kIcon);
    // Only the primary style sits on the accent colour, so other styles keep the icon's default
    // tint.
    if (style == engine::UiButtonStyle::Primary) btn.IconTint = engine::UiTheme::TextOnAccent;
    btn.OnPressed.SubscribeForever(std::move(onPressed));
    return btn;
}

}  // namespace StageFlow
