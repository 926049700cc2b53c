// A handle on a sequence: steps play one after the other on the sequence's clock.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/sequence_tween.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {

class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::weak_ptr<SequenceTween> node) : TweenHandle(node), _sequence(std::move(node)) {}

    // Moves the tween into the sequence; it no longer plays on its own. A finished tween, one already in a
    // sequence or one from another runner is refused with a warning.
    TweenSequence& Append(const TweenHandle& tween);
    // Waits `seconds` before the next step.
    TweenSequence& AppendInterval(float seconds);
    // Calls `fn` when the steps before it are done (and when the sequence is killed with completion).
    TweenSequence& AppendCallback(std::function<void()> fn);

private:
    std::weak_ptr<SequenceTween> _sequence;
};

}  // namespace engine
