// One ground of the stage: a tile layer drawn with its tileset and collided on the "Ground" physics layer.
// A ground can be made passable for the crane (and what it carries) while it stays solid for everything else,
// and it blinks while a ground switch points at it.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/stage/stage_layout.hpp"

namespace engine {
class Collider;
class Entity;
class TileLayer;
}  // namespace engine

namespace Crane {
class CraneController;
}

namespace Ground {

class CraneLink;

using GroundType = Stage::GroundType;

class GroundView : public engine::Component {
public:
    // Without a link the ground never meets a crane (tools, tests of the tiles alone).
    GroundView(GroundType type, engine::TileLayer& tilemap, CraneLink* crane = nullptr)
        : _groundType(type), _tilemap(tilemap), _link(crane) {}

    GroundType Type() const { return _groundType; }
    engine::TileLayer& Tilemap() const { return _tilemap; }
    // Sand and dust throw sprays from the wheels rolling on them.
    static bool Sprays(GroundType type) { return type == GroundType::Sand || type == GroundType::Dust; }

    // Passable for the crane (and what it carries) while solid for everything else.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    engine::Signal<bool> OnSetIsTrigger;

    // Selected: the layer's colour goes to the blink colour and back, endlessly; as an error, red and back once.
    void SetSelected(bool isSelected, bool isError = false);
    bool IsBlinking() const { return _blinking; }

    // The colliders of this ground (the merged tiles and the shaped ones).
    std::vector<engine::Collider*> Colliders() const;
    bool Owns(const engine::Collider& c) const;

    // A passable ground is drawn see-through, so the player sees which way the switch is set.
    static constexpr float kPassableAlpha = 0.55f;

protected:
    void OnStart() override;
    void LateTick(float dt) override;
    void OnDestroy() override;

private:
    void Watch(Crane::CraneController& crane);
    void ApplyToCrane();
    void ApplyToChild(engine::Entity& child, bool added);
    engine::Color BaseColor() const;

    GroundType _groundType;
    engine::TileLayer& _tilemap;
    CraneLink* _link;
    Crane::CraneController* _crane = nullptr;
    bool _isTrigger = false;
    bool _reapply = false;
    bool _blinking = false, _blinkOnce = false;
    engine::Color _blinkColor;
    float _blinkTime = 0;
    engine::Subscription _onCrane, _onChildrenAdded, _onChildrenUpdate;
};

}  // namespace Ground
