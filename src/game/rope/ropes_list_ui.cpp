/*
 * Fills a scrolling row with one square icon button per catalogue template and ties each to the
 * rope creator. Each button is wrapped in a RopeCreatorBtn, whose press handler toggles the
 * creator for its template. Templates and creator are held by reference, so both must outlive the
 * buttons.
 */
#include "game/rope/ropes_list_ui.hpp"

#include "game/dad/ui/garage_icons.hpp"
#include "game/rope/rope_creator_controller.hpp"
#include "game/rope/rope_view.hpp"

namespace Rope {

RopeCreatorBtn::RopeCreatorBtn(engine::UiButton& button, RopeCreatorController& creator, const RopeTemplate& origin)
    : ACreatorBtn(button, creator), _origin(origin) {
    button.OnPressed.SubscribeForever([&creator, &origin] { creator.ToggleFor(origin); });
}

RopesListUi::RopesListUi(const RopesStaticRepository& catalogue, RopeCreatorController& creator)
    : _panel(engine::UiAnchor::BottomLeft,
             {kShown * (kButtonSize + engine::UiTheme::Spacing) + 2 * 56.f + 2 * engine::UiTheme::Padding,
              kButtonSize + 2 * engine::UiTheme::Padding},
             {kMargin, kMargin}) {
    _list = &_panel.Add<engine::UiScrollList>(engine::UiDirection::Horizontal);
    catalogue.Go([&](RopeTemplate& t) {
        auto& button = _list->Add<engine::UiButton>();
        button.Style = engine::UiButtonStyle::Secondary;
        button.Size = {kButtonSize, kButtonSize};
        // The icon takes 0.8 of the button's side, 57.6 of 72 reference pixels, which leaves a
        // border around it.
        button.Icon = DadUi::GarageIcons::Load(std::string(RopeView::kSpritesDir) + t.Icon, kButtonSize * 0.8f);
        _buttons.push_back(std::make_unique<RopeCreatorBtn>(button, creator, t));
    });
}

RopesListUi::~RopesListUi() = default;

RopeCreatorBtn* RopesListUi::ButtonFor(::Rope::RopeType type) const {
    // Gives null for a kind that has no template in the catalogue, so callers must test the
    // result.
    for (const auto& b : _buttons)
        if (b->Origin().RopeType == type) return b.get();
    return nullptr;
}

}  // namespace Rope
