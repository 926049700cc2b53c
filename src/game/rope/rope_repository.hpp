// Every live rope of the scene, in the order they were made (the stored design's order).
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "game/rope/rope_controller.hpp"

namespace Rope {

class RopeRepository {
public:
    void Add(std::shared_ptr<RopeController> rope) { _ropes.push_back(std::move(rope)); }
    // Kept alive until the caller's handler ends.
    std::shared_ptr<RopeController> Remove(const RopeController& rope) {
        auto it = std::find_if(_ropes.begin(), _ropes.end(), [&](const auto& r) { return r.get() == &rope; });
        if (it == _ropes.end()) return nullptr;
        auto kept = std::move(*it);
        _ropes.erase(it);
        return kept;
    }
    int Cnt() const { return int(_ropes.size()); }
    const std::vector<std::shared_ptr<RopeController>>& All() const { return _ropes; }
    RopeController* At(int i) const { return i >= 0 && i < Cnt() ? _ropes[size_t(i)].get() : nullptr; }

private:
    std::vector<std::shared_ptr<RopeController>> _ropes;
};

}  // namespace Rope
