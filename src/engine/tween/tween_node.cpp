/*
 * Runs the clock of a single tween. Advance uses up the delay, captures start values through
 * EnsureBegun and passes the remaining time to Play, which counts loops and applies eased
 * progress. The last loop, or an early Complete, ends in Finish. Callbacks can stop the node at
 * several points, so the state is checked again after them, and unused time is returned for a
 * sequence to give to its next step.
 */
#include "engine/tween/tween_node.hpp"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Negative, NaN and infinite durations would stall or spin the loop arithmetic.
float SaneSeconds(float s) { return std::isfinite(s) && s > 0.f ? s : 0.f; }
}  // namespace

void TweenNode::SetDuration(float seconds) { _duration = SaneSeconds(seconds); }
void TweenNode::SetDelay(float seconds) { _delay = SaneSeconds(seconds); }

void TweenNode::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    _loopType = type;
}

void TweenNode::SetOnStep(std::function<void()> fn) {
    // An empty function is stored as null, so a null check is enough before calling.
    _onStep = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
}

void TweenNode::SetOnComplete(std::function<void()> fn) {
    _onComplete = fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
}

bool TweenNode::IsActive() const {
    for (const TweenNode* n = this; n; n = n->_parent)
        if (n->IsDone()) return false;
    return true;
}

float TweenNode::TotalDuration() const {
    // An endless node with no loop time counts only its delay, which keeps a sequence's summed
    // duration finite.
    if (_loops < 0) return LoopDuration() > 0.f ? std::numeric_limits<float>::infinity() : _delay;
    return _delay + LoopDuration() * float(_loops);
}

void TweenNode::Rewind() {
    if (_state == State::Completed) _state = State::Playing;
    _begun = false;
    _finishing = false;
    _delayElapsed = 0;
    _time = 0;
    _loopsDone = 0;
}

int TweenNode::KillTarget(const void* target, bool complete) {
    if (!target || IsDone() || _target != target) return 0;
    if (complete)
        Complete();
    else
        Kill();
    return 1;
}

bool TweenNode::HasTarget(const void* target) const { return target && !IsDone() && _target == target; }

void TweenNode::Kill() {
    if (!IsDone()) _state = State::Killed;
}

void TweenNode::RaiseStep() const {
    // Hold the callback: it may replace itself through a handle while it runs.
    if (Callback fn = _onStep) (*fn)();
}

void TweenNode::EnsureBegun() {
    if (_captured) return;
    // Set before Begin, so a getter that completes this node cannot start a second capture.
    _captured = true;
    Begin();
}

void TweenNode::Complete() {
    if (IsDone()) return;
    EnsureBegun();
    if (IsDone()) return;  // a getter stopped us
    CompleteRest();
}

void TweenNode::Finish() {
    if (_finishing) return;
    _finishing = true;
    // The last loop decides the end value: a Yoyo tween of 2 loops ends on loop 1, played
    // backwards, and so at its start value. Endless tweens end as loop 0 would, at the end value.
    Apply(_loops < 0 ? Progress(0, 1.f) : Progress(_loops - 1, 1.f));
    RaiseStep();
    if (IsDone()) return;  // OnStep killed or completed this node
    // Set before OnComplete, so a Kill or Complete from that callback does nothing.
    _state = State::Completed;
    if (Callback fn = _onComplete) (*fn)();
}

float TweenNode::Progress(int64_t loop, float f) const {
    const bool back = _loopType == LoopType::Yoyo && loop % 2 == 1;
    // Mirroring the input rather than the result makes the way back retrace the same curve in
    // reverse.
    return EaseProgress(_ease, back ? 1.f - f : f);
}

std::optional<float> TweenNode::Advance(float dt) {
    if (IsDone()) return dt;
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    if (!_begun) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return std::nullopt;
        // Time beyond the delay is not lost: a delay of 0.5 and two ticks of 0.3 leave 0.1 to
        // play.
        dt = _delayElapsed - _delay;
        _begun = true;
        EnsureBegun();
        if (IsDone()) return dt;
    }
    return Play(dt);
}

std::optional<float> TweenNode::Play(float dt) {
    const float d = LoopDuration();
    if (!(d > 0.f)) {
        if (_loops > 0) {
            Finish();
            return dt;
        }
        // An endless loop that takes no time runs one pass per tick instead of spinning forever.
        Apply(Progress(_loopsDone, 1.f));
        ++_loopsDone;
        RaiseStep();
        return std::nullopt;
    }
    _time += dt;
    if (_time >= d) {
        const auto passed = int64_t(std::floor(_time / d));
        if (_loops > 0 && _loopsDone + passed >= _loops) {
            // Worked out before _loopsDone is overwritten. With d = 1, 3 loops, 1 done and _time =
            // 2.5, two loops remain and 0.5 is left over.
            const float left = _time - float(_loops - _loopsDone) * d;
            _loopsDone = _loops;
            Finish();
            return left > 0.f ? left : 0.f;
        }
        // One large tick may pass several loops, yet the value is applied and OnStep raised once.
        _loopsDone += passed;
        _time -= float(passed) * d;
        // Rounding in the subtraction could leave a tiny negative time.
        if (_time < 0.f) _time = 0.f;
    }
    Apply(Progress(_loopsDone, _time / d));
    RaiseStep();
    return std::nullopt;
}

}  // namespace engine
