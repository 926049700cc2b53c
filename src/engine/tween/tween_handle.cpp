/*
 * Forwards each call to the node behind a weak pointer, locking it only for the length of that
 * call. The setters return the handle even when the node is gone, so a chain of settings needs no
 * checks between its links.
 */
#include "engine/tween/tween_handle.hpp"

namespace engine {

bool TweenHandle::IsActive() const {
    auto n = _node.lock();
    return n && n->IsActive();
}

void TweenHandle::Kill(bool complete) {
    // The locked pointer keeps the node alive while Complete runs its callbacks, even if one of
    // them makes the runner drop it.
    auto n = _node.lock();
    if (!n) return;
    if (complete)
        n->Complete();
    else
        n->Kill();
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto n = _node.lock()) n->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto n = _node.lock()) n->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto n = _node.lock()) n->SetLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (auto n = _node.lock()) n->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto n = _node.lock()) n->SetUnscaled(unscaled);
    return *this;
}

TweenHandle& TweenHandle::OnStep(std::function<void()> fn) {
    if (auto n = _node.lock()) n->SetOnStep(std::move(fn));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto n = _node.lock()) n->SetOnComplete(std::move(fn));
    return *this;
}

}  // namespace engine
