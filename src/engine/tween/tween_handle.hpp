// Game code's grip on a running tween. It never keeps the tween alive: once the tween is finished or its runner
// is gone, every call is a harmless no-op and IsActive() is false.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/ease.hpp"
#include "engine/tween/tween_node.hpp"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenNode> node) : _node(std::move(node)) {}

    // Still to play or playing, and so is any sequence it was appended to.
    bool IsActive() const;
    // Stops the tween. With `complete` it first jumps to its end value and raises OnComplete; without it the
    // value stays where it is and OnComplete never fires.
    void Kill(bool complete = false);

    // Settings may change until the tween starts; most also take effect while it runs.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // count -1 loops forever.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Tags the tween with the object it animates, for Tweens::KillTarget.
    TweenHandle& SetTarget(const void* target);
    // Plays on unscaled time, so pausing the game (time scale 0) does not stop it. Steps of a sequence follow the
    // sequence's clock.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // Raised after every change of the value.
    TweenHandle& OnStep(std::function<void()> fn);
    // Raised once when the tween ends by itself or is killed with completion.
    TweenHandle& OnComplete(std::function<void()> fn);

private:
    friend class TweenSequence;
    // Not public: a node kept alive by game code could outlive its runner.
    std::shared_ptr<TweenNode> Node() const { return _node.lock(); }

    std::weak_ptr<TweenNode> _node;
};

}  // namespace engine
