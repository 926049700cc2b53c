// One fixed step (0.02 s in 4 sub-steps, 8/3 iterations) of 20 ropes x 40 bones, built through the engine's
// physics layer and, for comparison, directly in Box2D. Both run the same steps of the same swing, interleaved
// (see support/side_by_side.hpp), and the layer's overhead is printed as a ratio. Sleeping is off in both worlds
// so that every step does the same work however long the run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/distance_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "support/side_by_side.hpp"

namespace {

// Each rope is an anchor, 40 bones and an end weight, so the bare world comes to 20 x 42 = 840
// bodies and 20 x 41 = 820 joints.
constexpr int kRopes = 20;
constexpr int kBones = 40;
constexpr float kRadius = 0.1f;
constexpr float kSpacing = 0.25f;
constexpr float kBoneMass = 1;
constexpr float kEndMass = 2;
constexpr float kEndSize = 0.2f;
constexpr float kFriction = 0.4f;  // the engine's default
constexpr float kStep = 0.02f;
constexpr int kSubSteps = 4;

// Ropes hang from anchors 2 m apart and start laid out at 45 degrees, so they swing (and some touch).
b2Vec2 BonePosition(int rope, int bone) {
    // The distance along the rope, projected on one axis: bone 0 lies 0.25 x 0.707 = 0.18 m right
    // of and below its anchor, bone 39 lies 7.07 m away on both axes. Both worlds take their bone
    // positions from here, so they start from the same pose.
    float d = kSpacing * float(bone + 1) * 0.70710678f;
    return {2.f * float(rope) + d, 20.f - d};
}

// The ropes as the engine builds them. Anchor, bones and end are all direct children of the rope's
// object, so no bone's pose hangs on another bone, and only the joints tie them together.
class EngineRopes : public bench::ISteppedWorld {
public:
    EngineRopes() : _scene("bench"), _world(engine::PhysicsWorld::Of(_scene)) {
        _world.SetAllowSleeping(false);
        _world.SetSubSteps(kSubSteps);
        engine::Scene& scene = _scene;
        for (int r = 0; r < kRopes; ++r) {
            engine::Entity& rope = scene.CreateEntity("Rope");
            engine::Entity& anchor = rope.CreateChild("Anchor");
            anchor.GetTransform().SetPosition({2.f * float(r), 20, 0});
            // The body the next joint connects to: first the anchor, then each bone in turn, and
            // after the inner loop the last bone, which carries the end weight.
            engine::RigidBody* prev = &anchor.AddComponent<engine::RigidBody>(engine::BodyType::Static);
            for (int b = 0; b < kBones; ++b) {
                engine::Entity& bone = rope.CreateChild("Bone");
                b2Vec2 p = BonePosition(r, b);
                bone.GetTransform().SetPosition({p.x, p.y, 0});
                auto& body = bone.AddComponent<engine::RigidBody>();
                body.SetMass(kBoneMass);
                bone.AddComponent<engine::CircleCollider>(kRadius);
                if (b == 0) {
                    engine::HingeJoint::Settings s;
                    s.ConnectedBody = prev;
                    s.AutoConfigureConnectedAnchor = true;
                    // The hinge sits at the anchor, not at the bone's centre: bone 0 is 0.18 m
                    // right of and below it, so the offset back is 0.18 m left and up.
                    s.Anchor = {-kSpacing * 0.70710678f, kSpacing * 0.70710678f};
                    bone.AddComponent<engine::HingeJoint>(s);
                } else {
                    engine::DistanceJoint::Settings s;
                    s.ConnectedBody = prev;
                    bone.AddComponent<engine::DistanceJoint>(s);
                }
                prev = &body;
            }
            engine::Entity& end = rope.CreateChild("End");
            // The weight starts exactly on the last bone's centre, so the hinge pins the two
            // together there.
            end.GetTransform().SetPosition(prev->GetTransform().Position());
            auto& endBody = end.AddComponent<engine::RigidBody>();
            endBody.SetMass(kEndMass);
            end.AddComponent<engine::BoxCollider>(engine::Vec2{kEndSize, kEndSize});
            engine::HingeJoint::Settings s;
            s.ConnectedBody = prev;
            end.AddComponent<engine::HingeJoint>(s);
        }
    }
    void Step() override { _world.Step(kStep); }
    int BodyCount() const override { return _world.BodyCount(); }
    const b2World* B2() const override { return _world.B2World(); }

private:
    // Must stay declared before _world: members are initialised in this order, and the world is
    // obtained from the scene.
    engine::Scene _scene;
    engine::PhysicsWorld& _world;
};

// The same ropes written straight in Box2D. What the engine supplies by itself is spelled out here
// (gravity, friction, damping, density), so a change to one class has to be mirrored in the other,
// or the ratio compares two different worlds.
class RawBox2DRopes : public bench::ISteppedWorld {
public:
    RawBox2DRopes() : _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
        b2World* world = _world.get();
        world->SetAllowSleeping(false);
        // CreateFixture clones the shape, so these locals need to live only as long as the
        // constructor, and one definition serves every bone.
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef boneFixture;
        boneFixture.shape = &circle;
        // Box2D derives mass from density times area, so the density is worked back from the
        // wanted mass: 1 / (3.14 x 0.01) = 31.8 for a bone, and 2 / 0.04 = 50 for the end box.
        boneFixture.density = kBoneMass / (b2_pi * kRadius * kRadius);
        boneFixture.friction = kFriction;
        b2PolygonShape box;
        box.SetAsBox(kEndSize * 0.5f, kEndSize * 0.5f);
        b2FixtureDef endFixture;
        endFixture.shape = &box;
        endFixture.density = kEndMass / (kEndSize * kEndSize);
        endFixture.friction = kFriction;
        for (int r = 0; r < kRopes; ++r) {
            // A body definition is static unless told otherwise, which is what holds the anchor in
            // place.
            b2BodyDef anchorDef;
            anchorDef.position = {2.f * float(r), 20};
            b2Body* prev = world->CreateBody(&anchorDef);
            for (int b = 0; b < kBones; ++b) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = BonePosition(r, b);
                def.angularDamping = 0.05f;  // the engine's default
                b2Body* bone = world->CreateBody(&def);
                bone->CreateFixture(&boneFixture);
                if (b == 0) {
                    b2RevoluteJointDef j;
                    // Initialize turns the world point into local anchors using the current poses,
                    // so both bodies must already stand at their start positions.
                    j.Initialize(bone, prev, prev->GetPosition());
                    world->CreateJoint(&j);
                } else {
                    b2DistanceJointDef j;
                    j.bodyA = bone;
                    j.bodyB = prev;
                    // Equal minimum and maximum make the joint a rigid rod of the starting
                    // distance, 0.25 m. Left at their defaults, the limits would let the bones
                    // drift apart. The local anchors stay at zero, so the rod runs from centre to
                    // centre.
                    j.length = j.minLength = j.maxLength = (bone->GetPosition() - prev->GetPosition()).Length();
                    world->CreateJoint(&j);
                }
                prev = bone;
            }
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // Box and bone overlap completely here. They do not push each other apart, because
            // bodies linked by a joint do not collide unless collideConnected is set.
            def.position = prev->GetPosition();
            def.angularDamping = 0.05f;
            b2Body* end = world->CreateBody(&def);
            end->CreateFixture(&endFixture);
            b2RevoluteJointDef j;
            j.Initialize(end, prev, prev->GetPosition());
            world->CreateJoint(&j);
        }
    }
    void Step() override {
        // Four steps of 0.005 s make up one 0.02 s step. The 8 velocity and 3 position iterations
        // are fixed numbers here and have to equal those the engine's world runs with.
        for (int i = 0; i < kSubSteps; ++i) _world->Step(kStep / float(kSubSteps), 8, 3);
    }
    int BodyCount() const override { return _world->GetBodyCount(); }
    const b2World* B2() const override { return _world.get(); }

private:
    std::unique_ptr<b2World> _world;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    // Registers functions that build a world, not finished worlds, so each call yields a new one
    // in the start pose.
    bench::RegisterSideBySide(
        "Ropes20x40", [] { return std::make_unique<EngineRopes>(); }, [] { return std::make_unique<RawBox2DRopes>(); },
        {100, 7});
    return bench::SideBySideMain(argc, argv);
}
