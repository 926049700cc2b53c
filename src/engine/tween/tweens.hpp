// The tween runner of a scene: makes tweens, plays them once per frame and kills them by target.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/rng.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/path_tween.hpp"
#include "engine/tween/sequence_tween.hpp"
#include "engine/tween/shake_tween.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/tween/tween_sequence.hpp"
#include "engine/tween/value_tween.hpp"

namespace engine {

// New tweens start on the next Tick. Callbacks run inside Tick and may start, complete or kill any tween,
// themselves included; a tween started from a callback first plays on the next Tick. Destroying the runner from
// one of its own callbacks is not supported (scenes are destroyed between frames).
class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    // The runner of the running scene, set by the application. Without one, a process-wide runner is returned
    // (and a warning logged once): its tweens only play if someone ticks it.
    static Tweens& Current();
    // nullptr clears it; a runner clears itself when destroyed.
    static void SetCurrent(Tweens* runner);

    // Plays every tween by its clock: scaled tweens by `scaledDt` (0 while the game is paused), unscaled ones by
    // `unscaledDt`.
    void Tick(float scaledDt, float unscaledDt);

    // From the getter's value at the start to `to`.
    template <Tweenable T>
    TweenHandle To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                   T to, float duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to), duration);
    }
    // From `from` to `to`, whatever the value is when it starts.
    template <Tweenable T>
    TweenHandle FromTo(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter) {
        return Add(std::make_shared<ValueTween<T>>(from, to, std::move(setter)), duration);
    }
    // Shakes around `base` and ends on it. Offsets come from `rng` (the global one by default), so a seeded
    // game shakes the same way.
    TweenHandle Shake(float base, std::function<void(float)> setter, const ShakeSettings& settings);
    TweenHandle Shake(Vec2 base, std::function<void(Vec2)> setter, const ShakeSettings& settings);
    TweenHandle Shake(Vec3 base, std::function<void(Vec3)> setter, const ShakeSettings& settings);
    // Straight lines at constant speed through `waypoints`, from the getter's value at the start (the first
    // waypoint without a getter); `closed` returns to the start. Linear unless eased otherwise.
    TweenHandle Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> waypoints,
                     float duration, bool closed = false);
    // Sets nothing; for OnComplete after `seconds`.
    TweenHandle Interval(float seconds);
    TweenSequence Sequence();

    // Stops every tween tagged with `target`, including steps inside sequences (the object they write to is going
    // away). With `complete` they jump to their end and raise OnComplete. Returns how many were stopped.
    int KillTarget(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Tweens playing on their own (steps inside sequences are not counted).
    int ActiveCount() const;

    void SetRng(Rng& rng) { _rng = &rng; }

private:
    friend class SequenceTween;

    TweenHandle Add(std::shared_ptr<TweenNode> node, float duration);
    std::shared_ptr<TweenNode> Adopt(std::shared_ptr<TweenNode> node);
    // A node appended to a sequence stops playing on its own.
    void Detach(const TweenNode* node);
    // Drops finished nodes, so their callbacks (and what those hold) are released.
    void Prune();

    std::vector<std::shared_ptr<TweenNode>> _nodes;
    Rng* _rng = &Rng::Global();
    bool _ticking = false;
};

}  // namespace engine
