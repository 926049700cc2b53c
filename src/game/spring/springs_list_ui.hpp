// The garage's spring list: one button per spring kind in catalogue order, at the top left under the pause
// button and the money (the rope list has the bottom left, and the design the middle). A button shows the spring points
// for its kind, or hides them when that kind is already shown.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "game/creator/a_creator_btn.hpp"
#include "game/spring/springs_static_repository.hpp"

namespace Spring {

class SpringCreatorController;

class SpringCreatorBtn : public Creator::ACreatorBtn {
public:
    SpringCreatorBtn(engine::UiButton& button, SpringCreatorController& creator, const SpringTemplate& origin);
    ~SpringCreatorBtn() override;
    const SpringTemplate& Origin() const { return _origin; }

private:
    const SpringTemplate& _origin;
    engine::Subscription _onSet;
};

class SpringsListUi : public engine::Component {
public:
    static constexpr float kButtonSize = 72.f;  // reference pixels, as the rope list's
    static constexpr float kMargin = 16.f;
    static constexpr int kShown = 5;  // buttons in view; the rest scroll
    // Below the row of the pause button and the money panel (64 high, 16 from the top) and a gap.
    static constexpr float kTop = 16.f + 64.f + 12.f;

    SpringsListUi(const SpringsStaticRepository& catalogue, SpringCreatorController& creator);
    ~SpringsListUi() override;

    SpringCreatorBtn* ButtonFor(::Spring::SpringType type) const;
    const std::vector<std::unique_ptr<SpringCreatorBtn>>& Buttons() const { return _buttons; }
    const engine::UiPanel& Panel() const { return _panel; }

    void OnGui() override { _panel.Draw(); }

private:
    engine::UiPanel _panel;
    engine::UiScrollList* _list = nullptr;
    std::vector<std::unique_ptr<SpringCreatorBtn>> _buttons;
};

}  // namespace Spring
