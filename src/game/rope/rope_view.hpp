// A rope as a body: a chain of small round bones joined one to the next by rigid distance links, the first
// hinged to the catch body it hangs from, a hook (or a second hinge) at the other end, and a line drawn
// through the bones every frame in the kind's look.
#pragma once
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/render/gradient.hpp"
#include "engine/scene/component.hpp"
#include "game/rope/rope_settings.hpp"
#include "game/rope/rope_template.hpp"

namespace engine {
class DistanceJoint;
class HingeJoint;
class LineRenderer;
class RigidBody;
}  // namespace engine

namespace Grid {
class GridModel;
}

namespace Rope {

// One bone: its body, and its link to the bone before it (none on the first bone).
class BoneView : public engine::Component {
public:
    BoneView(int index, engine::RigidBody& body) : _index(index), _body(body) {}
    int Index() const { return _index; }
    engine::RigidBody& Body() const { return _body; }
    engine::DistanceJoint* DistJoint() const { return _distJoint; }
    void SetDistJoint(engine::DistanceJoint* joint) { _distJoint = joint; }
    void Die();

private:
    int _index;
    engine::RigidBody& _body;
    engine::DistanceJoint* _distJoint = nullptr;
};

// The hook at a rope's free end: a small heavy body on a hinge below the last bone. In a stage the hook
// maker (IRopeHookFactory) dresses it further so it catches cargo.
class RopeHookView : public engine::Component {
public:
    static constexpr float kMass = 2;
    static constexpr float kHangBelow = 0.2f;  // from the hinge at the last bone to the hook's centre
    explicit RopeHookView(engine::RigidBody& body) : _body(body) {}
    engine::RigidBody& Body() const { return _body; }

private:
    engine::RigidBody& _body;
};

class RopeView : public engine::Component {
public:
    static constexpr int kSortingOrder = 60;  // over the parts the rope passes
    static constexpr const char* kSpritesDir = "sprites/ropes/";

    // `grid` turns cell paths into world points; it may be null when the settings give a Path or a drop.
    RopeView(const RopeTemplate& origin, RopeSettings settings, const Grid::GridModel* grid);

    ::Rope::RopeType RopeType() const { return _origin.RopeType; }
    float Strength() const { return _origin.Strength; }
    float InitPrice() const { return _origin.InitPrice; }
    const RopeTemplate& Origin() const { return _origin; }
    const RopeSettings& Settings() const { return _settings; }
    float SegmentLength() const { return _segmentLength; }
    const std::vector<BoneView*>& Bones() const { return _bones; }
    RopeHookView* Hook() const { return _hook; }
    engine::LineRenderer* Lr() const { return _line; }
    // The world points the bones were laid along.
    const std::vector<engine::Vec3>& PathPoints() const { return _path; }

    // Lays the bones out (clearing any first) and attaches the ends; raises OnGenerated when bones were made.
    void Generate();
    // Destroys the bones and the hook; raises OnCleared when there were bones.
    void Clear();

    // (sum of link lengths − their rest lengths) / rest lengths: how far the rope has stretched, 0.03 = 3 %.
    float Stretch() const;
    // Puts the line's points on the bones (every frame after the physics).
    void RefreshLine();
    // Tints the line along its length (0 at the start, 1 at the free end) over the kind's own colours: the
    // strain colour of a loaded rope.
    void SetColorGradient(const engine::Gradient& tint);
    const engine::Gradient& ColorTint() const { return _tint; }

    engine::Signal<> OnGenerated;
    engine::Signal<> OnCleared;

protected:
    void OnAwake() override;
    void LateTick(float dt) override;
    void OnDestroy() override;

private:
    std::vector<engine::Vec3> BuildPath() const;
    void Finish();
    void ApplyLook(float length);

    void ApplyColors();

    RopeTemplate _origin;
    RopeSettings _settings;
    const Grid::GridModel* _grid;
    engine::LineRenderer* _line = nullptr;
    std::vector<engine::Vec3> _path;
    std::vector<BoneView*> _bones;
    RopeHookView* _hook = nullptr;
    float _segmentLength = 0;
    bool _finalized = false;
    engine::Gradient _lookColors;
    engine::Gradient _tint;
};

}  // namespace Rope
