// A cargo kind as the designers describe it: its body, the collider the hook slings it by, its health, price,
// look and material.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/health/surface_type.hpp"

namespace Cargo {

// The collider of a cargo kind. Only boxes and polygons give the hook two lifting points, so those are the only
// shapes a cargo may have.
enum class CargoColliderShape { Box, Polygon };

struct CargoTemplate {
    CargoType Type = CargoType::Undefined;
    // Display name; empty means the kind's name.
    std::string Label;
    int InitialPrice = 1;
    // Size factor of this kind: scale and mass are multiplied by it.
    float Size = 1;
    float Mass = 1;  // kg at size 1
    // Maximum health; 0 means no health: its price never falls and it never shatters.
    float Hp = 0;
    Health::SurfaceType Surface = Health::SurfaceType::Undefined;
    // "Cargo", or "CargoGround" for pieces that also serve as ground.
    std::string Layer = "Cargo";
    float Friction = 0.5f;
    // A file in assets/sprites/cargo, drawn at `SpriteSize` world units centred on the object.
    std::string Sprite;
    engine::Vec2 SpriteSize{1, 1};
    CargoColliderShape Shape = CargoColliderShape::Box;
    engine::Vec2 BoxSize{1, 1};
    engine::Vec2 Offset{};
    // Polygon outline in object space (counter-clockwise), for Shape Polygon.
    std::vector<engine::Vec2> Points;
    // How many pieces it breaks into.
    int Fragments = 5;
    bool IsFinalStageCargo = false;
    // (0, 0) means the default approach area of (10, 5).
    engine::Vec2 FinalStageTriggerSize{};
    std::string Note;

    std::string DisplayLabel() const { return Label.empty() ? ToString(Type) : Label; }
    // The name shown to players: this key of "MainLocalizationTable".
    std::string LabelKey() const { return "Cargo" + ToString(Type); }
};

}  // namespace Cargo
