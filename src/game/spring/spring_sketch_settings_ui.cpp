/*
 * Opens and closes a one-button popup in answer to taps on a spring, and hands removal to the
 * manufacture controller. Showing highlights the spring's view and raises the observer's signal,
 * on which the popups of other springs sharing that observer close; hiding reverses the highlight
 * and is announced too. The spring's view must have built its tap area before this component
 * awakes, or no tap reaches it.
 */
#include "game/spring/spring_sketch_settings_ui.hpp"

#include "engine/scene/entity.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/dad/i_dad_item_interaction_gate.hpp"
#include "game/dad/ui/garage_icons.hpp"
#include "game/spring/spring_sketch_controller.hpp"
#include "game/spring/spring_sketch_view.hpp"
#include "game/spring/springs_manufacture_controller.hpp"

namespace Spring {

SpringSketchSettingsUi::SpringSketchSettingsUi(SpringSketchController& spring, Collaborators c)
    : _spring(spring), _c(std::move(c)) {
    _panel.Anchor = engine::UiAnchor::Center;
    _panel.Size = {kButtonSize + 2 * engine::UiTheme::Padding, kButtonSize + 2 * engine::UiTheme::Padding};
    _panel.WorldToScreen = _c.WorldToScreen;
    _panel.Visible = false;
    _remove = &_panel.Add<engine::UiButton>();
    _remove->Size = {kButtonSize, kButtonSize};
    _remove->Style = engine::UiButtonStyle::Danger;
    _remove->Icon = DadUi::GarageIcons::Icon("remove.svg", kButtonSize * 0.6f);
    _remove->OnPressed.SubscribeForever([this] { Remove(); });
}

void SpringSketchSettingsUi::OnAwake() {
    if (SpringSketchView* view = _spring.View())
        if (engine::Entity* area = view->InteractionArea())
            area->AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{this});
    if (_c.OnVoidTap) _subs.push_back(_c.OnVoidTap->Subscribe([this] { Hide(); }));
    for (engine::Signal<>* other : _c.OthersShown)
        if (other) _subs.push_back(other->Subscribe([this] { Hide(); }));
    if (_c.Observer)
        _subs.push_back(_c.Observer->OnShow.Subscribe([this](SpringSketchController& shown) {
            // This popup's own Show raises the same signal, so without the check it would close
            // itself at once.
            if (&shown != &_spring) Hide();
        }));
}

// Runs while the popup is closed too, since the tap that opens it goes through the same filter.
void SpringSketchSettingsUi::Tick(float) { _taps.NoteDowns(); }

void SpringSketchSettingsUi::OnMouseUp(engine::Vec2 pointer, Core::MouseUpView*) {
    // A closed gate blocks the tap both ways: it neither opens the popup nor closes it.
    if (_c.Gate && !_c.Gate->CanInteract()) return;
    // Only a completed tap: a release ending a drag of a part or of the camera opens nothing.
    if (!_taps.IsTap(pointer)) return;
    if (IsVisible())
        Hide();
    else
        Show();
}

void SpringSketchSettingsUi::Show() {
    if (IsVisible() || _spring.IsDead()) return;
    if (SpringSketchView* view = _spring.View()) {
        _panel.WorldPosition = view->Middle();
        view->SetHighlighted(true);
    }
    _panel.Visible = true;
    if (_c.Observer) _c.Observer->OnShow(_spring);
}

void SpringSketchSettingsUi::Hide() {
    if (!IsVisible()) return;
    _panel.Visible = false;
    if (SpringSketchView* view = _spring.View()) view->SetHighlighted(false);
    if (_c.Observer) _c.Observer->OnHide(_spring);
}

void SpringSketchSettingsUi::Remove() {
    // Hiding comes first so that observers get OnHide while the spring is still in place. Nothing
    // here may touch members after the removal, because the popup goes with the spring.
    Hide();
    if (_c.Springs) _c.Springs->Remove(_spring);
}

void SpringSketchSettingsUi::OnDestroy() { _subs.clear(); }

}  // namespace Spring
