// What the catalogue says about one wheel kind: its size, weight, grip and picture.
#pragma once
#include <string>

#include "game/crawler/wheel_type.hpp"

namespace Crawler {

struct WheelTemplate {
    ::Crawler::WheelType WheelType = ::Crawler::WheelType::Undefined;
    float Radius = 0.4f;  // world units (one cell is one unit)
    float Mass = 1;       // kg
    // Of the wheel's rim on the ground or on a track; Box2D takes the geometric mean with the other surface.
    float Friction = 0.8f;
    // Spin damping, so a wheel lifted off the ground stops turning after a while.
    float AngularDamping = 0.2f;
    std::string Sprite;  // file in assets/sprites/wheels, drawn over the wheel's diameter
    std::string Note;
};

}  // namespace Crawler
