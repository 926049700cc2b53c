// The round pause button in the stage's top-left corner: opens and closes the pause dialog.
#pragma once
#include <functional>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"

namespace StageFlow {

class StagePauseBtn : public engine::Component {
public:
    static constexpr float kSize = 64.f;  // reference pixels
    static constexpr float kMargin = 16.f;

    explicit StagePauseBtn(std::function<void()> togglePause);

    engine::UiButton& Button() { return *_button; }
    void OnGui() override { _panel.Draw(); }

private:
    std::function<void()> _togglePause;
    engine::UiPanel _panel;
    engine::UiButton* _button = nullptr;
};

}  // namespace StageFlow
