// A titled screen for scenes whose content is still to come, with the buttons that move between scenes.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "game/app/scene_model.hpp"

namespace App {

class ScenePlaceholderView : public engine::Component {
public:
    struct Link {
        std::string TextKey;
        SceneType Target;
    };
    ScenePlaceholderView(SceneModel& sceneModel, std::string titleKey, std::vector<Link> links);
    void OnGui() override;

    // Over a scene that already shows its world (a crane on its ground): no painted backdrop, and the buttons
    // keep to the top-left corner.
    void ShowOverWorld() {
        _overWorld = true;
        _panel.Anchor = engine::UiAnchor::TopLeft;
    }

    // The button of each link, in order.
    const std::vector<engine::UiButton*>& Buttons() const { return _buttons; }

private:
    SceneModel& _sceneModel;
    std::string _titleKey;
    std::vector<Link> _links;
    engine::UiPanel _panel;
    std::vector<engine::UiButton*> _buttons;
    bool _overWorld = false;
};

}  // namespace App
