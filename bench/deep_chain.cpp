// The layer's own cost per body and per level of the object tree, side by side with bare Box2D.
//
// Chains: 20 pendulum chains of 5 hinged links, falling from level and swinging, sleeping off. "Flat" puts every
// link at the scene root; "Deep" puts each link under the one before it, as crane parts sit under the parts they
// hang on, so every pose read and write goes through a parent chain up to 5 levels long.
// Resting: 100 boxes lying on the ground, sleeping on, in the same two trees, settled (asleep) before the timing
// starts: Box2D does next to nothing for sleeping bodies, so what is left is what the layer spends on bodies that
// did not move.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "support/side_by_side.hpp"

namespace {

constexpr int kChains = 20;
constexpr int kLinks = 5;
constexpr float kLinkLength = 1;
constexpr float kLinkHeight = 0.2f;
constexpr float kLinkMass = 1;
constexpr float kChainSpacing = 6;
constexpr int kBoxes = 100;
constexpr float kBox = 0.8f;
constexpr float kBoxMass = 1;
constexpr int kSettleSteps = 60;   // the boxes fall asleep after about 40
constexpr float kFriction = 0.4f;  // the engine's default
constexpr float kStep = 0.02f;
constexpr int kSubSteps = 4;

enum class Tree { Flat, Deep };

b2Vec2 AnchorOf(int chain) { return {kChainSpacing * float(chain), 20}; }
b2Vec2 LinkCenter(int chain, int link) { return AnchorOf(chain) + b2Vec2(kLinkLength * (float(link) + 0.5f), 0); }
b2Vec2 BoxCenter(int box) { return {float(box) * (kBox + 0.2f), kBox * 0.5f}; }

class OurWorld : public bench::ISteppedWorld {
public:
    OurWorld() : _scene("bench"), _world(engine::PhysicsWorld::Of(_scene)) { _world.SetSubSteps(kSubSteps); }
    void Step() override { _world.Step(kStep); }
    int BodyCount() const override { return _world.BodyCount(); }
    const b2World* B2() const override { return _world.B2World(); }

protected:
    // The parent of the next object: the previous one in a deep tree, the root in a flat one.
    engine::Entity& Make(Tree tree, engine::Entity* previous, const char* name) {
        return tree == Tree::Deep && previous ? previous->CreateChild(name) : _scene.CreateEntity(name);
    }
    engine::Scene _scene;
    engine::PhysicsWorld& _world;
};

class OurChains : public OurWorld {
public:
    explicit OurChains(Tree tree) {
        _world.SetAllowSleeping(false);
        for (int c = 0; c < kChains; ++c) {
            engine::Entity& anchor = _scene.CreateEntity("Anchor");
            anchor.GetTransform().SetPosition({AnchorOf(c).x, AnchorOf(c).y, 0});
            engine::RigidBody* prev = &anchor.AddComponent<engine::RigidBody>(engine::BodyType::Static);
            engine::Entity* prevObject = nullptr;
            for (int l = 0; l < kLinks; ++l) {
                engine::Entity& link = Make(tree, prevObject, "Link");
                link.GetTransform().SetPosition({LinkCenter(c, l).x, LinkCenter(c, l).y, 0});
                auto& body = link.AddComponent<engine::RigidBody>();
                body.SetMass(kLinkMass);
                link.AddComponent<engine::BoxCollider>(engine::Vec2{kLinkLength, kLinkHeight});
                engine::HingeJoint::Settings s;
                s.ConnectedBody = prev;
                s.Anchor = {-kLinkLength * 0.5f, 0};
                s.AutoConfigureConnectedAnchor = true;
                link.AddComponent<engine::HingeJoint>(s);
                prev = &body;
                prevObject = &link;
            }
        }
    }
};

class BareChains : public bench::ISteppedWorld {
public:
    BareChains() : _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
        _world->SetAllowSleeping(false);
        b2PolygonShape shape;
        shape.SetAsBox(kLinkLength * 0.5f, kLinkHeight * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = kLinkMass / (kLinkLength * kLinkHeight);
        fixture.friction = kFriction;
        for (int c = 0; c < kChains; ++c) {
            b2BodyDef anchorDef;
            anchorDef.position = AnchorOf(c);
            b2Body* prev = _world->CreateBody(&anchorDef);
            for (int l = 0; l < kLinks; ++l) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = LinkCenter(c, l);
                def.angularDamping = 0.05f;  // the engine's default
                b2Body* link = _world->CreateBody(&def);
                link->CreateFixture(&fixture);
                b2RevoluteJointDef j;
                j.Initialize(link, prev, link->GetPosition() - b2Vec2(kLinkLength * 0.5f, 0));
                _world->CreateJoint(&j);
                prev = link;
            }
        }
    }
    void Step() override {
        for (int i = 0; i < kSubSteps; ++i) _world->Step(kStep / float(kSubSteps), 8, 3);
    }
    int BodyCount() const override { return _world->GetBodyCount(); }
    const b2World* B2() const override { return _world.get(); }

private:
    std::unique_ptr<b2World> _world;
};

class OurResting : public OurWorld {
public:
    explicit OurResting(Tree tree) {
        _world.SetAllowSleeping(true);
        engine::Entity& ground = _scene.CreateEntity("Ground");
        ground.GetTransform().SetPosition({50, -0.5f, 0});
        ground.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        ground.AddComponent<engine::BoxCollider>(engine::Vec2{120, 1});
        engine::Entity* prevObject = nullptr;
        for (int b = 0; b < kBoxes; ++b) {
            if (b % kLinks == 0) prevObject = nullptr;  // trees of five
            engine::Entity& box = Make(tree, prevObject, "Box");
            box.GetTransform().SetPosition({BoxCenter(b).x, BoxCenter(b).y, 0});
            box.AddComponent<engine::RigidBody>().SetMass(kBoxMass);
            box.AddComponent<engine::BoxCollider>(engine::Vec2{kBox, kBox});
            prevObject = &box;
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
};

class BareResting : public bench::ISteppedWorld {
public:
    BareResting() : _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
        _world->SetAllowSleeping(true);
        b2BodyDef groundDef;
        groundDef.position = {50, -0.5f};
        b2PolygonShape groundShape;
        groundShape.SetAsBox(60, 0.5f);
        _world->CreateBody(&groundDef)->CreateFixture(&groundShape, 0)->SetFriction(kFriction);
        b2PolygonShape shape;
        shape.SetAsBox(kBox * 0.5f, kBox * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = kBoxMass / (kBox * kBox);
        fixture.friction = kFriction;
        for (int b = 0; b < kBoxes; ++b) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = BoxCenter(b);
            def.angularDamping = 0.05f;
            _world->CreateBody(&def)->CreateFixture(&fixture);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }
    void Step() override {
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
    const bench::SideBySideSettings settings{200, 7};
    for (Tree tree : {Tree::Flat, Tree::Deep}) {
        const std::string suffix = tree == Tree::Flat ? "/Flat" : "/Deep5";
        bench::RegisterSideBySide(
            "Chains" + suffix, [tree] { return std::make_unique<OurChains>(tree); },
            [] { return std::make_unique<BareChains>(); }, settings);
        bench::RegisterSideBySide(
            "Resting" + suffix, [tree] { return std::make_unique<OurResting>(tree); },
            [] { return std::make_unique<BareResting>(); }, settings);
    }
    return bench::SideBySideMain(argc, argv);
}
