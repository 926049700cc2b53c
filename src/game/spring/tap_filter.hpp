// Tells a completed tap from the end of a drag: a release counts only near where a pointer last went down.
// Fed with every frame's input by its owner (and once more at the release, for presses of that same frame).
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/input/input.hpp"

namespace Spring {

class TapFilter {
public:
    // Screen pixels a finger may wander between press and release.
    static constexpr float kSlop = 24.f;

    void NoteDowns() {
        for (const engine::InputEvent& e : engine::Input::Current().Events()) {
            if (e.Type != engine::InputEvent::Kind::Down) continue;
            auto it = std::find_if(_downs.begin(), _downs.end(), [&](const auto& d) { return d.first == e.Id; });
            if (it == _downs.end())
                _downs.emplace_back(e.Id, e.Position);
            else
                it->second = e.Position;
        }
    }
    bool IsTap(engine::Vec2 release) {
        NoteDowns();
        return std::any_of(_downs.begin(), _downs.end(),
                           [&](const auto& d) { return (d.second - release).Magnitude() <= kSlop; });
    }

private:
    std::vector<std::pair<int, engine::Vec2>> _downs;
};

}  // namespace Spring
