// The settings popup of a garage rope: a tap on one of its bones opens it beside that bone, it follows the bone
// while shown, and its button removes the rope (which refunds it). One per garage rope, on the rope's object.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "game/core/i_mouse_up_controller.hpp"

namespace Dad {
class IDadItemInteractionGate;
}

namespace Rope {

class BoneView;
class RopeController;
class RopesManufactureController;

// Republishes which rope's popup opened or closed.
class RopeSettingsUiObserver {
public:
    engine::Signal<RopeController&> OnShow;
    engine::Signal<RopeController&> OnHide;
};

class RopeSettingsUi : public engine::Component, public Core::IMouseUpController {
public:
    static constexpr float kButtonSize = 56.f;

    struct Collaborators {
        RopesManufactureController* Ropes = nullptr;
        RopeSettingsUiObserver* Observer = nullptr;
        const Dad::IDadItemInteractionGate* Gate = nullptr;
        std::function<engine::Vec2(engine::Vec2)> WorldToScreen;
        engine::Signal<>* OnVoidTap = nullptr;
        // Other popups of the garage that close this one when they open.
        std::vector<engine::Signal<>*> OthersShown;
    };
    RopeSettingsUi(RopeController& rope, Collaborators c);

    bool IsVisible() const { return _panel.Visible; }
    void Show(const BoneView& bone);
    void Hide();
    // Removes the rope; the popup goes with it.
    void Remove();
    engine::UiButton& RemoveButton() { return *_remove; }

    // A completed tap on one of the rope's bones.
    void OnMouseUp(engine::Vec2 pointer, Core::MouseUpView* tapper) override;

protected:
    void OnAwake() override;
    void LateTick(float dt) override;
    void OnGui() override { _panel.Draw(); }
    void OnDestroy() override;

private:
    RopeController& _rope;
    Collaborators _c;
    engine::UiPanel _panel;
    engine::UiButton* _remove = nullptr;
    const BoneView* _bone = nullptr;
    std::vector<engine::Subscription> _subs;
};

}  // namespace Rope
