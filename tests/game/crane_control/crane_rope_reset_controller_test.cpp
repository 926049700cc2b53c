// The paid rope reset: free first, then 1, 2, 3, 5, 7; charged once per reset, refused without the money, and
// never charged for a reset the crane could not make.
#include "game/crane_control/crane_rope_reset_controller.hpp"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.hpp"
#include "fake_crane.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/player/player_model.hpp"

namespace {

using CraneControl::CraneRopeResetController;

// The controller comes last because it is built from the four others. The error subscription
// follows the model and the list it writes to, so it ends before they do.
struct Rig {
    std::unique_ptr<engine::Prefs> store = engine::Prefs::OpenInMemory();
    Rig() { engine::Prefs::SetCurrent(store.get()); }
    // The global pointer is cleared before the members go, so it never points to a destroyed
    // store.
    ~Rig() { engine::Prefs::SetCurrent(nullptr); }
    test::FakeCrane crane;
    Player::PlayerModel player;
    Error::GlobalErrorsModel errors;
    std::vector<std::string> shown;
    engine::Subscription onError = errors.OnSetError.Subscribe(
        [this](Error::ErrorType kind, const std::string& msg) { shown.push_back(Error::ToString(kind) + ": " + msg); });
    CraneRopeResetController reset{crane, player, errors, *store};
};

// From the third reset on the price is twice the number of resets less 3: after four it is 5,
// after seven 11.
TEST(CraneRopeReset, PricesGrowAsDesignedAndEachResetIsChargedOnce) {
    const std::pair<int, float> prices[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 7}, {6, 9}, {7, 11}};
    for (auto [resets, price] : prices) EXPECT_FLOAT_EQ(CraneRopeResetController::PriceAfter(resets), price) << resets;

    Rig rig;
    rig.player.AddMoney(100);
    std::vector<float> announced;
    rig.reset.OnResetPriceChange.SubscribeForever([&](float p) { announced.push_back(p); });
    float spent = 0;
    for (int i = 0; i < 6; ++i) {
        // The price has to be read first, because a successful reset raises it.
        spent += rig.reset.ResetPrice();
        ASSERT_TRUE(rig.reset.TryResetRope());
    }
    EXPECT_EQ(rig.crane.Log, std::vector<std::string>(6, "reset"));
    EXPECT_FLOAT_EQ(spent, 0 + 1 + 2 + 3 + 5 + 7);
    EXPECT_FLOAT_EQ(rig.player.Money(), 100 - spent);
    // Each announcement is the price of the next reset, so the list begins with 1 and ends with
    // the 9 of a seventh. The six resets cost 18 and leave 82.
    EXPECT_EQ(announced, (std::vector<float>{1, 2, 3, 5, 7, 9}));
    // The charge is stored, not only held in memory.
    Player::PlayerModel reread(rig.store->GetString(Player::PlayerModel::SAVE_KEY, ""));
    EXPECT_FLOAT_EQ(reread.Money(), 100 - spent);
}

TEST(CraneRopeReset, ExactlyThePriceIsEnoughOneUnitLessIsNot) {
    Rig rig;
    rig.player.AddMoney(0);
    ASSERT_TRUE(rig.reset.TryResetRope()) << "the first one is free, even with no money";
    ASSERT_FLOAT_EQ(rig.reset.ResetPrice(), 1);
    rig.player.AddMoney(1);
    ASSERT_TRUE(rig.reset.TryResetRope());
    EXPECT_FLOAT_EQ(rig.player.Money(), 0);
    ASSERT_FLOAT_EQ(rig.reset.ResetPrice(), 2);
    rig.player.AddMoney(1);
    // Drops the two earlier resets from the log, so that an empty log proves the third was not
    // attempted.
    rig.crane.Take();
    EXPECT_FALSE(rig.reset.TryResetRope());
    EXPECT_TRUE(rig.crane.Log.empty()) << "no reset without the money";
    EXPECT_FLOAT_EQ(rig.player.Money(), 1);
    // A refused reset is not counted, or the price would rise without anything bought.
    EXPECT_EQ(rig.reset.ResetsCnt(), 2);
    EXPECT_EQ(rig.shown, std::vector<std::string>{"NotEnoughMoney: 没有足够的现金。努力赚取更多！"});
}

// With 10 in hand the second reset, at 1, is affordable, so the refusal can only be the crane's.
// It must not be reported as a lack of money either.
TEST(CraneRopeReset, AResetTheCraneRefusesCostsNothing) {
    Rig rig;
    rig.player.AddMoney(10);
    ASSERT_TRUE(rig.reset.TryResetRope());
    rig.crane.ResetWorks = false;
    EXPECT_FALSE(rig.reset.TryResetRope());
    EXPECT_FLOAT_EQ(rig.player.Money(), 10);
    EXPECT_FLOAT_EQ(rig.reset.ResetPrice(), 1) << "the price stays";
    EXPECT_TRUE(rig.shown.empty());
}

}  // namespace
