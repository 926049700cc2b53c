// The one thing dragging needs of the garage camera: where a screen point lies in the world.
#pragma once
#include "engine/core/math.hpp"

namespace Dad {

class IScreenToWorldModel {
public:
    virtual ~IScreenToWorldModel() = default;
    // `screen` in pixels, z 0.
    virtual engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const = 0;
};

}  // namespace Dad
