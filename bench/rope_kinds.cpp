// One fixed step (0.02 s) of eight 12-unit ropes of one kind, each on its own drum with its hook, built as the
// game builds ropes (RopeView through the physics layer) and, side by side, as bare Box2D with the same bodies
// and joints. Both run the same steps of the same swing, interleaved (see support/side_by_side.hpp); the ratio is
// printed per kind. Sleeping is off so every step does the same work.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/scene_type.hpp"
#include "game/config/config_model.hpp"
#include "game/rope/rope_generation.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "support/side_by_side.hpp"

namespace {

constexpr int kRopes = 8;
constexpr float kLength = 12;
constexpr float kDrumRadius = 0.35f;
constexpr float kStep = 0.02f;
// Sub-steps within one fixed step, used by both worlds: 0.02 s / 4 = 0.005 s of simulated time
// each. Changing it for one side only would make the ratio compare different work.
constexpr int kSubSteps = 4;

// Loaded on the first call and kept until the program ends, so references into it stay valid for
// every world. That first call comes from a world's constructor, which the harness does not time.
const Rope::RopesStaticRepository& Catalogue() {
    static auto result = Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    return *result.Catalogue;
}

// Each rope leaves its drum at 45 degrees so the ropes swing and keep the solver busy.
std::vector<engine::Vec3> PathOf(int rope) {
    // The path starts on the drum's left rim. For rope 1 that is x = 3 - 0.35 = 2.65, and the far
    // end lies 12 * 0.7071 = 8.49 to the right and as much below, at (11.14, 11.51).
    const float x = 3.f * float(rope) - kDrumRadius;
    return {{x, 20, 0}, {x + kLength * 0.70710678f, 20 - kLength * 0.70710678f, 0}};
}

class OurRopes : public bench::ISteppedWorld {
public:
    explicit OurRopes(Rope::RopeType type) : _scene("bench"), _world(engine::PhysicsWorld::Of(_scene)) {
        _world.SetAllowSleeping(false);
        _world.SetSubSteps(kSubSteps);
        const Rope::RopeTemplate& kind = *Catalogue().Get(type);
        for (int r = 0; r < kRopes; ++r) {
            engine::Entity& drum = _scene.CreateEntity("Drum");
            drum.GetTransform().SetPosition({3.f * float(r), 20, 0});
            auto& body = drum.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
            drum.AddComponent<engine::CircleCollider>(kDrumRadius);
            Rope::RopeSettings s;
            s.RopeType = type;
            s.SceneType = App::SceneType::Construction;  // stage ropes: no garage damping, as in the bare world
            s.AttachTo = &body;
            s.Path = PathOf(r);
            engine::Entity& e = _scene.CreateEntity("Rope");
            e.AddComponent<Rope::RopeView>(kind, s, nullptr).Generate();
        }
    }
    void Step() override { _world.Step(kStep); }
    int BodyCount() const override { return _world.BodyCount(); }
    const b2World* B2() const override { return _world.B2World(); }

private:
    // Must stay declared before _world: members are initialised in declaration order, and _world
    // is obtained from this scene.
    engine::Scene _scene;
    engine::PhysicsWorld& _world;
};

// Repeats by hand what OurRopes gets from the layer: per rope a drum, a chain of bones and a hook,
// created in that order. Any change to masses, damping, friction or joints on one side has to be
// mirrored on the other, or the "apart" figure grows.
class BareRopes : public bench::ISteppedWorld {
public:
    explicit BareRopes(Rope::RopeType type) : _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
        const Rope::RopeTemplate& kind = *Catalogue().Get(type);
        _world->SetAllowSleeping(false);
        b2CircleShape bone;
        bone.m_radius = kind.BoneRadius;
        b2FixtureDef boneFixture;
        boneFixture.shape = &bone;
        // Box2D derives mass from density times area, so dividing by the circle's area gives each
        // bone exactly BoneMass.
        boneFixture.density = kind.BoneMass / (b2_pi * kind.BoneRadius * kind.BoneRadius);
        boneFixture.friction = 0.4f;
        b2CircleShape drumShape;
        drumShape.m_radius = kDrumRadius;
        b2PolygonShape hookShape;
        hookShape.SetAsBox(0.15f, 0.15f);
        b2FixtureDef hookFixture;
        hookFixture.shape = &hookShape;
        // SetAsBox takes half extents, so the hook is 0.3 by 0.3 with an area of 0.09; this
        // density makes it weigh kMass.
        hookFixture.density = Rope::RopeHookView::kMass / 0.09f;
        hookFixture.friction = 0.4f;
        const float wanted = kind.SegmentLen > 0 ? kind.SegmentLen : Config::ConfigModel::Rope::DefSegmentLen;
        for (int r = 0; r < kRopes; ++r) {
            b2BodyDef drumDef;
            drumDef.type = b2_kinematicBody;
            drumDef.position = {3.f * float(r), 20};
            b2Body* drum = _world->CreateBody(&drumDef);
            // The density of 1 adds no mass, as a kinematic body does not respond to forces.
            // CreateFixture clones the shape, so one shape serves all the drums.
            drum->CreateFixture(&drumShape, 1);
            b2Body* prev = nullptr;
            for (const engine::Vec3& p : Rope::PlanBones(PathOf(r), wanted).Positions) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = {p.x, p.y};
                def.angularDamping = 1;
                b2Body* b = _world->CreateBody(&def);
                b->CreateFixture(&boneFixture);
                // The first bone is pinned by its centre to the drum's left rim, the point where
                // PathOf starts; later bones link to the one before.
                if (!prev) {
                    b2RevoluteJointDef j;
                    j.bodyA = b;
                    j.bodyB = drum;
                    j.localAnchorA = {0, 0};
                    j.localAnchorB = {-kDrumRadius, 0};
                    _world->CreateJoint(&j);
                } else {
                    b2DistanceJointDef j;
                    j.bodyA = b;
                    j.bodyB = prev;
                    // Equal limits make the joint a rigid rod between the two centres. With the
                    // default limits and no stiffness it would not hold the bones together. Taking
                    // the length from the actual spacing means the joint starts without error.
                    j.length = j.minLength = j.maxLength = (b->GetPosition() - prev->GetPosition()).Length();
                    _world->CreateJoint(&j);
                }
                prev = b;
            }
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // prev is now the last bone. The hook starts kHangBelow under it and the joint's
            // anchor uses the same offset, so the two anchors coincide from the start and nothing
            // jerks on the first step.
            def.position = prev->GetPosition() - b2Vec2(0, Rope::RopeHookView::kHangBelow);
            def.angularDamping = 1;
            b2Body* hook = _world->CreateBody(&def);
            hook->CreateFixture(&hookFixture);
            b2RevoluteJointDef j;
            j.bodyA = hook;
            j.bodyB = prev;
            j.localAnchorA = {0, Rope::RopeHookView::kHangBelow};
            j.localAnchorB = {0, 0};
            _world->CreateJoint(&j);
        }
    }
    void Step() override {
        // 8 velocity and 3 position iterations per sub-step; both counts weigh directly on the
        // bare side's cost.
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
    // The factories run later, inside SideBySideMain, so they capture type by value. 200 steps of
    // 0.02 s cover 4 s of swing per side in each of the 7 rounds, unless the command line
    // overrides them.
    for (Rope::RopeType type : Rope::kAllRopeTypes)
        bench::RegisterSideBySide(
            ToString(type), [type] { return std::make_unique<OurRopes>(type); },
            [type] { return std::make_unique<BareRopes>(type); }, {200, 7});
    return bench::SideBySideMain(argc, argv);
}
