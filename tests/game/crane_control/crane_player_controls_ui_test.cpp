// The controls panel at 1280 × 720 over an empty scene, driven as a player would: drags on the sticks, taps on
// its buttons, a gamepad through SDL's event queue. Its layout keeps clear of the money panel beside the pause
// button, and a screenshot of it is kept for a look.
#include "game/crane_control/crane_player_controls_ui.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../../engine/render/headless_scene.hpp"
#include "../../support/scene_runner.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "fake_crane.hpp"
#include "game/crane_control/crane_control_installer.hpp"
#include "game/crane_control/crane_rope_reset_controller.hpp"
#include "game/crane_control/i_stage_clock.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/player/player_model.hpp"
#include "game/ui/money_panel_ui.hpp"

namespace {

using CraneControl::CranePlayerControlsUi;
using engine::Vec2;
using Log = std::vector<std::string>;

// The test sets the answers by hand between frames. Time does not run by itself here, so the text
// of the clock can be checked exactly.
struct Clock : CraneControl::IStageClock {
    bool Limit = false;
    float Left = 0;
    bool Failed = false;
    bool HasTimeLimit() const override { return Limit; }
    float TimeLeft() const override { return Left; }
    bool IsFailed() const override { return Failed; }
};

// The runner is the last member because its setup lambda uses the others through this: they have
// to exist before it and are destroyed after it. The ui pointer does not own the panel.
struct Stage {
    test::FakeCrane crane;
    Clock clock;
    Player::PlayerModel player;
    Error::GlobalErrorsModel errors;
    int pauses = 0;
    CranePlayerControlsUi* ui = nullptr;
    support::SceneRunner run;
    // `timeLeft` seconds of a time limit; none when negative.
    explicit Stage(float timeLeft = -1)
        : run(
              [this, timeLeft](engine::Scene& scene, engine::Container& c) {
                  scene.BackgroundColor = {0.45f, 0.70f, 0.88f, 1};  // a stage's sky
                  scene.CreateEntity("Camera").AddComponent<engine::Camera2D>();
                  c.BindInstance<Player::PlayerModel>(player);
                  c.BindInstance<Error::GlobalErrorsModel>(errors);
                  // A limit of 0 seconds still counts as a timed stage; only a negative value
                  // means none.
                  clock.Limit = timeLeft >= 0;
                  clock.Left = timeLeft;
                  CraneControl::CraneControlStageInstaller::Options o;
                  o.Clock = &clock;
                  o.TogglePause = [this] { ++pauses; };
                  ui = &CraneControl::CraneControlStageInstaller::Install(scene, c, crane, o);
              },
              support::kLayoutWidth, support::kLayoutHeight) {
        // The tests read LastRect right after construction, so the panel must have been laid out
        // by then.
        run.Frames(3);
    }
    // Gives the number of the frame that the next call of Frames runs first. Script lines are
    // stamped relative to it, so they may not be built long before they are played.
    int64_t Next() const { return engine::Time().FrameCount; }
    // The press and the release fall in two successive frames, and the third lets the result reach
    // the panel. The centre is cut to whole pixels.
    void Tap(const engine::UiRect& r) {
        const Vec2 c = r.Center();
        const std::string at = std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\n";
        run.Script(std::to_string(Next()) + " down " + at + std::to_string(Next() + 1) + " up " + at);
        run.Frames(3);
    }
    // Looking uses the log up: a second call sees only commands sent after the first.
    bool Has(const std::string& cmd) {
        Log log = crane.Take();
        return std::find(log.begin(), log.end(), cmd) != log.end();
    }
    // The value of the last command of `verb` ("move", "lift") since the last look; NAN when none.
    float Last(const std::string& verb) {
        // NAN makes a missing command fail, because EXPECT_NEAR with NAN never holds.
        float v = NAN;
        for (const std::string& cmd : crane.Take())
            if (cmd.rfind(verb + " ", 0) == 0) v = std::stof(cmd.substr(verb.size() + 1));
        return v;
    }
};

// Builds one line of the input script: frame, verb and a position cut to whole pixels.
std::string At(int64_t frame, const char* verb, Vec2 p) {
    return std::to_string(frame) + " " + verb + " " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + "\n";
}

// The drags are scripted up front and the run is then cut into blocks of five frames, each ending
// where one state can be checked by itself.
TEST(CranePlayerControlsUi, DragsOnTheSticksDriveAndWindAndLettingGoStops) {
    Stage s;
    ASSERT_TRUE(s.run.Ok());
    const engine::UiRect move = s.ui->MoveJoystick().LastRect();
    const engine::UiRect lift = s.ui->LiftJoystick().LastRect();
    // This is how far the knob goes from the centre to full axis, so 0.3 of it should read as 0.3.
    // The tolerance of 0.02 takes in the cut to whole pixels.
    const float travel = move.Width() * 0.5f * engine::UiJoystick::kTravel;
    const int64_t f = s.Next();
    s.crane.Take();
    // Frames f to f+4 hold the move stick, f+5 to f+9 contain its release at f+6, f+10 to f+14
    // hold the lift stick, and f+15 to f+19 contain its release at f+16. Screen y grows downwards,
    // so the lift drag goes to -travel to wind up.
    s.run.Script(At(f, "down", move.Center()) + At(f + 1, "move", move.Center() + Vec2{travel * 0.3f, -50}) +
                 At(f + 6, "up", move.Center()) + At(f + 10, "down", lift.Center()) +
                 At(f + 11, "move", lift.Center() + Vec2{0, -travel}) + At(f + 16, "up", lift.Center()));
    s.run.Frames(5);
    EXPECT_NEAR(s.Last("move"), 0.3f, 0.02f) << "the move stick has only its horizontal axis";
    s.run.Frames(5);
    Log log = s.crane.Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "stop_move"), 1);
    s.run.Frames(5);
    EXPECT_NEAR(s.Last("lift"), 1.f, 0.02f);
    s.run.Frames(5);
    log = s.crane.Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "stop_lift"), 1);
    s.run.Frames(10);
    EXPECT_EQ(s.crane.Take(), Log{}) << "nothing more while the sticks rest";
}

// Drop and switch appear only when they are of use. The number shown is the engine's index counted
// from 0, so previous from the first of three engines shows 2.
TEST(CranePlayerControlsUi, TheDropButtonShowsWhileTheEngineHoldsCargoAndTheSwitchWithTwoEngines) {
    Stage s;
    EXPECT_FALSE(s.ui->IsDropShown());
    EXPECT_FALSE(s.ui->IsEngineSwitchShown());
    s.crane.SetCargo(true);
    s.run.Frames(2);
    ASSERT_TRUE(s.ui->IsDropShown());
    // Clears what came before, so that the drop found below can only stem from the tap.
    s.crane.Take();
    s.Tap(s.ui->DropCargoBtn().LastRect());
    EXPECT_TRUE(s.Has("drop"));
    s.crane.SetCargo(false);
    s.run.Frames(1);
    EXPECT_FALSE(s.ui->IsDropShown());

    s.crane.Engines = 3;
    // The number of engines is written straight into a field, so the change has to be announced by
    // hand for the panel to take it up.
    s.crane.OnControlsStateChanged();
    s.run.Frames(2);
    ASSERT_TRUE(s.ui->IsEngineSwitchShown());
    EXPECT_EQ(s.ui->EngineIdText(), "0");
    s.Tap(s.ui->PrevEngineBtn().LastRect());
    EXPECT_TRUE(s.Has("select 2"));
    EXPECT_EQ(s.ui->EngineIdText(), "2");
    // The new engine's cargo decides the drop button.
    s.crane.HasCargo = true;
    // The cargo field was set without an announcement. The switch from engine 2 round to 0 has to
    // make the panel look at the cargo again.
    s.Tap(s.ui->NextEngineBtn().LastRect());
    EXPECT_TRUE(s.Has("select 0"));
    EXPECT_TRUE(s.ui->IsDropShown());

    s.Tap(s.ui->PauseBtn().LastRect());
    EXPECT_EQ(s.pauses, 1);
}

// One unit of money goes through three taps: the first is free, the second takes the 1, and the
// third would cost 2 with nothing left and is refused.
TEST(CranePlayerControlsUi, TheResetButtonShowsItsPriceAndChargesIt) {
    Stage s;
    s.player.AddMoney(1);
    ASSERT_TRUE(s.ui->IsResetShown());
    EXPECT_EQ(s.ui->ResetPriceText(), "0");
    s.Tap(s.ui->ResetRopesBtn().LastRect());
    EXPECT_TRUE(s.Has("reset"));
    EXPECT_EQ(s.ui->ResetPriceText(), "1");
    s.Tap(s.ui->ResetRopesBtn().LastRect());
    EXPECT_FLOAT_EQ(s.player.Money(), 0);
    EXPECT_EQ(s.ui->ResetPriceText(), "2");
    // The second tap's reset is still in the log. Without this the last check would find it and
    // fail.
    s.crane.Take();
    std::string said;
    // The subscription lasts as long as this object. It is declared after the string its handler
    // writes to, so it ends first.
    engine::Subscription sub =
        s.errors.OnSetError.Subscribe([&](Error::ErrorType, const std::string& msg) { said = msg; });
    s.Tap(s.ui->ResetRopesBtn().LastRect());
    EXPECT_EQ(said, CraneControl::CraneRopeResetController::kNotEnoughMoneyMsg);
    EXPECT_FALSE(s.Has("reset"));
}

// The red begins at exactly 10 seconds, that value included: 10.5 is still normal.
TEST(CranePlayerControlsUi, TheClockOfATimedStageCountsDownTurnsRedAtTenSecondsAndStopsWhenLost) {
    {
        Stage untimed;
        EXPECT_FALSE(untimed.ui->IsClockShown());
    }
    // The untimed stage sits in a block of its own, so it is torn down before this one is built.
    Stage s(90);
    ASSERT_TRUE(s.ui->IsClockShown());
    EXPECT_EQ(s.ui->ClockText(), "01:30");
    s.clock.Left = 10.5f;
    s.run.Frames(1);
    EXPECT_FALSE(s.ui->IsClockRed());
    s.clock.Left = 10;
    s.run.Frames(1);
    EXPECT_TRUE(s.ui->IsClockRed());
    EXPECT_EQ(s.ui->ClockText(), "00:10");
    s.run.Seconds(1);  // the shake is over
    // The shake changes the panel's size for a while; once it is over the width must be back at
    // its normal value.
    EXPECT_NEAR(s.ui->ClockPanel().Rect().Width(), CranePlayerControlsUi::kClockWidth, 0.5f);
    // Failure and a new time are set together. A clock that went on reading would show 00:03.
    s.clock.Failed = true;
    s.clock.Left = 3;
    s.run.Frames(1);
    EXPECT_EQ(s.ui->ClockText(), "00:10") << "a lost stage's clock stands still";
}

// SDL copies the event into its queue, so the caller may change and push the same struct again. A
// return of 1 means it was queued; 0 means a filter dropped it. A failed assertion here leaves
// only this helper, not the test.
void Push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1) << SDL_GetError(); }

TEST(CranePlayerControlsUi, AGamepadDrivesWindsAndDropsThroughSdlsEventsAndStopsWhenUnplugged) {
    Stage s;
    s.crane.SetCargo(true);
    s.crane.Take();
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    // All the events carry the same device id, which ties the later removal to the axes held here.
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest and highest 16-bit values are the ends of the axis range and must read as -1.00
    // and 1.00.
    axis.caxis.value = -32768;
    Push(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    axis.caxis.value = 32767;
    Push(axis);
    SDL_Event a{};
    a.type = SDL_CONTROLLERBUTTONDOWN;
    a.cbutton.which = 3;
    a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Push(a);
    // One frame has to take all three events off the queue.
    s.run.Frames(1);
    const Log log = s.crane.Take();
    EXPECT_EQ(log, (Log{"move -1.00", "lift 1.00", "drop"}));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    Push(removed);
    s.run.Frames(1);
    // Neither axis was ever sent back to 0. Both stops come from the removal alone.
    EXPECT_EQ(s.crane.Take(), (Log{"stop_move", "stop_lift"}));
}

// The pad is added at f, its sticks move at f+1, the buttons follow at f+2 and it is removed at
// f+3. The first two frames therefore log a single pair of commands, and the held sticks repeat
// theirs beside the reset and the switch.
TEST(CranePlayerControlsUi, TheScriptsGamepadDrivesSwitchesAndResetsTheRopes) {
    Stage s;
    s.crane.Engines = 2;
    s.crane.Take();
    const int64_t f = s.Next();
    auto line = [&](int64_t at, const std::string& what) { return std::to_string(f + at) + " " + what + "\n"; };
    s.run.Script(line(0, "pad_added") + line(1, "pad_axis leftx 1") + line(1, "pad_axis righty -1") +
                 line(2, "pad_down y") + line(2, "pad_down rightshoulder") + line(3, "pad_removed"));
    s.run.Frames(2);
    EXPECT_EQ(s.crane.Take(), (Log{"move 1.00", "lift 1.00"}));
    s.run.Frames(1);
    EXPECT_EQ(s.crane.Take(), (Log{"move 1.00", "lift 1.00", "reset", "select 1"}));
    s.run.Frames(1);
    EXPECT_EQ(s.crane.Take(), (Log{"stop_move", "stop_lift"}));
    // The player has no money, but the first reset is free, so it went through and the next costs
    // 1.
    EXPECT_EQ(s.ui->ResetPriceText(), "1");
}

// The time limit, the second engine and the cargo are there to bring up the clock, the switch and
// the drop button, so that all the panels are on screen together.
TEST(CranePlayerControlsUi, NothingOverlapsTheMoneyPanelOrEachOtherAndEveryTargetTakesAFinger) {
    Stage s(75);
    s.crane.Engines = 2;
    s.crane.SetCargo(true);
    support::TempDir shots("crane-controls");
    const auto png = shots / "crane-controls.png";
    // The screenshot is taken in the third of the four frames run below, so the file exists when
    // it is loaded.
    s.run.Script(std::to_string(s.Next() + 2) + " screenshot " + png.string() + "\n");
    s.run.Frames(4);

    // Where the garage has its pause button and money panel, and the stage will too.
    const engine::UiRect garagePause{{16, 16}, {80, 80}};
    // The money panel starts at x 96: a margin of 16, the pause button's 64 and a gap of 16.
    const engine::UiRect money{{16.f + 64 + 16, 16}, {16.f + 64 + 16 + Ui::MoneyPanelUi::kWidth, 16.f + 64}};
    EXPECT_EQ(s.ui->PausePanel().Rect(), garagePause);
    const std::pair<const char*, const engine::UiPanel*> panels[] = {
        {"move", &s.ui->MovePanel()},   {"lift", &s.ui->LiftPanel()},   {"drop", &s.ui->DropPanel()},
        {"pause", &s.ui->PausePanel()}, {"reset", &s.ui->ResetPanel()}, {"switch", &s.ui->SwitchPanel()},
        {"clock", &s.ui->ClockPanel()},
    };
    auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
        // Strict comparisons let two panels share an edge without counting as overlapping.
        return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
    };
    const engine::UiRect screen{{0, 0}, {1280, 720}};
    for (size_t i = 0; i < std::size(panels); ++i) {
        const engine::UiRect r = panels[i].second->Rect();
        // An empty rectangle would pass the checks below without proving anything, so the panel
        // must be drawn first.
        ASSERT_FALSE(r.Empty()) << panels[i].first << " is drawn";
        EXPECT_TRUE(screen.Contains(r.Min) && r.Max.x <= 1280 && r.Max.y <= 720) << panels[i].first;
        EXPECT_FALSE(overlap(r, money)) << panels[i].first << " covers the money panel";
        // Starting at i + 1 compares each pair once and never a panel with itself.
        for (size_t j = i + 1; j < std::size(panels); ++j)
            EXPECT_FALSE(overlap(r, panels[j].second->Rect())) << panels[i].first << " / " << panels[j].first;
    }
    for (engine::UiButton* b : {&s.ui->DropCargoBtn(), &s.ui->ResetRopesBtn(), &s.ui->PauseBtn(),
                                &s.ui->PrevEngineBtn(), &s.ui->NextEngineBtn()}) {
        EXPECT_GE(b->LastRect().Width(), engine::UiTheme::MinTouch);
        EXPECT_GE(b->LastRect().Height(), engine::UiTheme::MinTouch);
    }

    engine::PngPixels shot;
    ASSERT_TRUE(shot.Load(png));
    // The two knobs in the accent colour at the sticks' centres, and the drop button's plate above the lift stick.
    const auto knob = [&](const engine::UiRect& r) {
        const Vec2 c = r.Center();
        // The square is about 40 by 40 pixels, some 1600 in all, so the 200 asked for is an eighth
        // of it. The last argument is how far a colour may be off.
        return shot.CountNear({247, 162, 36}, int(c.x) - 20, int(c.y) - 20, int(c.x) + 20, int(c.y) + 20, 12);
    };
    EXPECT_GT(knob(s.ui->MoveJoystick().LastRect()), 200);
    EXPECT_GT(knob(s.ui->LiftJoystick().LastRect()), 200);
    const engine::UiRect drop = s.ui->DropCargoBtn().LastRect();
    EXPECT_GT(shot.CountNear({247, 162, 36}, int(drop.Min.x), int(drop.Min.y), int(drop.Max.x), int(drop.Max.y), 12),
              int(drop.Width() * drop.Height() / 3));
}

}  // namespace
