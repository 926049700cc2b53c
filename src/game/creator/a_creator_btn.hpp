// The base of the garage's creator buttons (rope and spring buttons): a button that glows while highlighted,
// and loses its glow whenever its creator hides.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/creator/i_creator_controller.hpp"

namespace Creator {

class ACreatorBtn {
public:
    // Both outlive the button record (they belong to the same panel and composition).
    ACreatorBtn(engine::UiButton& button, ICreatorController& creator);
    virtual ~ACreatorBtn() = 0;
    ACreatorBtn(const ACreatorBtn&) = delete;
    ACreatorBtn& operator=(const ACreatorBtn&) = delete;

    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return _highlighted; }

    engine::UiButton& Button() { return _button; }
    ICreatorController& Creator() { return _creator; }

private:
    engine::UiButton& _button;
    ICreatorController& _creator;
    engine::UiButtonStyle _style;
    bool _highlighted = false;
    engine::Subscription _onHide;
};

}  // namespace Creator
