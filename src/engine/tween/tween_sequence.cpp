/*
 * Builds up a sequence through a weak pointer. Append moves an existing tween in, while intervals
 * and callbacks become plain TweenNodes created here.
 */
#include "engine/tween/tween_sequence.hpp"

#include "engine/core/log.hpp"

namespace engine {

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    auto seq = _sequence.lock();
    if (!seq || seq->IsDone())
        Log::Warning("A tween cannot be appended to a sequence that is over");
    else if (!seq->Append(tween.Node()))
        Log::Warning("A tween that is finished or already in a sequence cannot be appended");
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto seq = _sequence.lock()) {
        // The base node's Apply sets nothing, so this step only uses up time.
        auto wait = std::make_shared<TweenNode>();
        wait->SetDuration(seconds);
        seq->Append(std::move(wait));
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (auto seq = _sequence.lock()) {
        // Its duration stays 0, so it finishes as soon as it is reached, raises OnComplete and
        // passes its whole time on to the next step.
        auto call = std::make_shared<TweenNode>();
        call->SetOnComplete(std::move(fn));
        seq->Append(std::move(call));
    }
    return *this;
}

}  // namespace engine
