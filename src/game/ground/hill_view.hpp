// A hill: a ground the crane can drive into. Its trigger area follows the crane: while the crane is inside and the
// hill's ground is solid (the crane is on the hill), the hill is drawn behind the crane; otherwise in front of it,
// so a crane driving through a passable hill goes behind it. Cargo lying in the hill belongs to it.
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/scene/component.hpp"

namespace Ground {

class GroundView;

class HillView : public engine::Component, public engine::IPhysicsReceiver {
public:
    // Drawn in front of the crane: over its parts, its ropes and its sparks.
    static constexpr int kFrontOrder = 300;

    explicit HillView(GroundView& ground) : _groundView(ground) {}

    GroundView& Ground() const { return _groundView; }
    bool IsCraneInside() const { return _isCraneInside; }
    // The sorting group: on, the hill's ground is drawn in front of the crane.
    bool IsInFront() const { return _inFront; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void SetInFront(bool inFront);
    bool IsOnLayer(const engine::Collider& c, const std::string& layer) const;
    bool IsCargo(const engine::Collider& c) const;

    GroundView& _groundView;
    int _ownOrder = 0;
    int _craneOverlaps = 0;
    bool _isCraneInside = false;
    bool _inFront = false;
    engine::Subscription _onSetIsTrigger;
};

}  // namespace Ground
