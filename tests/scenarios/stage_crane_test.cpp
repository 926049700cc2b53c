// The real game in-process with the default crane: in a stage it stands with its springs and a rope that can
// break, and answers the player's keys; in the main menu it drives by itself and stays in the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "../support/temp_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/crane/crane_generator_model.hpp"
#include "game/crane/crane_model.hpp"
#include "game/crane/crane_part.hpp"
#include "game/crane_control/crane_player_controls_ui.hpp"
#include "game/rope/rope_strength_controller.hpp"
#include "game/rope/rope_view.hpp"
#include "game/spring/spring_view.hpp"
#include "game/stage_flow/pause_construction_dlg.hpp"

namespace {

// Keeps one in-process game on a data folder of its own. Start has to run before Scene, Frames,
// Hold and Tap, which all go through _game without a null check.
class StageCrane : public ::testing::Test {
protected:
    void Start(const std::string& scene, const std::string& stage) {
        _dir = std::make_unique<support::TempDir>("stage_crane");
        ASSERT_TRUE(_dir->Ok());
        engine::AppOptions o;
        o.Headless = true;
        o.Width = 1280;
        o.Height = 720;
        o.DataDir = _dir->Path();
        o.Scene = scene;
        o.Stage = stage;
        o.Mute = true;
        _game = std::make_unique<App::Game>(o);
        std::string error;
        ASSERT_TRUE(_game->Start(error)) << error;
        // The crane is missing until the asked scene is active and has built it, so frames are
        // played until it turns up, 200 at the most.
        for (int i = 0; i < 200 && !Crane(scene); ++i) _game->Frame();
        ASSERT_NE(Crane(scene), nullptr);
    }
    void TearDown() override {
        // The game was started on the folder's path, so it has to end while the folder object
        // still exists.
        _game.reset();
        _dir.reset();
    }
    // Returns null while another scene, or none, is active, which lets Start poll it from the
    // first frame on.
    Crane::CraneView* Crane(const std::string& scene) {
        auto& scenes = _game->Scenes();
        if (scenes.ActiveName() != scene || !scenes.Active()) return nullptr;
        return scenes.Active()->FindFirst<Crane::CraneView>();
    }
    engine::Scene& Scene() { return *_game->Scenes().Active(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _game->Frame();
    }
    // Holds `key` for `frames` frames from the next frame on, then lets it go and plays on a few frames.
    void Hold(const char* key, int frames) {
        // With FrameCount at 200, Hold("right", 120) presses at frame 201 and releases at 321. The
        // 123 frames played below reach 323, so the release has been handled when Hold returns.
        const int64_t now = engine::Time().FrameCount + 1;
        std::ostringstream script;
        script << now << " key_down " << key << "\n" << now + frames << " key_up " << key << "\n";
        std::string error;
        auto parsed = engine::InputScript::Parse(script.str(), error);
        ASSERT_TRUE(parsed) << error;
        _game->Application().SetInputScript(std::move(*parsed));
        Frames(frames + 3);
    }
    // Moves to `p`, presses two frames later and releases six frames after that. With FrameCount
    // at 200 these are frames 201, 203 and 209, and playing on to 260 leaves about 50 frames for
    // the answer to the tap to appear.
    void Tap(engine::Vec2 p) {
        const int64_t now = engine::Time().FrameCount + 1;
        std::ostringstream script;
        script << now << " move " << p.x << ' ' << p.y << "\n"
               << now + 2 << " down " << p.x << ' ' << p.y << "\n"
               << now + 8 << " up " << p.x << ' ' << p.y << "\n";
        std::string error;
        auto parsed = engine::InputScript::Parse(script.str(), error);
        ASSERT_TRUE(parsed) << error;
        _game->Application().SetInputScript(std::move(*parsed));
        Frames(60);
    }
    // Gives the first match in the generator's own order of parts, or null when the design has no
    // part of that category.
    Crane::CranePartController* FirstOf(Crane::CraneView& crane, Dad::CranePartCategory category) {
        for (Crane::CranePartController* p : crane.Generator().Parts())
            if (p->Item().CranePartCategory == category) return p;
        return nullptr;
    }
    static bool AllFinite(Crane::CraneView& crane) {
        for (engine::RigidBody* rb : crane.Owner().GetComponentsInChildren<engine::RigidBody>()) {
            const engine::Vec2 p = rb->Position(), v = rb->Velocity();
            // The isfinite test is needed beside the limit because a comparison with NaN is false
            // and would let it pass. The limit of 10000 catches a simulation that is flying apart
            // before its numbers overflow.
            for (float f : {p.x, p.y, v.x, v.y})
                if (!std::isfinite(f) || std::fabs(f) > 1e4f) return false;
        }
        return true;
    }

    // Declared before _game so that, with members destroyed in reverse order, the folder also
    // outlives the game without TearDown.
    std::unique_ptr<support::TempDir> _dir;
    std::unique_ptr<App::Game> _game;
};

TEST_F(StageCrane, OnTheProvingGroundTheDefaultCraneHasItsSpringsRopeAndKeys) {
    Start("Construction", "ProvingGround");
    Crane::CraneView& crane = *Crane("Construction");
    // The default design's four springs, made by the stage's spring factory between the crane's parts.
    EXPECT_EQ(crane.Generator().SpringsCnt(), 4);
    // The generator's count and the views found in the scene are checked separately, so a spring
    // that was counted but never placed in the scene, or placed twice, fails here.
    EXPECT_EQ(Scene().FindAll<Spring::SpringView>().size(), 4u);
    // Its rope measures its load.
    ASSERT_EQ(crane.Generator().Ropes().size(), 1u);
    EXPECT_NE(crane.Generator().Ropes()[0]->Owner().GetComponent<Rope::RopeStrengthController>(), nullptr);
    EXPECT_NE(Scene().FindFirst<CraneControl::CranePlayerControlsUi>(), nullptr);
    // Whatever the crane moves while it settles on the ground falls into these frames, before x0
    // is read, and so does not count as driving.
    Frames(120);

    Crane::CranePartController* base = FirstOf(crane, Dad::CranePartCategory::Base);
    ASSERT_NE(base, nullptr);
    const float x0 = base->FrameBody()->Position().x;
    Hold("right", 120);
    // Right is positive x, and the base has to gain more than one unit. From x0 = 5 it must end
    // beyond 6, which a slight sway does not reach.
    EXPECT_GT(base->FrameBody()->Position().x, x0 + 1);
    // Letting go sends the stop: the motors go slack.
    EXPECT_FALSE(crane.Model().IsMoving());
    // Lets the crane roll out after the drive before the rope's length is taken.
    Frames(60);

    Crane::CraneLiftView* lift = FirstOf(crane, Dad::CranePartCategory::LiftingEngine)->LiftView();
    ASSERT_NE(lift, nullptr);
    const float paidOut = lift->PaidOutLength();
    Hold("r", 60);
    // Winding in shortens the paid out length: from 3.0 it must come below 2.8, so a small change
    // from the crane's own swaying is not taken for winding.
    EXPECT_LT(lift->PaidOutLength(), paidOut - 0.2f);
    EXPECT_TRUE(AllFinite(crane));
    EXPECT_EQ(crane.Generator().Ropes().size(), 1u) << "winding the bare hook does not break the rope";

    // One tap on the pause button in the corner opens the stage's pause dialog (and only once).
    Tap({48, 48});
    auto* pause = Scene().FindFirst<StageFlow::PauseConstructionDlg>(true);
    ASSERT_NE(pause, nullptr);
    // Finding the dialog object does not prove that the tap worked, so its open state is checked
    // as well.
    EXPECT_TRUE(pause->IsOpened());
}

TEST_F(StageCrane, InTheMainMenuTheCraneDrivesByItselfAndStaysInView) {
    Start("MainMenu", "");
    Crane::CraneView& crane = *Crane("MainMenu");
    Crane::CraneBoundsView* bounds = crane.Controller().Bounds();
    ASSERT_NE(bounds, nullptr);
    // Both ends of the range start at the first position, so the place where the crane begins
    // counts too.
    const float x0 = bounds->Owner().GetTransform().Position().x;
    float lo = x0, hi = x0;
    // A minute at 60 frames a second.
    for (int i = 0; i < 360; ++i) {
        // 360 rounds of 10 frames make 3600 frames, with the position sampled after each round.
        Frames(10);
        const float x = bounds->Owner().GetTransform().Position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // std::min and std::max keep the old value when x is NaN, so the range checks below would
        // not notice a broken simulation. Stopping at the first bad sample tells roughly when it
        // broke; the printed number is the frame at which the round began.
        ASSERT_TRUE(AllFinite(crane)) << "frame " << i * 10;
    }
    EXPECT_GE(lo, -15);
    EXPECT_LE(hi, 15);
    // A crane that never moves would pass both limits above. The spread does not depend on the
    // direction: lo = -3 and hi = 4 give 7.
    EXPECT_GT(hi - lo, 1) << "the crane drove";
}

}  // namespace
