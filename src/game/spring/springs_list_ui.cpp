/*
 * Builds the row of spring buttons and ties each to the creator in both directions: a press
 * toggles the creator for the button's kind, and the creator's signal lights the button whose kind
 * was set.
 */
#include "game/spring/springs_list_ui.hpp"

#include <string>

#include "game/dad/ui/garage_icons.hpp"
#include "game/spring/spring_creator_controller.hpp"
#include "game/spring/spring_look.hpp"

namespace Spring {

SpringCreatorBtn::SpringCreatorBtn(engine::UiButton& button, SpringCreatorController& creator,
                                   const SpringTemplate& origin)
    : ACreatorBtn(button, creator), _origin(origin) {
    const ::Spring::SpringType type = origin.SpringType;
    // The kind is captured by value but the creator by reference, and this subscription is never
    // ended, so the creator has to outlive the button's last press.
    button.OnPressed.SubscribeForever([&creator, type] { creator.ToggleFor(type); });
    _onSet = creator.OnSetSpring.Subscribe([this, type](::Spring::SpringType set) { SetHighlighted(set == type); });
}

SpringCreatorBtn::~SpringCreatorBtn() = default;

// The width holds kShown buttons with their spacing, 56 more on either side, and the padding: 5 ×
// 72 + 112 = 472 before spacing and padding.
SpringsListUi::SpringsListUi(const SpringsStaticRepository& catalogue, SpringCreatorController& creator)
    : _panel(engine::UiAnchor::TopLeft,
             {kShown * (kButtonSize + engine::UiTheme::Spacing) + 2 * 56.f + 2 * engine::UiTheme::Padding,
              kButtonSize + 2 * engine::UiTheme::Padding},
             {kMargin, kTop}) {
    _list = &_panel.Add<engine::UiScrollList>(engine::UiDirection::Horizontal);
    catalogue.Go([&](SpringTemplate& t) {
        auto& button = _list->Add<engine::UiButton>();
        button.Style = engine::UiButtonStyle::Secondary;
        button.Size = {kButtonSize, kButtonSize};
        button.Icon = DadUi::GarageIcons::Load(std::string(kSpritesDir) + t.Icon, kButtonSize * 0.8f);
        _buttons.push_back(std::make_unique<SpringCreatorBtn>(button, creator, t));
    });
}

SpringsListUi::~SpringsListUi() = default;

// Null when the catalogue has no such kind.
SpringCreatorBtn* SpringsListUi::ButtonFor(::Spring::SpringType type) const {
    for (const auto& b : _buttons)
        if (b->Origin().SpringType == type) return b.get();
    return nullptr;
}

}  // namespace Spring
