// A titled screen for scenes whose content is still to come, with the buttons that move between scenes.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/app/scene_model.hpp"

namespace App {

class ScenePlaceholderView : public engine::Component {
public:
    struct Link {
        std::string TextKey;
        SceneType Target;
    };
    ScenePlaceholderView(SceneModel& sceneModel, std::string titleKey, std::vector<Link> links)
        : _sceneModel(sceneModel), _titleKey(std::move(titleKey)), _links(std::move(links)) {}
    void OnGui() override;

private:
    SceneModel& _sceneModel;
    std::string _titleKey;
    std::vector<Link> _links;
};

}  // namespace App
