#include "game/creator/a_creator_btn.hpp"

namespace Creator {

ACreatorBtn::ACreatorBtn(engine::UiButton& button, ICreatorController& creator)
    : _button(button), _creator(creator), _style(button.Style) {
    _onHide = _creator.OnHide.Subscribe([this] { SetHighlighted(false); });
    SetHighlighted(false);
}

ACreatorBtn::~ACreatorBtn() = default;

void ACreatorBtn::SetHighlighted(bool highlighted) {
    _highlighted = highlighted;
    // The accent plate is the glow; the button's own style comes back without it.
    _button.Style = highlighted ? engine::UiButtonStyle::Primary : _style;
}

}  // namespace Creator
