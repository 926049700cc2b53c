// Where the player's crane starts in the loaded stage. The stage layout provides it; the crane assembly reads it
// (and raises the crane by half its height from there).
#pragma once
#include "engine/core/math.hpp"

namespace Stage {

class IStageStart {
public:
    virtual ~IStageStart() = default;
    // World units; a checkpoint may have moved it before the crane is built.
    virtual engine::Vec2 PlayerStart() const = 0;
};

}  // namespace Stage
