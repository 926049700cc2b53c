// The garage's rope list: one button per rope kind in catalogue order, along the bottom left of the screen.
// A button opens the rope creator with its kind, or closes it when that kind is already being sketched.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "game/creator/a_creator_btn.hpp"
#include "game/rope/ropes_static_repository.hpp"

namespace Rope {

class RopeCreatorController;

class RopeCreatorBtn : public Creator::ACreatorBtn {
public:
    RopeCreatorBtn(engine::UiButton& button, RopeCreatorController& creator, const RopeTemplate& origin);
    const RopeTemplate& Origin() const { return _origin; }

private:
    const RopeTemplate& _origin;
};

class RopesListUi : public engine::Component {
public:
    static constexpr float kButtonSize = 72.f;  // reference pixels
    static constexpr float kMargin = 16.f;
    static constexpr int kShown = 5;  // buttons in view; the rest scroll

    RopesListUi(const RopesStaticRepository& catalogue, RopeCreatorController& creator);
    ~RopesListUi() override;

    RopeCreatorBtn* ButtonFor(::Rope::RopeType type) const;
    const std::vector<std::unique_ptr<RopeCreatorBtn>>& Buttons() const { return _buttons; }
    const engine::UiPanel& Panel() const { return _panel; }

    void OnGui() override { _panel.Draw(); }

private:
    engine::UiPanel _panel;
    engine::UiScrollList* _list = nullptr;
    std::vector<std::unique_ptr<RopeCreatorBtn>> _buttons;
};

}  // namespace Rope
