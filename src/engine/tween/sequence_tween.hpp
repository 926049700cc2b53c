// A tween that plays other tweens, intervals and callbacks one after the other.
#pragma once
#include <memory>
#include <vector>

#include "engine/tween/tween_node.hpp"

namespace engine {

class SequenceTween final : public TweenNode {
public:
    // Takes `item` over; it then plays on the sequence's clock. Fails for finished nodes, nodes already held by a
    // sequence, and this sequence or any sequence holding it.
    bool Append(std::shared_ptr<TweenNode> item);

    // Sequences only restart: playing steps backwards would need start values they capture lazily.
    void SetLoops(int count, LoopType type) override;
    float LoopDuration() const override;
    void Rewind() override;
    int KillTarget(const void* target, bool complete) override;
    bool HasTarget(const void* target) const override;

protected:
    std::optional<float> Play(float dt) override;
    void CompleteRest() override;

private:
    void RewindItems();

    std::vector<std::shared_ptr<TweenNode>> _items;
    size_t _cursor = 0;  // the step now playing
};

}  // namespace engine
