// The life every tween shares: delay, loops, step and completion callbacks, completion and kill.
// Nodes are owned by the runner (`Tweens`) or by the sequence they were appended to; game code holds handles.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/tween/ease.hpp"

namespace engine {

class Tweens;

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // odd loops play back from the end value to the start value (there and back)
};

class TweenNode {
public:
    using Callback = std::shared_ptr<const std::function<void()>>;

    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // Plays dt more seconds. Returns the part of dt left over once the node is finished (all of it when it already
    // was); nothing while it still runs.
    std::optional<float> Advance(float dt);
    // Jumps to the end: the final value is applied, then OnStep and OnComplete are raised. No-op once finished.
    void Complete();
    // Stops where it is; OnComplete is never raised.
    void Kill();
    // Completes or kills this node when it carries `target`; sequences also look at what they hold.
    // Returns how many nodes were stopped.
    virtual int KillTarget(const void* target, bool complete);
    // True when this node or anything it holds carries `target` and still runs.
    virtual bool HasTarget(const void* target) const;

    bool IsDone() const { return _state != State::Playing; }
    bool IsKilled() const { return _state == State::Killed; }
    // Not finished, and neither is any sequence holding it.
    bool IsActive() const;

    void SetDuration(float seconds);
    void SetDelay(float seconds);
    void SetEase(Ease ease) { _ease = ease; }
    // count -1 (or any negative) loops forever; 0 is taken as 1.
    virtual void SetLoops(int count, LoopType type);
    void SetTarget(const void* target) { _target = target; }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetOnStep(std::function<void()> fn);
    void SetOnComplete(std::function<void()> fn);

    bool Unscaled() const { return _unscaled; }
    const void* Target() const { return _target; }
    TweenNode* Parent() const { return _parent; }
    void SetParent(TweenNode* parent) { _parent = parent; }
    Tweens* Owner() const { return _owner; }
    void SetOwner(Tweens* owner) { _owner = owner; }

    // Seconds of one loop, delay excluded.
    virtual float LoopDuration() const { return _duration; }
    // Delay plus every loop; infinite for endless loops.
    float TotalDuration() const;
    // Forgets the progress so that a restarting sequence plays the node again. Start values once captured are
    // kept, so every pass looks the same; a killed node stays killed.
    virtual void Rewind();

protected:
    enum class State { Playing, Completed, Killed };

    // Captures start values (reads getters); runs once, when the node first starts or is completed early.
    virtual void Begin() {}
    // Sets the value at eased progress (0 = start value, 1 = end value).
    virtual void Apply(float eased) { (void)eased; }
    // Plays dt seconds after the delay. Sequences replace this.
    virtual std::optional<float> Play(float dt);
    // Completes what remains after the start values are known. Sequences replace this.
    virtual void CompleteRest() { Finish(); }
    // Applies the end value, raises OnStep and, unless that stopped the node, OnComplete.
    void Finish();
    void RaiseStep() const;
    void EnsureBegun();

    // Eased progress in loop `loop` at fraction f of it.
    float Progress(int64_t loop, float f) const;

    float _duration = 0;
    float _delay = 0;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;  // -1 = endless
    LoopType _loopType = LoopType::Restart;
    bool _unscaled = false;
    const void* _target = nullptr;
    Callback _onStep;
    Callback _onComplete;

    State _state = State::Playing;
    bool _captured = false;   // Begin has run
    bool _begun = false;      // delay is over in the current pass
    bool _finishing = false;  // inside Finish: an OnStep completing us again must not recurse
    float _delayElapsed = 0;
    float _time = 0;  // seconds into the current loop
    int64_t _loopsDone = 0;

    TweenNode* _parent = nullptr;  // the sequence holding this node; it owns us and so outlives us
    Tweens* _owner = nullptr;
};

}  // namespace engine
