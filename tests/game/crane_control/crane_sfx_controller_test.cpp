// The engine and winch loops: they start, speed up over two seconds, slow down and stop; a start during a
// stop's fade keeps the loop playing; with sound off no loop plays, yet cargo sounds are still asked for.
#include "game/crane_control/crane_sfx_controller.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"

namespace {

using CraneControl::CraneSfx;
using CraneControl::CraneSfxController;

struct Rig {
    engine::Scene scene{"sfx"};
    engine::Tweens tweens;
    bool soundOn = true;
    std::vector<CraneSfx> shots;
    engine::Entity& bounds = scene.CreateEntity("CraneBounds");
    CraneSfxController sfx{
        bounds, {nullptr, nullptr, [this] { return soundOn; }, [this](CraneSfx s) { shots.push_back(s); }}, &tweens};
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) tweens.Tick(1.f / 60.f, 1.f / 60.f);
    }
};

TEST(CraneSfx, LoopsSpeedUpWhileDrivingAndStopAfterSlowingDown) {
    Rig rig;
    engine::AudioSource& engine = rig.sfx.EngineSource();
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_FLOAT_EQ(engine.Pitch(), CraneSfxController::kDefEnginePitch);
    rig.sfx.OnStartMoving();
    EXPECT_TRUE(engine.IsPlaying());
    rig.Seconds(2.1f);
    EXPECT_FLOAT_EQ(engine.Pitch(), CraneSfxController::kMaxEnginePitch);
    EXPECT_FLOAT_EQ(engine.Volume(), CraneSfxController::kDefEngineVol);
    rig.sfx.OnStopMoving();
    rig.Seconds(1);
    EXPECT_TRUE(engine.IsPlaying()) << "still slowing down";
    // Driving again before the fade ends: the stop must not come.
    rig.sfx.OnStartMoving();
    rig.Seconds(2.1f);
    EXPECT_TRUE(engine.IsPlaying());
    rig.sfx.OnStopMoving();
    rig.Seconds(2.1f);
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_FLOAT_EQ(engine.Volume(), 0);

    rig.sfx.OnStartLifting();
    EXPECT_TRUE(rig.sfx.LiftingSource().IsPlaying());
    rig.Seconds(2.1f);
    EXPECT_FLOAT_EQ(rig.sfx.LiftingSource().Pitch(), CraneSfxController::kMaxLiftingPitch);
}

TEST(CraneSfx, WithSoundOffNoLoopPlaysButCargoSoundsAreStillAskedFor) {
    Rig rig;
    rig.soundOn = false;
    rig.sfx.OnStartMoving();
    rig.sfx.OnStartLifting();
    rig.Seconds(1);
    EXPECT_FALSE(rig.sfx.EngineSource().IsPlaying());
    EXPECT_FALSE(rig.sfx.LiftingSource().IsPlaying());
    rig.sfx.OnPickUpCargo();
    rig.sfx.OnDropCargo();
    EXPECT_EQ(rig.shots, (std::vector<CraneSfx>{CraneSfx::PickUpCargo, CraneSfx::DropCargo}));
}

}  // namespace
