// The popup of a garage spring: a tap on the spring opens it midway between its corners, and its button removes
// the spring (which refunds it). One per garage spring, on the spring's object.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "game/core/i_mouse_up_controller.hpp"
#include "game/spring/tap_filter.hpp"

namespace Dad {
class IDadItemInteractionGate;
}

namespace Spring {

class SpringSketchController;
class SpringsManufactureController;

// Republishes which spring's popup opened or closed.
class SpringSettingsUiObserver {
public:
    engine::Signal<SpringSketchController&> OnShow;
    engine::Signal<SpringSketchController&> OnHide;
};

class SpringSketchSettingsUi : public engine::Component, public Core::IMouseUpController {
public:
    static constexpr float kButtonSize = 56.f;

    struct Collaborators {
        SpringsManufactureController* Springs = nullptr;
        SpringSettingsUiObserver* Observer = nullptr;
        const Dad::IDadItemInteractionGate* Gate = nullptr;
        std::function<engine::Vec2(engine::Vec2)> WorldToScreen;
        engine::Signal<>* OnVoidTap = nullptr;
        // Other popups of the garage that close this one when they open (ropes', parts', creators showing).
        std::vector<engine::Signal<>*> OthersShown;
    };
    SpringSketchSettingsUi(SpringSketchController& spring, Collaborators c);

    bool IsVisible() const { return _panel.Visible; }
    void Show();
    void Hide();
    // Removes the spring (refunded) and stores the design; the popup goes with it.
    void Remove();
    engine::UiButton& RemoveButton() { return *_remove; }
    const engine::UiPanel& Panel() const { return _panel; }

    // A completed tap on the spring's tap area.
    void OnMouseUp(engine::Vec2 pointer, Core::MouseUpView* tapper) override;

protected:
    void OnAwake() override;
    void Tick(float dt) override;
    void OnGui() override { _panel.Draw(); }
    void OnDestroy() override;

private:
    SpringSketchController& _spring;
    Collaborators _c;
    engine::UiPanel _panel;
    engine::UiButton* _remove = nullptr;
    std::vector<engine::Subscription> _subs;
    TapFilter _taps;
};

}  // namespace Spring
