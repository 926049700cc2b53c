/*
 * Checks the grace period in which a new object cannot be hurt, first through a controller that
 * reads the clock, then through HurtGrace, which is handed the time. In both, the first positive
 * answer is kept, so the order of calls matters: a later question with an earlier time still gets
 * a yes.
 */
#include "game/core/a_hurtable_controller.hpp"

#include <gtest/gtest.h>

#include "game/config/config_model.hpp"
#include "game/core/hurt_grace.hpp"

namespace {
class StrengthController : public Core::AHurtableController {
public:
    using AHurtableController::AHurtableController;
};
}  // namespace

TEST(AHurtableController, HurtsOnlyAfterTheGraceAndThenForGood) {
    // The times below rest on a grace of 2: an object created at 10 is protected at 11.9 and can
    // be hurt at exactly 12.
    ASSERT_FLOAT_EQ(Config::ConfigModel::Helthable::DontHurtTime, 2);
    engine::Clock clock;
    clock.Time = 10;
    StrengthController c(clock);
    EXPECT_FALSE(c.CanHurt());
    clock.Time = 11.9f;
    EXPECT_FALSE(c.CanHurt());
    clock.Time = 12;
    EXPECT_TRUE(c.CanHurt());
    clock.Time = 10;  // the answer is kept even if the clock were to go back
    EXPECT_TRUE(c.CanHurt());
}

TEST(HurtGrace, IgnoresUntilTheGraceHasPassedAndZeroMeansAtOnce) {
    const struct {
        float grace, now;
        bool hurts;
    } cases[] = {{2, 1.9f, false}, {2, 2.0f, true}, {2, 50, true}, {0, 0, true}, {-1, 0, true}, {0.5f, 0.49f, false}};
    for (const auto& c : cases) {
        // Each row needs a fresh object, because a positive answer would carry over into the next
        // row.
        Core::HurtGrace grace(0, c.grace);
        EXPECT_EQ(grace.CanHurt(c.now), c.hurts) << c.grace << " at " << c.now;
    }
    Core::HurtGrace grace(0, 2);
    EXPECT_FALSE(grace.CanHurt(1.9f));
    EXPECT_TRUE(grace.CanHurt(2.0f));
    EXPECT_TRUE(grace.CanHurt(0.1f)) << "once passed, the grace never returns";
    Core::HurtGrace shortened(0, 2);
    shortened.SetGraceTime(0);
    EXPECT_TRUE(shortened.CanHurt(0));
}
