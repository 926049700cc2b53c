/*
 * Draws two buttons that load the menu or the garage scene. The labels are translated anew on each
 * OnGui rather than once in the constructor. The scene model is captured by reference, so it must
 * outlive the view.
 */
#include "game/stage/stage_leave_view.hpp"

#include "game/app/translation.hpp"

namespace Stage {

namespace {
// Reference pixels.
constexpr float kButtonWidth = 150.f, kButtonHeight = 48.f, kGap = 12.f;
// Same order as the targets in the constructor, as OnGui pairs labels and buttons by index.
const char* const kLabels[] = {"Menu", "Garage"};
}  // namespace

StageLeaveView::StageLeaveView(App::SceneModel& sceneModel) {
    _panel.Anchor = engine::UiAnchor::TopLeft;
    _panel.Padding = {kGap, kGap};
    _panel.Size = {kButtonWidth + 2 * kGap, 2 * kButtonHeight + 3 * kGap};
    _panel.Spacing = kGap;
    _panel.Background = false;
    _panel.Shadow = false;
    for (App::SceneType target : {App::SceneType::MainMenu, App::SceneType::Manufacture}) {
        auto& button = _panel.Add<engine::UiButton>(std::string{}, [&sceneModel, target] { sceneModel.Load(target); });
        button.Size = {kButtonWidth, kButtonHeight};
        _buttons.push_back(&button);
    }
}

void StageLeaveView::OnGui() {
    for (size_t i = 0; i < _buttons.size(); ++i) _buttons[i]->Label = App::Translation::__(kLabels[i]);
    _panel.Draw();
}

}  // namespace Stage
