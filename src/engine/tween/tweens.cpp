/*
 * Keeps the list of top-level tweens and moves them forward once per Tick. The factory methods
 * build a node, Adopt it and return a handle, so the list is what keeps a running tween alive.
 * Nodes appended to a sequence leave the list and are driven by that sequence. Operations that can
 * run callbacks walk a copy of the list and call Prune afterwards.
 */
#include "engine/tween/tweens.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// Not owned; null makes Current use its fallback.
Tweens* g_current = nullptr;
}

Tweens::~Tweens() {
    if (_ticking) Log::Error("A tween runner was destroyed while it ticked");
    // Otherwise Current would return a destroyed runner.
    if (g_current == this) g_current = nullptr;
}

Tweens& Tweens::Current() {
    if (g_current) return *g_current;
    static Tweens fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        // Logged once, however often the fallback is used.
        Log::Warning("No scene tween runner is set; tweens go to a runner nobody may tick");
    }
    return fallback;
}

void Tweens::SetCurrent(Tweens* runner) { g_current = runner; }

void Tweens::Tick(float scaledDt, float unscaledDt) {
    if (_ticking) return;  // a callback ticking its own runner would replay the same frame
    if (!std::isfinite(scaledDt) || scaledDt < 0.f) scaledDt = 0.f;
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.f) unscaledDt = 0.f;
    _ticking = true;
    // Callbacks may add or drop nodes: walk a copy, which also keeps each node alive while it runs.
    const auto snapshot = _nodes;
    for (const auto& node : snapshot) {
        // An earlier callback in this walk may have finished this node or moved it into a
        // sequence, which would then advance it a second time.
        if (node->IsDone() || node->Parent()) continue;
        const float dt = node->Unscaled() ? unscaledDt : scaledDt;
        // With no time to play, a node does not even begin: a zero-length tween waits for the
        // first tick with a positive step. Nodes added by callbacks are not in the copy and start
        // on the next tick.
        if (dt > 0.f) node->Advance(dt);
    }
    _ticking = false;
    Prune();
}

void Tweens::Prune() {
    // Inside Tick the walk is over a copy, but leave the list alone until that walk ends.
    if (_ticking) return;
    std::erase_if(_nodes, [](const auto& n) { return n->IsDone() || n->Parent(); });
}

std::shared_ptr<TweenNode> Tweens::Adopt(std::shared_ptr<TweenNode> node) {
    // SequenceTween::Append compares owners to refuse tweens from another runner, and uses the
    // owner to detach the node from this list.
    node->SetOwner(this);
    _nodes.push_back(node);
    return node;
}

TweenHandle Tweens::Add(std::shared_ptr<TweenNode> node, float duration) {
    if (!std::isfinite(duration) || duration < 0.f)
        Log::Warning("Tween duration {} is not a usable number of seconds; the tween ends at once", duration);
    // SetDuration turns the unusable values warned about above into 0.
    node->SetDuration(duration);
    return TweenHandle(Adopt(std::move(node)));
}

TweenHandle Tweens::Shake(float base, std::function<void(float)> setter, const ShakeSettings& settings) {
    // Goes straight to Adopt because the ShakeTween constructor takes its duration from the
    // settings. The node keeps a reference to the generator, which must outlive it.
    return TweenHandle(Adopt(std::make_shared<ShakeTween<float>>(base, std::move(setter), settings, *_rng)));
}

TweenHandle Tweens::Shake(Vec2 base, std::function<void(Vec2)> setter, const ShakeSettings& settings) {
    return TweenHandle(Adopt(std::make_shared<ShakeTween<Vec2>>(base, std::move(setter), settings, *_rng)));
}

TweenHandle Tweens::Shake(Vec3 base, std::function<void(Vec3)> setter, const ShakeSettings& settings) {
    return TweenHandle(Adopt(std::make_shared<ShakeTween<Vec3>>(base, std::move(setter), settings, *_rng)));
}

TweenHandle Tweens::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> waypoints,
                         float duration, bool closed) {
    return Add(std::make_shared<PathTween>(std::move(getter), std::move(setter), std::move(waypoints), closed),
               duration);
}

// A plain node applies no value, so only its time and callbacks matter.
TweenHandle Tweens::Interval(float seconds) { return Add(std::make_shared<TweenNode>(), seconds); }

TweenSequence Tweens::Sequence() {
    auto seq = std::make_shared<SequenceTween>();
    // Adopted while still empty, so its owner is set before steps are appended and passed on to
    // them.
    Adopt(seq);
    return TweenSequence(seq);
}

// The caller must hold its own reference, since the list may have the last one; Append does so
// through its by-value parameter.
void Tweens::Detach(const TweenNode* node) {
    // During Tick the snapshot still holds it; Tick skips nodes that belong to a sequence.
    std::erase_if(_nodes, [node](const auto& n) { return n.get() == node; });
}

int Tweens::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Completing a node raises callbacks that may add tweens or change the list.
    const auto snapshot = _nodes;
    for (const auto& node : snapshot)
        if (!node->Parent()) n += node->KillTarget(target, complete);
    // Does nothing when called from a callback during Tick, whose own Prune then removes the
    // stopped nodes.
    Prune();
    return n;
}

void Tweens::KillAll(bool complete) {
    // Tweens started by completion callbacks are not in this copy and keep running.
    const auto snapshot = _nodes;
    for (const auto& node : snapshot) {
        if (node->Parent()) continue;
        if (complete)
            node->Complete();
        else
            node->Kill();
    }
    Prune();
}

bool Tweens::IsTweening(const void* target) const {
    return std::any_of(_nodes.begin(), _nodes.end(),
                       [target](const auto& n) { return !n->Parent() && n->HasTarget(target); });
}

int Tweens::ActiveCount() const {
    // A sequence counts as one, whatever it holds. Finished nodes can stay in the list until a
    // Tick ends, so they are filtered out here.
    return int(std::count_if(_nodes.begin(), _nodes.end(), [](const auto& n) { return !n->Parent() && !n->IsDone(); }));
}

}  // namespace engine
