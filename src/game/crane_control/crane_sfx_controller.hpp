// The crane's engine and winch loops: each starts when the crane starts driving or winding, speeds up and grows
// louder over two seconds, and slows down, fades and stops when it stops. Picking up and dropping cargo ask
// for their one-shot sounds. The loops play only while sound is on in the settings; the one-shots are left to
// the player of sounds, which knows the switch too.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/tween_handle.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Entity;
class Tweens;
}  // namespace engine

namespace CraneControl {

enum class CraneSfx { PickUpCargo, DropCargo };

class CraneSfxController {
public:
    static constexpr float kAccelTime = 2;
    static constexpr float kDefEngineVol = 0.05f;
    static constexpr float kDefEnginePitch = 0.9f;
    static constexpr float kMaxEnginePitch = 2.5f;
    static constexpr float kDefLiftingVol = 0.1f;
    static constexpr float kDefLiftingPitch = 1;
    static constexpr float kMaxLiftingPitch = 2.5f;

    struct Sounds {
        std::shared_ptr<engine::AudioClip> EngineLoop;
        std::shared_ptr<engine::AudioClip> LiftingLoop;
        std::function<bool()> SoundOn;              // the settings' switch; on when unset
        std::function<void(CraneSfx)> PlayOneShot;  // the sound catalogue's player
    };

    // Adds the two looping sources to `bounds` (the crane's bounds object). `tweens` is the scene's runner
    // (the current one when null).
    CraneSfxController(engine::Entity& bounds, Sounds sounds, engine::Tweens* tweens = nullptr);
    // Stops the fades, which hold the sources.
    ~CraneSfxController();
    CraneSfxController(const CraneSfxController&) = delete;
    CraneSfxController& operator=(const CraneSfxController&) = delete;

    void OnStartMoving();
    void OnStopMoving();
    void OnStartLifting();
    void OnStopLifting();
    void OnPickUpCargo();
    void OnDropCargo();

    engine::AudioSource& EngineSource() { return *_engine; }
    engine::AudioSource& LiftingSource() { return *_lifting; }

    // A second of silence, for the loops until the sound catalogue has them.
    static std::shared_ptr<engine::AudioClip> SilentLoop(const char* name);

private:
    struct Loop {
        engine::AudioSource* Source = nullptr;
        engine::TweenHandle Volume, Pitch;
    };
    void Start(Loop& loop, float volume, float pitch);
    void Stop(Loop& loop, float pitch);
    bool SoundOn() const { return !_sounds.SoundOn || _sounds.SoundOn(); }
    engine::Tweens& Runner() const;

    Sounds _sounds;
    engine::Tweens* _tweens;
    engine::AudioSource* _engine = nullptr;
    engine::AudioSource* _lifting = nullptr;
    Loop _engineLoop, _liftingLoop;
};

}  // namespace CraneControl
