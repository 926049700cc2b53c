// The main menu's crane: the driver heads for the limit it is farther from and keeps within x -10..10, winds
// up and down in turns and drops now and then; a tap shows one of the prompts and opens the stage list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../../support/scene_runner.hpp"
#include "engine/scene/entity.hpp"
#include "fake_crane.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/crane_control/crane_control_installer.hpp"
#include "game/crane_control/crane_main_menu_tap_controller.hpp"
#include "game/crane_control/crane_random_move_ai_controller.hpp"

namespace {

using CraneControl::CraneMainMenuTapController;
using CraneControl::CraneRandomMoveAiController;

// A fresh crane and controller are made for each position, since the sign of the axis is read
// straight after construction, before any tick. At x 3 the left limit is 13 away and the right one
// 7, so the axis has to be negative.
TEST(CraneRandomMoveAi, EachDriveHeadsForTheFartherLimit) {
    // The exact middle, 0, counts as a drive to the left. 12 and -15 lie outside the limits and
    // must still lead back inwards.
    const std::pair<float, bool> cases[] = {{-9, true}, {-0.5f, true}, {0, false},
                                            {3, false}, {12, false},   {-15, true}};
    for (auto [x, right] : cases) {
        test::FakeCrane crane;
        crane.X = x;
        engine::Rng rng;
        CraneRandomMoveAiController ai(crane, crane, rng);
        EXPECT_EQ(ai.MoveAxis() > 0, right) << x;
        // The axis has a random size but a floor of 0.5, so a drive never crawls.
        EXPECT_GE(std::fabs(ai.MoveAxis()), 0.5f);
        EXPECT_LE(std::fabs(ai.MoveAxis()), 1.f);
        EXPECT_LT(ai.LiftAxis(), 0) << "the first winch command lowers";
    }
}

// The test plays the crane itself: it turns the logged move commands into a position that the
// controller reads on its next tick. Fixed seeds make the four runs repeatable.
TEST(CraneRandomMoveAi, DrivingForMinutesStaysBetweenTheLimitsWindsInTurnsAndDrops) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        test::FakeCrane crane;
        engine::Rng rng;
        rng.Seed(seed);
        CraneRandomMoveAiController ai(crane, crane, rng);
        // A crane as fast as the menu's: at full axis 7 s of driving crosses 10 m at most, so each drive from
        // one side of the middle ends before the far limit.
        const float speed = 10.f / 7.f;
        const float dt = 1.f / 60.f;
        float minX = 0, maxX = 0, lastLift = ai.LiftAxis();
        int liftChanges = 0, drops = 0;
        for (int f = 0; f < 60 * 300; ++f) {
            ai.Tick(dt);
            // Take hands over the log and empties it, so a command is applied in one frame only.
            for (const std::string& cmd : crane.Take()) {
                // The text after the five characters of "move " is the axis. At 1.00 a frame adds
                // 10 / 7 / 60, about 0.024, to x.
                if (cmd.rfind("move ", 0) == 0) crane.X += std::stof(cmd.substr(5)) * speed * dt;
                if (cmd == "drop") ++drops;
                // rfind with position 0 gives 0 only for a command that begins with "stop", which
                // covers both stop_move and stop_lift.
                ASSERT_NE(cmd.rfind("stop", 0), 0u) << "the demonstration never stops";
            }
            if (ai.LiftAxis() != lastLift) {
                // Comparing signs and not sizes allows a new speed with each command, as long as
                // the direction flips.
                EXPECT_NE(ai.LiftAxis() > 0, lastLift > 0) << "up after down, down after up";
                lastLift = ai.LiftAxis();
                ++liftChanges;
            }
            minX = std::min(minX, crane.X);
            maxX = std::max(maxX, crane.X);
        }
        EXPECT_GE(minX, -10.f) << seed;
        EXPECT_LE(maxX, 10.f) << seed;
        EXPECT_LT(minX, -2.f) << "it does travel";
        EXPECT_GT(maxX, 2.f);
        // 300 s: a winch command lasts 2..5 s, a drop wait 2..10 s.
        EXPECT_GE(liftChanges, 300 / 5 - 1);
        // The bounds are 59 and 151 changes. The one on either side allows for a command cut off
        // by the start or the end of the run.
        EXPECT_LE(liftChanges, 300 / 2 + 1);
        EXPECT_GE(drops, 300 / 10 - 1);
        EXPECT_LE(drops, 300 / 2 + 1);
    }
}

// Showing a prompt and opening the list are separate: the list opens once, while prompts must go
// on appearing on later taps, or the four texts could not all be seen.
TEST(CraneMainMenuTap, ATapShowsAPromptAtTheCraneAndOpensTheStageListOnce) {
    std::vector<std::string> prompts;
    engine::Vec3 promptAt;
    int goes = 0;
    bool onStageSelect = false;
    CraneMainMenuTapController::Menu menu;
    menu.ShowPrompt = [&](const std::string& msg, engine::Vec3 at) {
        prompts.push_back(msg);
        promptAt = at;
    };
    menu.CranePosition = [] { return engine::Vec3{3, 1, 0}; };
    menu.IsOnStageSelect = [&] { return onStageSelect; };
    menu.GoToStageSelect = [&] {
        ++goes;
        // This flag is what IsOnStageSelect answers from the second tap on, and so what keeps goes
        // at 1.
        onStageSelect = true;
    };
    engine::Rng rng;
    CraneMainMenuTapController tap(menu, rng);
    for (int i = 0; i < 40; ++i) tap.OnMouseUp({100, 100}, nullptr);
    EXPECT_EQ(goes, 1) << "already on the stage list after the first tap";
    EXPECT_EQ(promptAt, (engine::Vec3{3, 1, 0}));
    const std::set<std::string> allowed(CraneMainMenuTapController::kAlertMsgs.begin(),
                                        CraneMainMenuTapController::kAlertMsgs.end());
    const std::set<std::string> seen(prompts.begin(), prompts.end());
    EXPECT_EQ(seen, allowed) << "forty taps show all four";
}

// The menu is passed without a CranePosition. The prompt is still expected at the bounds' own
// position, so the installer has to supply it.
TEST(CraneMainMenuInstaller, TheMenusCraneDrivesEveryFrameAndItsBoundsAnswerTaps) {
    test::FakeCrane crane;
    crane.X = -4;
    std::vector<std::string> prompts;
    engine::Vec3 promptAt;
    int goes = 0;
    engine::Entity* bounds = nullptr;
    // The lambdas write to the locals above, which are declared before the runner and therefore
    // outlive it.
    support::SceneRunner run([&](engine::Scene& scene, engine::Container& c) {
        bounds = &scene.CreateEntity("CraneBounds");
        bounds->GetTransform().SetPosition({-4, 2, 0});
        CraneMainMenuTapController::Menu menu;
        menu.ShowPrompt = [&](const std::string& msg, engine::Vec3 at) {
            prompts.push_back(msg);
            promptAt = at;
        };
        menu.IsOnStageSelect = [] { return false; };
        menu.GoToStageSelect = [&] { ++goes; };
        CraneControl::CraneControlMainMenuInstaller::Install(scene, c, crane, crane, *bounds, std::move(menu));
    });
    ASSERT_TRUE(run.Ok());
    run.Frames(10);
    const auto log = crane.Take();
    // A drive to the left would log "move -0." and match neither form. Nine of ten frames are
    // asked for, which leaves one for starting up.
    EXPECT_GE(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("move 0.", 0) == 0 || l == "move 1.00"; }),
              9)
        << "driving right, away from the left limit it is near";
    auto* view = bounds->GetComponent<Core::MouseUpView>();
    ASSERT_NE(view, nullptr);
    // The view is triggered directly, so no pointer has to hit the bounds on screen.
    view->TriggerMouseAction();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(promptAt, (engine::Vec3{-4, 2, 0})) << "the prompt rises from the crane";
    EXPECT_EQ(goes, 1);
}

}  // namespace
