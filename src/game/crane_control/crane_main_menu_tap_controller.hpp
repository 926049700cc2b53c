// A tap on the main menu's demonstration crane: one of four prompts rises from the crane, and the menu moves on
// to the stage list unless it is there already.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/rng.hpp"
#include "game/core/i_mouse_up_controller.hpp"

namespace CraneControl {

class CraneMainMenuTapController : public Core::IMouseUpController {
public:
    static constexpr std::array<const char*, 4> kAlertMsgs = {"那么让我们开始玩吧！", "点击开始玩！", "等待施工！",
                                                              "我们需要整理所有货物！"};

    struct Menu {
        // A flying prompt with `msg` standing in the world at `at`.
        std::function<void(const std::string& msg, engine::Vec3 at)> ShowPrompt;
        // The crane's bounds object's world position now.
        std::function<engine::Vec3()> CranePosition;
        std::function<bool()> IsOnStageSelect;
        std::function<void()> GoToStageSelect;
    };

    CraneMainMenuTapController(Menu menu, engine::Rng& rng) : _menu(std::move(menu)), _rng(rng) {}

    void OnMouseUp(engine::Vec2 pointer, Core::MouseUpView* tapper) override;

private:
    Menu _menu;
    engine::Rng& _rng;
};

}  // namespace CraneControl
