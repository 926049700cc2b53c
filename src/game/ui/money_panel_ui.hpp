// The player's money at the top of the screen. Every change counts the shown amount over to the new one, a
// change made by a part flies up from the part as "−30" or "+30", and a refused purchase makes the panel pulse
// so the player sees why. (Its shop button comes with the shop.)
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_text.hpp"

namespace Player {
class PlayerModel;
}

namespace Ui {

class MoneyPanelUi : public engine::Component {
public:
    static constexpr float kCountTime = 0.5f;  // seconds the amount takes to count over
    static constexpr float kPulseTime = 1.f;   // seconds a refused purchase pulses the panel
    static constexpr float kFlyTime = 1.2f;    // seconds a "−30" takes to rise and fade
    static constexpr float kFlyRise = 70.f;    // reference pixels it rises
    static constexpr float kWidth = 210.f, kHeight = 64.f;

    // `offset` from the screen's top-left corner in reference pixels.
    MoneyPanelUi(Player::PlayerModel& player, engine::Vec2 offset);

    // The amount shown now (counting towards the money while a change animates).
    float ShownMoney() const { return _shown; }
    const std::string& ShownText() const { return _text->Text; }
    bool IsPulsing() const { return _pulse < kPulseTime; }
    int FlyingLabels() const { return int(_flying.size()); }
    const engine::UiPanel& Panel() const { return _panel; }
    // Expires when the panel goes.
    std::weak_ptr<bool> AliveToken() const { return _alive; }

    // A change of `delta` made at `screen` (window pixels): "−30" or "+30" flies up from there.
    void ShowDelta(float delta, engine::Vec2 screen);
    // The player could not pay: the panel pulses.
    void Pulse();

    void OnStart() override;
    void Tick(float dt) override;
    void OnGui() override;
    void OnDestroy() override;

private:
    struct Flying {
        std::unique_ptr<engine::UiPanel> Panel;
        engine::Vec2 Start;  // reference pixels from the top-left corner
        float Age = 0;
    };
    void OnMoney(float money);
    void Refresh();

    Player::PlayerModel& _player;
    engine::UiPanel _panel;
    engine::UiText* _text = nullptr;
    engine::Vec2 _offset;
    float _shown = 0, _from = 0, _to = 0;
    float _count = kCountTime;
    float _pulse = kPulseTime;
    std::vector<Flying> _flying;
    engine::Subscription _onMoney;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Ui
