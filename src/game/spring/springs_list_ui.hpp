// The garage's spring list: one button per spring kind in catalogue order, just above the rope list at the
// bottom left of the screen. A button shows the spring points for its kind, or hides them when that kind is
// already shown.
#pragma once
#include <functional>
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
    static constexpr int kShown = 5;    // buttons in view; the rest scroll
    static constexpr float kGap = 8.f;  // above the rope list
    // The panel this list stands on (the rope list); null or none found: the list sits at the screen's bottom.
    using PanelBelow = std::function<const engine::UiPanel*()>;

    SpringsListUi(const SpringsStaticRepository& catalogue, SpringCreatorController& creator,
                  PanelBelow below = nullptr);
    ~SpringsListUi() override;

    SpringCreatorBtn* ButtonFor(::Spring::SpringType type) const;
    const std::vector<std::unique_ptr<SpringCreatorBtn>>& Buttons() const { return _buttons; }
    const engine::UiPanel& Panel() const { return _panel; }

    void OnGui() override;

private:
    PanelBelow _below;
    engine::UiPanel _panel;
    engine::UiScrollList* _list = nullptr;
    std::vector<std::unique_ptr<SpringCreatorBtn>> _buttons;
};

}  // namespace Spring
