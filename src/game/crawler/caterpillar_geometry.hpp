// Where a caterpillar track is laid: an oriented rectangle around a crawler's wheels.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "game/core/arbitrary_rect.hpp"

namespace Crawler {

struct TrackWheels {
    engine::Vec2 Left, Right;          // world centres of the two outermost wheels
    std::vector<engine::Vec2> Middle;  // every wheel between them
    float Radius = 0;                  // of the wheels
    float CellThickness = 0;           // of a track cell, across the track
    // The direction of travel used when the outer wheels coincide (a one-wheel crawler): the crawler's own x
    // axis, so its track still loops around the one wheel.
    engine::Vec2 FallbackDir{1, 0};
};

// Share of the wheel radius the rectangle is drawn in from the wheels' rims.
inline constexpr float kScalePerimeterFactor = 0.75f;

// The rectangle the cells are laid along: from a little inside the left wheel's rim to beyond the right one's,
// from just inside the wheels' bottom to above their tops, widened to take in middle wheels that stand off
// the line through the outer ones. The walk around it starts at its lower left corner, counter-clockwise.
Core::ArbitraryRect GetWheelsRect(const TrackWheels& wheels);

}  // namespace Crawler
