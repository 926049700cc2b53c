// What the catalogue says about one rope kind: its strength, its bones, its price and how it looks.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/curve.hpp"
#include "game/rope/rope_type.hpp"

namespace Rope {

// How the line through the bones is drawn.
enum class RopePattern {
    Plain,    // one colour along the rope
    Twisted,  // strands: the accent colour crosses the rope every `PatternLength`
    Links,    // chain links: alternating link and gap colours every `PatternLength`
};

struct RopeLook {
    float Width = 0.12f;                                    // width multiplier, world units
    engine::Curve WidthCurve = engine::Curve::Constant(1);  // along the rope, 0 at the engine to 1 at the hook
    engine::Color Color{0.85f, 0.8f, 0.7f, 1};
    engine::Color Accent{0.6f, 0.55f, 0.45f, 1};
    RopePattern Pattern = RopePattern::Plain;
    float PatternLength = 0.25f;  // world units of one stripe or link
};

struct RopeTemplate {
    ::Rope::RopeType RopeType = ::Rope::RopeType::Undefined;
    // Breaking load: the sum of the eight segment loads (N) may not exceed it.
    float Strength = 800;
    float BoneRadius = 0.1f;
    float BoneMass = 1;
    // Wanted bone spacing; 0 keeps the game's default.
    float SegmentLen = 0;
    // Price per unit of rope length (one cell is one unit).
    float InitPrice = 1;
    // Cargo plus hook (kg) the kind is sold to carry; the strength is chosen from it.
    float RatedLoad = 0;
    std::string Icon;  // file in assets/sprites/ropes
    std::string Label;
    RopeLook Look;
    std::string Note;
};

}  // namespace Rope
