// The player's drive and winch from the sticks, the keys and a gamepad, the stop sent once on letting go, and
// the single presses: drop, engine switch, rope reset, pause.
#include "game/crane_control/crane_player_controller.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.hpp"
#include "fake_crane.hpp"

namespace {

using CraneControl::CranePlayerController;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using Log = std::vector<std::string>;

// The crane and the input are declared before the player because members are built in that order
// and the player's constructor takes both. The four callbacks capture this, so a Rig must stay
// where it was built.
struct Rig {
    test::FakeCrane crane;
    engine::Input input;
    int pauses = 0, resets = 0, relays = 0, finishes = 0;
    CranePlayerController player;
    explicit Rig(CranePlayerController::Options options = {})
        : player(crane, input,
                 {[this] { ++pauses; }, [this] { ++resets; }, [this] { ++relays; }, [this] { ++finishes; }}, options) {}
    // One frame: the input changes, then the controls panel's per-frame calls with the sticks' values.
    Log Frame(const std::function<void(engine::Input&)>& feed = {}, float moveStick = 0, float liftStick = 0) {
        // The new frame begins before the feed, so that the presses and releases fed in belong to
        // the frame the three checks then look at.
        input.BeginFrame();
        if (feed) feed(input);
        player.CheckMove(moveStick);
        player.CheckLift(liftStick);
        // Calling move, lift and actions in this order fixes the order of the log, which the tests
        // compare as a whole: a drive comes before a winch command, and both before a drop.
        player.CheckActions();
        // Take empties the log, so the result holds the commands of this frame alone.
        return crane.Take();
    }
};

TEST(CranePlayerController, EachSourceDrivesAndWindsAndTheStickOnScreenComesFirst) {
    struct Case {
        const char* name;
        std::function<void(engine::Input&)> feed;
        float moveStick, liftStick;
        Log want;
    };
    // The left stick at 0.6 comes out as 0.50, which is what a dead zone of 0.2 stretched to the
    // full range gives: (0.6 - 0.2) / (1 - 0.2). The 0.1 of the resting stick lies below that. The
    // vertical stick axis is negative when pushed up, so its sign is turned for the winch.
    const Case cases[] = {
        {"move stick at 0.3 passes through", {}, 0.3f, 0, {"move 0.30"}},
        {"lift stick at -0.5", {}, 0, -0.5f, {"lift -0.50"}},
        {"right arrow", [](engine::Input& in) { in.KeyDown(Key::Right); }, 0, 0, {"move 1.00"}},
        {"A key", [](engine::Input& in) { in.KeyDown(Key::A); }, 0, 0, {"move -1.00"}},
        {"both arrows cancel", [](engine::Input& in) { in.KeyDown(Key::Left), in.KeyDown(Key::Right); }, 0, 0, {}},
        {"the stick wins over the keys", [](engine::Input& in) { in.KeyDown(Key::Right); }, -0.3f, 0, {"move -0.30"}},
        {"R winds up", [](engine::Input& in) { in.KeyDown(Key::R); }, 0, 0, {"lift 1.00"}},
        {"F lowers", [](engine::Input& in) { in.KeyDown(Key::F); }, 0, 0, {"lift -1.00"}},
        {"R wins over F", [](engine::Input& in) { in.KeyDown(Key::F), in.KeyDown(Key::R); }, 0, 0, {"lift 1.00"}},
        {"the keys win over the gamepad",
         [](engine::Input& in) { in.KeyDown(Key::Left), in.PadAxisMoved(0, PadAxis::LeftX, 1); },
         0,
         0,
         {"move -1.00"}},
        {"left stick past its dead zone",
         [](engine::Input& in) { in.PadAxisMoved(0, PadAxis::LeftX, 0.6f); },
         0,
         0,
         {"move 0.50"}},
        {"left stick resting", [](engine::Input& in) { in.PadAxisMoved(0, PadAxis::LeftX, 0.1f); }, 0, 0, {}},
        {"d-pad left", [](engine::Input& in) { in.PadButtonDown(0, PadButton::DpadLeft); }, 0, 0, {"move -1.00"}},
        {"right stick pushed up winds up",
         [](engine::Input& in) { in.PadAxisMoved(0, PadAxis::RightY, -1); },
         0,
         0,
         {"lift 1.00"}},
        {"right trigger winds up",
         [](engine::Input& in) { in.PadAxisMoved(0, PadAxis::TriggerRight, 1); },
         0,
         0,
         {"lift 1.00"}},
        {"left trigger lowers",
         [](engine::Input& in) { in.PadAxisMoved(0, PadAxis::TriggerLeft, 1); },
         0,
         0,
         {"lift -1.00"}},
    };
    // Each case gets its own Rig, so no held key or earlier drive carries over. An empty result
    // also shows that a crane that was not driven gets no stop.
    for (const Case& c : cases) {
        Rig rig;
        EXPECT_EQ(rig.Frame(c.feed, c.moveStick, c.liftStick), c.want) << c.name;
    }
}

// Commands are repeated in each frame while a stick is held, but a stop marks only the change from
// moving to resting. Drive and winch keep track of this separately.
TEST(CranePlayerController, LettingGoSendsOneStopAndNothingAfter) {
    Rig rig;
    float heard = 0;
    rig.player.OnMove.SubscribeForever([&](float a) { heard = a; });
    EXPECT_EQ(rig.Frame({}, 0.3f, 1), (Log{"move 0.30", "lift 1.00"}));
    EXPECT_FLOAT_EQ(heard, 0.3f);
    EXPECT_EQ(rig.Frame({}, 0.3f, 1), (Log{"move 0.30", "lift 1.00"}));
    EXPECT_EQ(rig.Frame(), (Log{"stop_move", "stop_lift"}));
    EXPECT_EQ(rig.Frame(), Log{});
    EXPECT_EQ(rig.Frame(), Log{});
    // A gamepad unplugged while it drives lets the crane stop.
    rig.Frame([](engine::Input& in) { in.PadButtonDown(4, PadButton::DpadRight); });
    // The button never gets a release. Removing the pad with the same id has to clear what it
    // held, or the crane would drive on.
    EXPECT_EQ(rig.Frame([](engine::Input& in) { in.PadRemoved(4); }), Log{"stop_move"});
}

// Keyboard presses count on release and gamepad buttons on the press itself. Engine indexes wrap
// at both ends: with three engines, next from 2 gives 0 and previous from 0 gives 2.
TEST(CranePlayerController, PressesDropSwitchEnginesResetRopesAndPause) {
    Rig rig;
    rig.crane.Engines = 3;
    rig.crane.Current = 2;
    rig.Frame([](engine::Input& in) { in.KeyDown(Key::Space), in.KeyDown(Key::Tab); });
    EXPECT_EQ(rig.Frame([](engine::Input& in) { in.KeyUp(Key::Space), in.KeyUp(Key::Tab); }), (Log{"drop", "select 0"}))
        << "on release; next from the last engine is the first";
    EXPECT_EQ(rig.Frame([](engine::Input& in) { in.PadButtonDown(0, PadButton::LeftShoulder); }), Log{"select 2"})
        << "previous from the first is the last";
    // Letting the shoulder button go must not switch a second time.
    EXPECT_EQ(rig.Frame([](engine::Input& in) { in.PadButtonUp(0, PadButton::LeftShoulder); }), Log{});
    // The shoulder is fed before A, yet the drop is logged first, because the order of the checks
    // decides and not the order of the input. Y and Start go to callbacks and so leave nothing in
    // the crane's log.
    EXPECT_EQ(rig.Frame([](engine::Input& in) {
        in.PadButtonDown(0, PadButton::RightShoulder), in.PadButtonDown(0, PadButton::A),
            in.PadButtonDown(0, PadButton::Y), in.PadButtonDown(0, PadButton::Start);
    }),
              (Log{"drop", "select 0"}));
    EXPECT_EQ(rig.resets, 1);
    EXPECT_EQ(rig.pauses, 1);
    // Held buttons do not repeat.
    EXPECT_EQ(rig.Frame(), Log{});
    EXPECT_EQ(rig.resets, 1);

    // R released re-lays the tracks; P and L do nothing outside the test mode.
    rig.Frame([](engine::Input& in) { in.KeyDown(Key::R), in.KeyDown(Key::P), in.KeyDown(Key::L); });
    // R has two roles: held it winds up, released it re-lays the tracks. The pause count stays at
    // the 1 that Start left.
    rig.Frame([](engine::Input& in) { in.KeyUp(Key::R), in.KeyUp(Key::P), in.KeyUp(Key::L); });
    EXPECT_EQ(rig.relays, 1);
    EXPECT_EQ(rig.pauses, 1);
    EXPECT_EQ(rig.finishes, 0);

    // One engine: nothing to switch to.
    rig.crane.Engines = 1;
    // The index goes back to 0 because 2 would be out of range with a single engine.
    rig.crane.Current = 0;
    rig.Frame([](engine::Input& in) { in.PadButtonDown(0, PadButton::RightShoulder); });
    rig.Frame([](engine::Input& in) { in.KeyDown(Key::Tab); });
    // Tab acts on release, so this is the frame in which a switch would show. Next from 0 would
    // only be 0 again, and no select is sent.
    EXPECT_EQ(rig.Frame([](engine::Input& in) { in.KeyUp(Key::Tab); }), Log{});
}

// P and L act on release like the other single keys. With the keyboard off, held keys give neither
// drive nor winch, and letting Space go gives no drop, while the gamepad still works.
TEST(CranePlayerController, TheTestModeAddsPauseAndFinishAndWithoutKeyboardOnlySticksAndPadsDrive) {
    Rig test({.AllowKeyboard = true, .TestMode = true, .CinematicMode = false});
    test.Frame([](engine::Input& in) { in.KeyDown(Key::P), in.KeyDown(Key::L); });
    test.Frame([](engine::Input& in) { in.KeyUp(Key::P), in.KeyUp(Key::L); });
    EXPECT_EQ(test.pauses, 1);
    EXPECT_EQ(test.finishes, 1);

    Rig noKeys({.AllowKeyboard = false, .TestMode = false, .CinematicMode = false});
    EXPECT_EQ(
        noKeys.Frame([](engine::Input& in) { in.KeyDown(Key::Right), in.KeyDown(Key::R), in.KeyDown(Key::Space); }),
        Log{});
    EXPECT_EQ(noKeys.Frame([](engine::Input& in) { in.KeyUp(Key::Space), in.PadAxisMoved(0, PadAxis::LeftX, 1); }),
              Log{"move 1.00"});
}

}  // namespace
