// The look the stage's dialogs share with the garage's: a title, then full-width buttons with icons.
#pragma once
#include <functional>
#include <string>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_text.hpp"

namespace StageFlow {

struct StageDlgStyle {
    static constexpr float kWidth = 440.f;
    static constexpr float kButtonWidth = 320.f;
    static constexpr float kIcon = 30.f;

    static engine::UiText& Title(engine::UiPanel& panel, const std::string& text);
    // `icon` is a file of sprites/ui/stage or, failing that, sprites/ui/garage.
    static engine::UiButton& Button(engine::UiPanel& panel, const std::string& label, const std::string& icon,
                                    engine::UiButtonStyle style, std::function<void()> onPressed);
};

}  // namespace StageFlow
