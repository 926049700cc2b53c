/*
 * Turns crane events into changes on two looping audio sources, one for driving and one for
 * winding. Each source is paired with a volume tween and a pitch tween in a Loop, and Start and
 * Stop replace both tweens together, so at most one pair works on a source. The tweens reach the
 * source through a raw pointer, so they must not outlive this controller.
 */
#include "game/crane_control/crane_sfx_controller.hpp"

#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/entity.hpp"
#include "engine/tween/tweens.hpp"

namespace CraneControl {

CraneSfxController::CraneSfxController(engine::Entity& bounds, Sounds sounds, engine::Tweens* tweens)
    : _sounds(std::move(sounds)), _tweens(tweens) {
    // A missing clip is replaced by silence, so both sources exist with a clip and the rest of the
    // code needs no null checks.
    _engine =
        &bounds.AddComponent<engine::AudioSource>(_sounds.EngineLoop ? _sounds.EngineLoop : SilentLoop("EngineLoop"));
    _engine->SetVolume(kDefEngineVol);
    _engine->SetPitch(kDefEnginePitch);
    _engine->SetLoop(true);
    _lifting = &bounds.AddComponent<engine::AudioSource>(_sounds.LiftingLoop ? _sounds.LiftingLoop
                                                                             : SilentLoop("LiftingLoop"));
    _lifting->SetVolume(kDefLiftingVol);
    _lifting->SetPitch(kDefLiftingPitch);
    _lifting->SetLoop(true);
    _engineLoop.Source = _engine;
    _liftingLoop.Source = _lifting;
}

CraneSfxController::~CraneSfxController() {
    for (Loop* loop : {&_engineLoop, &_liftingLoop}) {
        loop->Volume.Kill();
        loop->Pitch.Kill();
    }
}

// 22050 zero samples in one channel at 22050 samples a second last exactly one second.
std::shared_ptr<engine::AudioClip> CraneSfxController::SilentLoop(const char* name) {
    constexpr int kRate = 22050;
    return engine::AudioClip::FromSamples(std::vector<int16_t>(kRate, 0), 1, kRate, name);
}

engine::Tweens& CraneSfxController::Runner() const { return _tweens ? *_tweens : engine::Tweens::Current(); }

void CraneSfxController::Start(Loop& loop, float volume, float pitch) {
    // A stop still fading must not silence the loop that starts again.
    loop.Volume.Kill();
    loop.Pitch.Kill();
    engine::AudioSource* src = loop.Source;
    if (!src->IsPlaying()) src->Play();
    // The tween reads its start from the source, so a loop restarted in mid-fade goes on from the
    // volume it had reached instead of jumping.
    loop.Volume =
        Runner().To<float>([src] { return src->Volume(); }, [src](float v) { src->SetVolume(v); }, volume, kAccelTime);
    loop.Pitch =
        Runner().To<float>([src] { return src->Pitch(); }, [src](float v) { src->SetPitch(v); }, pitch, kAccelTime);
}

void CraneSfxController::Stop(Loop& loop, float pitch) {
    loop.Volume.Kill();
    loop.Pitch.Kill();
    engine::AudioSource* src = loop.Source;
    loop.Volume =
        Runner().To<float>([src] { return src->Volume(); }, [src](float v) { src->SetVolume(v); }, 0.f, kAccelTime);
    loop.Pitch =
        Runner().To<float>([src] { return src->Pitch(); }, [src](float v) { src->SetPitch(v); }, pitch, kAccelTime);
    // The source stops only once the fade has run its time. Start kills this pitch tween first,
    // which is what keeps a pending stop from cutting off a restarted loop.
    loop.Pitch.OnComplete([src] { src->Stop(); });
}

void CraneSfxController::OnStartMoving() {
    if (SoundOn()) Start(_engineLoop, kDefEngineVol, kMaxEnginePitch);
}
void CraneSfxController::OnStopMoving() {
    if (SoundOn()) Stop(_engineLoop, kDefEnginePitch);
}
void CraneSfxController::OnStartLifting() {
    if (SoundOn()) Start(_liftingLoop, kDefLiftingVol, kMaxLiftingPitch);
}
void CraneSfxController::OnStopLifting() {
    if (SoundOn()) Stop(_liftingLoop, kDefLiftingPitch);
}
void CraneSfxController::OnPickUpCargo() {
    if (_sounds.PlayOneShot) _sounds.PlayOneShot(CraneSfx::PickUpCargo);
}
void CraneSfxController::OnDropCargo() {
    if (_sounds.PlayOneShot) _sounds.PlayOneShot(CraneSfx::DropCargo);
}

}  // namespace CraneControl
