// A stage with ropes and cargo in one physics world: the cargo world's static ground (top at y = 0) and cargo,
// the shipped rope catalogue, the scene's rope factory with the stage's hook maker, one lifting engine and a
// crane that counts the cargo joining and leaving it. A rope hangs from a kinematic drum the test moves.
#pragma once
#include <box2d/box2d.h>

#include <cmath>

#include "../cargo/cargo_fixture.hpp"
#include "engine/physics/circle_collider.hpp"
#include "game/hook/hook_lift_model.hpp"
#include "game/hook/hook_pick_up_controller.hpp"
#include "game/hook/hooks_factory.hpp"
#include "game/hook/i_cargo_crane.hpp"
#include "game/rope/rope_break_effects.hpp"
#include "game/rope/rope_observer.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_factory.hpp"

namespace hook_test {

class CountingCrane : public Hook::ICargoCrane {
public:
    explicit CountingCrane(engine::Entity& root) : Root(root) {}
    void AddChild(engine::Entity& child, bool add) override {
        ++(add ? Added : Removed);
        child.SetParent(add ? &Root : nullptr);
    }
    engine::Entity& Root;
    int Added = 0, Removed = 0;
};

class QuietEffects : public Rope::IRopeBreakEffects {
public:
    void Sparks(engine::Vec2, engine::Vec2) override {}
    void Knock(engine::Vec2) override {}
};

// A crate of `size` that no knock in these tests breaks.
inline Cargo::CargoTemplate Crate(engine::Vec2 size, float mass) {
    Cargo::CargoTemplate t = cargo_test::FragileCrate(1000);
    t.Mass = mass;
    t.BoxSize = t.SpriteSize = size;
    return t;
}

class HookWorld : public cargo_test::CargoWorld {
public:
    std::unique_ptr<Rope::RopesStaticRepository> ropeCatalogue =
        std::move(Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS).Catalogue);
    Rope::RopeRepository ropes;
    Rope::RopeObserver ropeObserver;
    QuietEffects effects;
    Hook::HookLiftModel lift;
    Rope::RopesFactory ropesFactory{
        {scene, *ropeCatalogue, ropes, nullptr, &ropeObserver, &effects, [] { return 1; }, &clock}};
    Hook::HooksFactory hooks{ropesFactory};
    engine::Entity& craneRoot = scene.CreateEntity("Crane");
    CountingCrane crane{craneRoot};
    std::vector<engine::RigidBody*> drums;
    int drops = 0;
    engine::Subscription onDrop = lift.OnDropCargo.Subscribe([this] { ++drops; });

    HookWorld() {
        ropesFactory.SetHooks(&hooks);
        hooks.SetCrane(&crane);
        Ground();
    }
    // The scene goes first, while the ropes, the engine and the crane its objects point at are still here, as
    // when a scene is left in the game.
    ~HookWorld() { scene.Clear(); }

    // A rope of `length` whose free end hangs at x, from a drum `length` above `bottom`, wound by `engine` (the
    // world's own lifting engine when none is given).
    Rope::RopeController& Hang(float x, float bottom, float length = 3,
                               Rope::RopeType type = Rope::RopeType::RopeStarter,
                               App::SceneType sceneType = App::SceneType::Construction,
                               Rope::IRopeLiftModel* engine = nullptr) {
        engine::Entity& d = scene.CreateEntity("Drum");
        d.GetTransform().SetPosition({x + 0.3f, bottom + length, 0});
        engine::RigidBody* drum = &d.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
        d.AddComponent<engine::CircleCollider>(0.3f);
        drums.push_back(drum);
        Rope::RopeSettings s;
        s.RopeType = type;
        s.SceneType = sceneType;
        s.AttachTo = drum;
        s.CraneLiftModel = engine ? engine : &lift;
        s.Path = {{x, bottom + length, 0}, {x, bottom, 0}};
        Rope::RopeController* rope = ropesFactory.Create(s);
        EXPECT_NE(rope, nullptr);
        return *rope;
    }
    Cargo::CargoObject& Place(const Cargo::CargoTemplate& t, float x) {
        Cargo::CargoObject* cargo = factory.Create(t, {x, t.BoxSize.y / 2});
        EXPECT_NE(cargo, nullptr);
        return *cargo;
    }
    // Every drum moves at `vy` for `seconds`, then stops.
    void MoveDrums(float vy, float seconds) {
        for (auto* d : drums) d->SetVelocity({0, vy});
        Seconds(seconds);
        for (auto* d : drums) d->SetVelocity({0, 0});
    }
    static Hook::HookPickUpController* PickUpOf(const Rope::RopeController& rope) {
        Rope::RopeHookView* hook = rope.View() ? rope.View()->Hook() : nullptr;
        return hook ? hook->Owner().GetComponent<Hook::HookPickUpController>() : nullptr;
    }
    // Joints bound to `body` in the physics world.
    int JointsOn(engine::RigidBody& body) const {
        int n = 0;
        for (b2Joint* j = world.B2World()->GetJointList(); j; j = j->GetNext()) {
            const b2Body* a = j->GetBodyA();
            const b2Body* b = j->GetBodyB();
            if (a == body.B2Body() || b == body.B2Body()) ++n;
        }
        return n;
    }
    // Every joint in the world joins two bodies that are in it.
    bool NoDanglingJoints() const {
        for (b2Joint* j = world.B2World()->GetJointList(); j; j = j->GetNext()) {
            bool a = false, b = false;
            for (b2Body* body = world.B2World()->GetBodyList(); body; body = body->GetNext()) {
                a = a || body == j->GetBodyA();
                b = b || body == j->GetBodyB();
            }
            if (!a || !b) return false;
        }
        return true;
    }
};

}  // namespace hook_test
