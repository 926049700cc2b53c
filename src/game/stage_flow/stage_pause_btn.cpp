/*
 * Sets up a panel holding a single button and passes its presses to the callback given at
 * construction, if there is one.
 */
#include "game/stage_flow/stage_pause_btn.hpp"

#include "game/dad/ui/garage_icons.hpp"

namespace StageFlow {

StagePauseBtn::StagePauseBtn(std::function<void()> togglePause)
    : _togglePause(std::move(togglePause)), _panel(engine::UiAnchor::TopLeft, {kSize, kSize}, {kMargin, kMargin}) {
    _panel.Background = false;
    _panel.Shadow = false;
    // The button is as large as the panel, so any padding would leave it too little room.
    _panel.Padding = {0.f, 0.f};
    _button = &_panel.Add<engine::UiButton>();
    _button->Style = engine::UiButtonStyle::Secondary;
    _button->Size = {kSize, kSize};
    // The icon takes 0.6 of the button: 38.4 of 64 reference pixels.
    _button->Icon = DadUi::GarageIcons::Icon("pause.svg", kSize * 0.6f);
    _button->OnPressed.SubscribeForever([this] {
        if (_togglePause) _togglePause();
    });
}

}  // namespace StageFlow
