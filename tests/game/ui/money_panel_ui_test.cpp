// The money panel: it counts over to every new amount, a part's price flies up and goes, a refused purchase
// pulses the panel for a while.
#include "game/ui/money_panel_ui.hpp"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/player_model.hpp"

namespace {

using Ui::MoneyPanelUi;

struct Panel {
    std::unique_ptr<engine::Prefs> Prefs = engine::Prefs::OpenInMemory();
    Panel() { engine::Prefs::SetCurrent(Prefs.get()); }
    ~Panel() { engine::Prefs::SetCurrent(nullptr); }
    engine::Scene Scene{"money"};
    Player::PlayerModel Player;
    MoneyPanelUi& View = Scene.CreateEntity("MoneyPanelUi").AddComponent<MoneyPanelUi>(Player, engine::Vec2{92, 16});
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) View.Tick(1.f / 60.f);
    }
};

TEST(MoneyPanelUi, CountsOverToEachNewAmountAndNeverJumpsBack) {
    Panel p;
    p.Player.AddMoney(100);
    EXPECT_FLOAT_EQ(p.View.ShownMoney(), 0) << "the count starts where the panel stood";
    p.Ticks(10);
    const float midway = p.View.ShownMoney();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    // A purchase during the count goes on from the amount shown.
    p.Player.SubMoney(30);
    p.Ticks(1);
    EXPECT_GE(p.View.ShownMoney(), midway - 0.01f);
    p.Ticks(int(MoneyPanelUi::kCountTime * 60) + 2);
    EXPECT_FLOAT_EQ(p.View.ShownMoney(), 70);
    EXPECT_NE(p.View.ShownText().find("70"), std::string::npos) << p.View.ShownText();
}

TEST(MoneyPanelUi, PricesFlyAndGoAndARefusalPulsesForASecond) {
    Panel p;
    p.View.ShowDelta(-30, {400, 300});
    p.View.ShowDelta(0, {400, 300});  // nothing changed: nothing flies
    p.View.ShowDelta(30, {500, 300});
    EXPECT_EQ(p.View.FlyingLabels(), 2);
    p.Ticks(int(MoneyPanelUi::kFlyTime * 60) + 2);
    EXPECT_EQ(p.View.FlyingLabels(), 0);

    EXPECT_FALSE(p.View.IsPulsing());
    p.View.Pulse();
    EXPECT_TRUE(p.View.IsPulsing());
    p.Ticks(int(MoneyPanelUi::kPulseTime * 60) + 2);
    EXPECT_FALSE(p.View.IsPulsing());
}

}  // namespace
