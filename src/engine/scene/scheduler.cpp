/*
 * Steps sequences forward until they meet a wait that is not over. Start runs one at once, Tick
 * feeds it time and frames, and EndOfFrame releases those waiting for that point. Cancelling only
 * sets a flag in the state shared with the handle; Tick and EndOfFrame skip flagged entries and
 * erase them after their loops.
 */
#include "engine/scene/scheduler.hpp"

#include <algorithm>

#include "engine/scene/entity.hpp"

namespace engine {

void SequenceHandle::Cancel() {
    if (_state) _state->cancelled = true;
}
bool SequenceHandle::Running() const { return _state && !_state->cancelled && !_state->finished; }

SequenceHandle Scheduler::Start(Entity* host, Sequence seq) {
    auto r = std::make_shared<Running>();
    r->host = host;
    r->seq = std::move(seq);
    r->state = std::make_shared<SequenceHandle::Shared>();
    SequenceHandle h;
    h._state = r->state;
    // A sequence made only of calls finishes inside Start, yet stays in the list until the next
    // sweep.
    _running.push_back(r);
    // Like a coroutine, the sequence runs at once up to its first wait.
    Advance(*r, 0, 0, false);
    return h;
}

void Scheduler::Advance(Running& r, float dt, float realDt, bool endOfFrame) {
    while (r.index < r.seq.Steps().size() && !r.state->cancelled) {
        auto& step = r.seq.Steps()[r.index];
        bool done = false;
        if (auto* c = std::get_if<Sequence::Call>(&step)) {
            // Moves on before the call, so the step is not repeated if `fn` throws.
            r.index++;
            if (c->fn) c->fn();
            continue;
        } else if (auto* f = std::get_if<Sequence::Frames>(&step)) {
            done = r.framesWaited >= f->n;
        } else if (auto* s = std::get_if<Sequence::Seconds>(&step)) {
            // Time beyond the target is dropped: a wait of 1 second with ticks of 0.4 ends on the
            // third, at 1.2, and the next wait begins from 0.
            r.waited += dt;
            done = r.waited >= s->s;
        } else if (auto* rs = std::get_if<Sequence::RealSeconds>(&step)) {
            r.waited += realDt;
            done = r.waited >= rs->s;
        } else if (std::get_if<Sequence::EndOfFrame>(&step)) {
            done = endOfFrame;
        } else if (auto* u = std::get_if<Sequence::Until>(&step)) {
            // An empty predicate counts as already true.
            done = !u->pred || u->pred();
        }
        if (!done) return;
        r.index++;
        r.waited = 0;
        r.framesWaited = 0;
        // The time of this frame was spent by the finished wait, not by the next one.
        dt = 0;
        realDt = 0;
        // Cleared so that two end-of-frame waits in a row take two frames.
        endOfFrame = false;
    }
    r.state->finished = true;
}

void Scheduler::Tick(float dt, float realDt) {
    // Callbacks may start sequences or clear the list, so the loop runs over a copy whose shared
    // pointers keep the entries alive. Sequences started here are first ticked next time.
    auto snapshot = _running;
    for (auto& r : snapshot) {
        if (r->state->cancelled || r->state->finished) continue;
        // Deactivating the host ends the sequence for good; reactivating it does not resume it.
        if (r->host && (r->host->IsDestroying() || !r->host->ActiveInHierarchy())) {
            r->state->cancelled = true;
            continue;
        }
        // Frames are counted here and not in Advance, so the run inside Start does not count as
        // one. A wait of 2 frames ends on the second Tick.
        if (r->index < r->seq.Steps().size() && std::holds_alternative<Sequence::Frames>(r->seq.Steps()[r->index]))
            r->framesWaited++;
        Advance(*r, dt, realDt, false);
    }
    std::erase_if(_running, [](auto& r) { return r->state->cancelled || r->state->finished; });
}

void Scheduler::EndOfFrame() {
    auto snapshot = _running;
    for (auto& r : snapshot) {
        if (r->state->cancelled || r->state->finished) continue;
        if (r->index < r->seq.Steps().size() &&
            std::holds_alternative<Sequence::EndOfFrame>(r->seq.Steps()[r->index])) {
            Advance(*r, 0, 0, true);
        }
    }
    std::erase_if(_running, [](auto& r) { return r->state->cancelled || r->state->finished; });
}

void Scheduler::CancelHost(const Entity* host) {
    for (auto& r : _running)
        if (r->host && (r->host == host || r->host->IsChildOf(*host))) r->state->cancelled = true;
}

void Scheduler::Clear() {
    // Flagged before removal so that handles still held elsewhere stop reporting Running.
    for (auto& r : _running) r->state->cancelled = true;
    _running.clear();
}

}  // namespace engine
