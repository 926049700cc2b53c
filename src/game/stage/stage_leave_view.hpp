// Two small buttons in the stage's top-left corner that take the player to the menu or the garage, until the
// stage's pause dialog offers the way out.
#pragma once
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "game/app/scene_model.hpp"

namespace Stage {

class StageLeaveView : public engine::Component {
public:
    explicit StageLeaveView(App::SceneModel& sceneModel);
    void OnGui() override;
    const std::vector<engine::UiButton*>& Buttons() const { return _buttons; }

private:
    engine::UiPanel _panel;
    std::vector<engine::UiButton*> _buttons;
};

}  // namespace Stage
