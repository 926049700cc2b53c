// One ground of the stage: a tile layer drawn with its tileset and collided on the "Ground" physics layer.
// Passable grounds (the ground switch) and the wheel sprays of sand and dust build on it.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/stage/stage_layout.hpp"

namespace engine {
class TileLayer;
}

namespace Stage {

class GroundView : public engine::Component {
public:
    GroundView(GroundType type, engine::TileLayer& tilemap) : _groundType(type), _tilemap(tilemap) {}

    GroundType Type() const { return _groundType; }
    engine::TileLayer& Tilemap() const { return _tilemap; }

    // Passable for the crane (and what it carries) while solid for everything else.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    engine::Signal<bool> OnSetIsTrigger;

private:
    GroundType _groundType;
    engine::TileLayer& _tilemap;
    bool _isTrigger = false;
};

}  // namespace Stage
