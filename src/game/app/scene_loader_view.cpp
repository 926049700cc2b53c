#include "game/app/scene_loader_view.hpp"

#include <algorithm>

#include "engine/ui/ui_canvas.hpp"
#include "game/app/translation.hpp"

namespace App {

float SceneLoaderView::SliderValue(float progress) { return std::clamp(progress / 0.9f, 0.f, 1.f); }

void SceneLoaderView::Show(std::shared_ptr<engine::LoadOperation> operation) {
    _operation = std::move(operation);
    _visible = true;
    _loadingSlider = _operation ? SliderValue(_operation->Progress()) : 0.f;
}

void SceneLoaderView::Tick(float) {
    if (!_visible || !_operation) return;
    _loadingSlider = SliderValue(_operation->Progress());
    if (_operation->IsDone()) _loadingSlider = 1.f;
}

void SceneLoaderView::OnGui() {
    if (!_visible) return;
    // The screen is covered whole: the scene that is leaving shows nothing through it, so neither the label nor
    // the bar ever lies over one of its buttons (and nothing looks as if it could still be tapped).
    engine::UiCanvas canvas(engine::UiCanvas::Layer::Foreground);
    const engine::Vec2 size = engine::Ui::ScreenSize();
    const float s = engine::Ui::ScaleFactor();
    canvas.Fill({{0, 0}, size}, engine::Color{16 / 255.f, 20 / 255.f, 28 / 255.f});
    const float w = std::min(size.x * 0.6f, 720.f * s), h = 28.f * s;
    const engine::Vec2 p0{(size.x - w) * 0.5f, size.y * 0.62f};
    canvas.Fill({p0, {p0.x + w, p0.y + h}}, engine::Color{50 / 255.f, 58 / 255.f, 72 / 255.f}, h * 0.5f);
    if (_loadingSlider > 0)
        canvas.Fill({p0, {p0.x + std::max(h, w * _loadingSlider), p0.y + h}},
                    engine::Color{245 / 255.f, 158 / 255.f, 31 / 255.f}, h * 0.5f);
    const std::string label = Translation::__("Loading");
    const engine::Vec2 text = engine::Ui::TextSize(engine::UiFont::Bold, label);
    const engine::UiRect at{{0, p0.y - text.y - 16.f * s}, {size.x, p0.y - 16.f * s}};
    canvas.Text(engine::UiFont::Bold, engine::Ui::FontSize(engine::UiFont::Bold), {label}, at, engine::UiAlign::Center,
                engine::Color{245 / 255.f, 242 / 255.f, 230 / 255.f}, true);
}

}  // namespace App
