// The loading panel: a bar that follows the running scene load.
#pragma once
#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/scene_manager.hpp"

namespace App {

class SceneLoaderView : public engine::Component {
public:
    void Show(std::shared_ptr<engine::LoadOperation> operation);
    bool IsVisible() const { return _visible; }
    // The load's progress stops at 0.9 until the scene activates, so 0.9 fills the bar.
    static float SliderValue(float progress);
    float Value() const { return _loadingSlider; }
    void Tick(float dt) override;
    void OnGui() override;

private:
    std::shared_ptr<engine::LoadOperation> _operation;
    float _loadingSlider = 0;
    bool _visible = false;
};

}  // namespace App
