#include "engine/tween/sequence_tween.hpp"

#include "engine/core/log.hpp"
#include "engine/tween/tweens.hpp"

namespace engine {

bool SequenceTween::Append(std::shared_ptr<TweenNode> item) {
    if (!item || item->IsDone() || item->Parent()) return false;
    if (item->Owner() && item->Owner() != _owner) return false;
    for (const TweenNode* n = this; n; n = n->Parent())
        if (n == item.get()) return false;
    if (Tweens* owner = item->Owner()) owner->Detach(item.get());
    item->SetParent(this);
    item->SetOwner(_owner);
    _items.push_back(std::move(item));
    return true;
}

void SequenceTween::SetLoops(int count, LoopType type) {
    if (type == LoopType::Yoyo) Log::Warning("Tween sequences cannot play there and back; looping them from the start");
    TweenNode::SetLoops(count, LoopType::Restart);
}

float SequenceTween::LoopDuration() const {
    float sum = 0;
    for (const auto& item : _items)
        if (!item->IsKilled()) sum += item->TotalDuration();
    return sum;
}

void SequenceTween::RewindItems() {
    _cursor = 0;
    for (const auto& item : _items) item->Rewind();
}

void SequenceTween::Rewind() {
    TweenNode::Rewind();
    RewindItems();
}

int SequenceTween::KillTarget(const void* target, bool complete) {
    if (!target || IsDone()) return 0;
    if (_target == target) return TweenNode::KillTarget(target, complete);
    // The held steps write to their own targets: when that object dies they must stop even though the sequence
    // goes on.
    int n = 0;
    for (size_t i = 0; i < _items.size() && !IsDone(); ++i) {
        auto item = _items[i];
        n += item->KillTarget(target, complete);
    }
    return n;
}

bool SequenceTween::HasTarget(const void* target) const {
    if (TweenNode::HasTarget(target)) return true;
    if (!target || IsDone()) return false;
    for (const auto& item : _items)
        if (item->HasTarget(target)) return true;
    return false;
}

std::optional<float> SequenceTween::Play(float dt) {
    float remaining = dt;
    for (;;) {
        while (_cursor < _items.size()) {
            auto item = _items[_cursor];  // keeps the step alive while its callbacks run
            std::optional<float> left = item->Advance(remaining);
            if (IsDone()) return 0.f;              // a callback completed or killed this sequence
            if (!IsActive()) return std::nullopt;  // ... or a sequence holding it
            if (!left) {
                if (!item->IsDone()) {
                    RaiseStep();
                    return std::nullopt;
                }
                left = 0.f;  // it completed itself from a callback
            }
            remaining = *left;
            ++_cursor;
        }
        ++_loopsDone;
        if (_loops > 0 && _loopsDone >= _loops) {
            Finish();
            return remaining;
        }
        RewindItems();
        if (!(LoopDuration() > 0.f)) {
            // A pass that takes no time (only callbacks) runs once per tick rather than forever.
            RaiseStep();
            return std::nullopt;
        }
    }
}

void SequenceTween::CompleteRest() {
    for (size_t i = _cursor; i < _items.size(); ++i) {
        auto item = _items[i];
        item->Complete();
        if (IsDone() || !IsActive()) return;
        _cursor = i + 1;
    }
    Finish();
}

}  // namespace engine
