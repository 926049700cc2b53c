/*
 * Draws a title and a column of buttons, each of which loads its scene through SceneModel. The
 * constructor builds the panel and its buttons once, with empty labels. OnGui then paints the
 * backdrop unless ShowOverWorld was called, the title, and last the buttons with their translated
 * labels.
 */
#include "game/app/scene_placeholder_view.hpp"

#include "engine/ui/ui_canvas.hpp"
#include "game/app/translation.hpp"

namespace App {

namespace {
// Reference pixels.
constexpr float kButtonWidth = 300.f, kButtonHeight = 64.f, kButtonGap = 18.f;

engine::Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
}  // namespace

ScenePlaceholderView::ScenePlaceholderView(SceneModel& sceneModel, std::string titleKey, std::vector<Link> links)
    : _sceneModel(sceneModel), _titleKey(std::move(titleKey)), _links(std::move(links)) {
    // The buttons stand in a column at the centre of the screen, on no panel of their own.
    const float n = float(_links.size());
    _panel.Anchor = engine::UiAnchor::Center;
    // The padding leaves room for the buttons' shadows.
    _panel.Padding = {kButtonGap, kButtonGap};
    // Two links give 300 + 36 = 336 wide and 128 + 18 + 36 = 182 high. With no links the size
    // means nothing, as OnGui returns before drawing the panel.
    _panel.Size = {kButtonWidth + 2 * kButtonGap, n * kButtonHeight + (n - 1) * kButtonGap + 2 * kButtonGap};
    _panel.Spacing = kButtonGap;
    _panel.Background = false;
    _panel.Shadow = false;
    for (const Link& link : _links) {
        const SceneType target = link.Target;
        // The target is copied into the callback, so a click does not depend on the loop's link.
        // The callback also holds this, so the view must stay where it was built.
        auto& button = _panel.Add<engine::UiButton>(std::string{}, [this, target] { _sceneModel.Load(target); });
        button.Size = {kButtonWidth, kButtonHeight};
        _buttons.push_back(&button);
    }
}

void ScenePlaceholderView::OnGui() {
    engine::UiCanvas bg(engine::UiCanvas::Layer::Background);
    const engine::Vec2 size = engine::Ui::ScreenSize();
    // A ground strip and a horizon so the screen reads as a place, not an empty window.
    const float horizon = size.y * 0.72f;
    if (!_overWorld) bg.FillVertical({{0, 0}, {size.x, horizon}}, Rgb(92, 160, 214), Rgb(176, 214, 236));
    if (!_overWorld) {
        bg.Fill({{0, horizon}, size}, Rgb(94, 78, 62));
        bg.Fill({{0, horizon}, {size.x, horizon + 14.f * engine::Ui::ScaleFactor()}}, Rgb(112, 170, 72));
    }

    const std::string title = Translation::__(_titleKey);
    const engine::Vec2 text = engine::Ui::TextSize(engine::UiFont::Title, title);
    const float fontSize = engine::Ui::FontSize(engine::UiFont::Title);
    const float shadow = 3.f * engine::Ui::ScaleFactor();
    const engine::UiRect at{{0, size.y * 0.16f}, {size.x, size.y * 0.16f + text.y}};
    // The shadow goes first so that the white title lies over it.
    bg.Text(engine::UiFont::Title, fontSize, {title},
            {at.Min + engine::Vec2{shadow, shadow}, at.Max + engine::Vec2{shadow, shadow}}, engine::UiAlign::Center,
            Rgb(0, 0, 0, 90), false);
    bg.Text(engine::UiFont::Title, fontSize, {title}, at, engine::UiAlign::Center, Rgb(255, 255, 255), false);

    if (_links.empty()) return;
    // Buttons were added in link order, so one index serves both lists.
    for (size_t i = 0; i < _links.size(); ++i) _buttons[i]->Label = Translation::__(_links[i].TextKey);
    _panel.Draw();
}

}  // namespace App
