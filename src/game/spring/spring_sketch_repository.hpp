// Every garage spring, in the order they were made (the stored design's order).
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "game/spring/spring_sketch_controller.hpp"

namespace Spring {

class SpringSketchRepository {
public:
    void Add(std::shared_ptr<SpringSketchController> spring) { _springs.push_back(std::move(spring)); }
    // Kept alive until the caller's handler ends.
    std::shared_ptr<SpringSketchController> Remove(const SpringSketchController& spring) {
        auto it = std::find_if(_springs.begin(), _springs.end(), [&](const auto& s) { return s.get() == &spring; });
        if (it == _springs.end()) return nullptr;
        auto kept = std::move(*it);
        _springs.erase(it);
        return kept;
    }
    int Cnt() const { return int(_springs.size()); }
    const std::vector<std::shared_ptr<SpringSketchController>>& All() const { return _springs; }
    SpringSketchController* At(int i) const { return i >= 0 && i < Cnt() ? _springs[size_t(i)].get() : nullptr; }

private:
    std::vector<std::shared_ptr<SpringSketchController>> _springs;
};

}  // namespace Spring
