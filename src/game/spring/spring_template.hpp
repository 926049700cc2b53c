// What the catalogue says about one spring kind: how strong and stiff it is, what a metre of it costs and how it
// looks.
#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "game/spring/spring_type.hpp"

namespace Spring {

// The line between the two loops: a coil drawn as alternating wire and gap colours, one turn every
// `CoilLength`.
struct SpringLook {
    float Width = 0.16f;  // width multiplier, world units; also the loops' size
    engine::Color Color{0.8f, 0.82f, 0.85f, 1};
    engine::Color Accent{0.45f, 0.47f, 0.5f, 1};
    float CoilLength = 0.12f;
};

struct SpringTemplate {
    ::Spring::SpringType SpringType = ::Spring::SpringType::Undefined;
    // Breaking load: the spring breaks when the joint's reaction (N) reaches it.
    float Strength = 200;
    float DampingRatio = 0.7f;
    // Hz, relative to the two bodies' masses.
    float Frequency = 40;
    // Price per unit of spring length (one cell is one unit).
    float InitPrice = 1;
    std::string Icon;  // file in assets/sprites/springs: the button shows the coil
    std::string Label;
    SpringLook Look;
    std::string Note;
};

}  // namespace Spring
