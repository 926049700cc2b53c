// Gamepads: dead zones, several pads at once, unplugging in the middle of a press, the script's pad, and SDL's
// controller events reaching the Input through the application's own event loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/scene_runner.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

namespace {

using engine::Input;
using engine::PadAxis;
using engine::PadButton;

TEST(Gamepad, SticksHaveARoundDeadZoneAndStretchTheRestTriggersASmallOne) {
    struct Case {
        PadAxis xAxis, yAxis;
        float x, y;
        PadAxis read;
        float want;
    };
    const float dz = Input::kStickDeadZone;
    // The stretch maps the edge of the dead zone to 0 and a full push to 1. With a dead zone of
    // 0.2, for example, a push of 0.6 would read (0.6 - 0.2) / (1 - 0.2) = 0.5. The first case is
    // about 0.17 from the centre, measured over both axes.
    const Case cases[] = {
        {PadAxis::LeftX, PadAxis::LeftY, 0.12f, 0.12f, PadAxis::LeftX, 0},  // resting drift, diagonal
        {PadAxis::LeftX, PadAxis::LeftY, dz, 0, PadAxis::LeftX, 0},
        {PadAxis::LeftX, PadAxis::LeftY, 1, 0, PadAxis::LeftX, 1},
        {PadAxis::LeftX, PadAxis::LeftY, -1, 0, PadAxis::LeftX, -1},
        {PadAxis::LeftX, PadAxis::LeftY, 0.6f, 0, PadAxis::LeftX, (0.6f - dz) / (1 - dz)},
        {PadAxis::RightX, PadAxis::RightY, 0, -1, PadAxis::RightY, -1},
        {PadAxis::RightX, PadAxis::RightY, 0, -1, PadAxis::RightX, 0},
        // Out of range (SDL's -32768 is a step past -1) is clamped.
        {PadAxis::RightX, PadAxis::RightY, 0, -1.2f, PadAxis::RightY, -1},
    };
    for (const Case& c : cases) {
        // A new Input for each case, so no stick position is left over from the one before.
        Input in;
        in.BeginFrame();
        // Both axes go to the same pad, since a round dead zone depends on the pair. The pad was
        // never announced with PadAdded; its events are enough.
        in.PadAxisMoved(3, c.xAxis, c.x);
        in.PadAxisMoved(3, c.yAxis, c.y);
        EXPECT_NEAR(in.GetPadAxis(c.read), c.want, 1e-5f) << c.x << "," << c.y;
    }
    Input in;
    in.PadAxisMoved(0, PadAxis::TriggerRight, 0.05f);
    EXPECT_EQ(in.GetPadAxis(PadAxis::TriggerRight), 0);
    in.PadAxisMoved(0, PadAxis::TriggerRight, 1);
    EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::TriggerRight), 1);
    // NaN must read as a trigger at rest instead of spreading into the game's values.
    in.PadAxisMoved(0, PadAxis::TriggerLeft, NAN);
    EXPECT_EQ(in.GetPadAxis(PadAxis::TriggerLeft), 0);
}

TEST(Gamepad, TwoPadsCountTogetherAndUnpluggingLetsGoOfWhatThePadHeld) {
    Input in;
    in.BeginFrame();
    in.PadAdded(0);
    in.PadAdded(1);
    EXPECT_EQ(in.GamepadCount(), 2);
    in.PadAxisMoved(0, PadAxis::LeftX, 0.5f);
    in.PadAxisMoved(1, PadAxis::LeftX, -1);
    // The axis with the greater distance from 0 wins and keeps its sign: -1 beats 0.5, and the two
    // are not added.
    EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), -1) << "the pad pushed farthest";
    in.PadButtonDown(0, PadButton::A);
    in.PadButtonDown(1, PadButton::A);
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));

    // The presses now belong to an earlier frame. Without this step the removal would wait for the
    // next frame, as the test after this one shows.
    in.BeginFrame();
    in.PadRemoved(1);
    EXPECT_EQ(in.GamepadCount(), 1);
    EXPECT_GT(in.GetPadAxis(PadAxis::LeftX), 0) << "the unplugged pad's stick is gone";
    EXPECT_TRUE(in.GetPadButton(PadButton::A)) << "pad 0 still holds A";
    // A button is released only when no pad holds it any more, so losing pad 1 does not count as a
    // release.
    EXPECT_FALSE(in.GetPadButtonUp(PadButton::A));

    in.BeginFrame();
    in.PadRemoved(0);
    EXPECT_EQ(in.GamepadCount(), 0);
    EXPECT_FALSE(in.GetPadButton(PadButton::A));
    EXPECT_TRUE(in.GetPadButtonUp(PadButton::A)) << "unplugging mid-press is a release";
    EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 0);
}

TEST(Gamepad, APressAndReleaseInOneFrameAreSeenInTwo) {
    Input in;
    in.BeginFrame();
    in.PadButtonDown(0, PadButton::Start);
    in.PadButtonUp(0, PadButton::Start);
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::Start));
    // The press and the release cannot both show in one frame, so the release waits for the next
    // BeginFrame.
    EXPECT_FALSE(in.GetPadButtonUp(PadButton::Start));
    in.BeginFrame();
    EXPECT_TRUE(in.GetPadButtonUp(PadButton::Start));
    // Unplugging while a held button changed in this frame waits too, so the press is not lost.
    in.BeginFrame();
    in.PadButtonDown(0, PadButton::Y);
    in.PadRemoved(0);
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::Y));
    // The removal is waiting as well, so the pad still counts until the next frame begins.
    EXPECT_EQ(in.GamepadCount(), 1);
    in.BeginFrame();
    EXPECT_TRUE(in.GetPadButtonUp(PadButton::Y));
    EXPECT_EQ(in.GamepadCount(), 0);
}

TEST(Gamepad, ScriptLinesDriveTheScriptsPadAndBadOnesAreRefused) {
    std::string error;
    // Axis and button names are read without regard to case: LeftX here and leftx further down are
    // the same axis.
    auto s = engine::InputScript::Parse(
        "1 pad_added\n2 pad_axis LeftX -0.9\n2 pad_down rightshoulder\n3 pad_up rightshoulder\n"
        "3 pad_axis righttrigger 1\n4 pad_removed\n",
        error);
    ASSERT_TRUE(s) << error;
    engine::InputScriptPlayer player(*s);
    Input in;
    // Frame 0 has no lines, and frame 4 removes the pad, which leaves none for the check after the
    // loop.
    for (int f = 0; f <= 4; ++f) {
        in.BeginFrame();
        player.Apply(f, in);
        if (f == 1) {
            EXPECT_TRUE(in.HasGamepad(engine::InputScript::kPadId));
        }
        if (f == 2) {
            // The dead zone's stretch moves -0.9 a little towards 0, so a bound is checked instead
            // of the exact value. A dead zone of 0.2 would give -0.875.
            EXPECT_LT(in.GetPadAxis(PadAxis::LeftX), -0.8f);
            EXPECT_TRUE(in.GetPadButtonDown(PadButton::RightShoulder));
        }
        if (f == 3) {
            EXPECT_TRUE(in.GetPadButtonUp(PadButton::RightShoulder));
            EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::TriggerRight), 1);
        }
    }
    EXPECT_EQ(in.GamepadCount(), 0);

    // Script text and a part of the error it must give. The allowed range depends on the axis:
    // sticks take -1..1, triggers 0..1.
    const std::pair<const char*, const char*> bad[] = {
        {"1 pad_axis leftx", "needs a value"},   {"1 pad_axis sideways 0.5", "unknown gamepad axis 'sideways'"},
        {"1 pad_axis leftx 1.5", "takes -1..1"}, {"1 pad_axis lefttrigger -0.5", "takes 0..1"},
        {"1 pad_down", "needs a button name"},   {"1 pad_up turbo", "unknown gamepad button 'turbo'"},
        {"1 pad_added 3", "unexpected '3'"},
    };
    for (auto [text, want] : bad) {
        EXPECT_FALSE(engine::InputScript::Parse(text, error)) << text;
        EXPECT_NE(error.find(want), std::string::npos) << text << " gave: " << error;
    }
}

// Queues an axis event as SDL would send it. SDL_PushEvent returns 1 when the event was queued, 0
// when a filter dropped it and a negative value on error. A failed ASSERT leaves only this helper,
// so the test itself goes on.
void PushAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    // The event type and the state field both tell a press from a release, so they are set
    // together.
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = Uint8(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(Gamepad, SdlControllerEventsPushedIntoTheQueueReachTheInputInTheNextFrame) {
    support::SceneRunner run(nullptr);
    ASSERT_TRUE(run.Ok());
    run.Frames(1);
    // A reference, so the checks after each Frames call see the state of that frame.
    const Input& in = Input::Current();
    // No device stands behind id 7; the pad exists through its events alone. SDL's axis reaches
    // one step further down than up, and -32768 must still read as exactly -1.
    PushAxis(7, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    PushAxis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    PushButton(7, SDL_CONTROLLER_BUTTON_A, true);
    run.Frames(1);
    EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), -1);
    EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::TriggerRight), 1);
    EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));
    // The button went down in an earlier frame, so its release and the removal can both take
    // effect in the one frame run below.
    PushButton(7, SDL_CONTROLLER_BUTTON_A, false);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    SDL_PushEvent(&removed);
    run.Frames(1);
    EXPECT_TRUE(in.GetPadButtonUp(PadButton::A));
    EXPECT_EQ(in.GamepadCount(), 0);
}

// A virtual controller is a real SDL device: plugging it in, moving its stick and pulling it out go through
// SDL's own hot-plug events.
TEST(Gamepad, AControllerPluggedInWhileRunningIsOpenedReadAndForgottenWhenPulledOut) {
    support::SceneRunner run(nullptr);
    ASSERT_TRUE(run.Ok());
    if (!run.App().StartGamepads()) GTEST_SKIP() << "this SDL has no game-controller subsystem";
    run.Frames(1);
    const Input& in = Input::Current();
    // The machine may have controllers of its own attached, so later counts are compared with this
    // one instead of with 0.
    const int before = in.GamepadCount();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The pad counts only once the event loop has handled SDL's event for the new device, so
    // frames have to run before the check.
    run.Frames(2);
    ASSERT_EQ(in.GamepadCount(), before + 1);

    // A handle of the test's own, needed to set the virtual stick and button. SDL counts how often
    // a joystick is opened, so closing this one leaves the application's open.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    // The values set above take effect at SDL's next joystick update, which comes with the frames
    // run here.
    run.Frames(2);
    EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), 1);
    EXPECT_TRUE(in.GetPadButton(PadButton::Start));
    SDL_JoystickClose(stick);

    // Takes the device index, not an instance id, so it relies on no other controller coming or
    // going during the test.
    SDL_JoystickDetachVirtual(device);
    run.Frames(2);
    EXPECT_EQ(in.GamepadCount(), before);
    EXPECT_FALSE(in.GetPadButton(PadButton::Start)) << "a pulled-out pad holds nothing";
    EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 0);
}

}  // namespace
