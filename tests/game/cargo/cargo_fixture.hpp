// Cargo in a bare physics world: a static ground on layer "Ground" with its top at y = 0, the shipped cargo
// catalogue, a clock of the test's own, and frames of one fixed step each.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/rng.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/cargo/cargo_catalogue_loader.hpp"
#include "game/cargo/cargo_factory.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/cargo/cargo_view.hpp"
#include "game/config/tag_helper.hpp"
#include "game/health/helthable_view.hpp"
#include "game/health/surface_responsive_view.hpp"

namespace cargo_test {

inline const Cargo::CargosStaticRepository& ShippedCatalogue() {
    static auto result = Cargo::CargoCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    return *result.Catalogue;
}

// A 1 × 1 crate of little health, for breaking.
inline Cargo::CargoTemplate FragileCrate(float hp = 0.3f) {
    Cargo::CargoTemplate t;
    t.Type = Cargo::CargoType::CargoTest;
    t.InitialPrice = 10;
    t.Mass = 4;
    t.Hp = hp;
    t.Surface = Health::SurfaceType::WoodBox;
    t.Sprite = "box2.svg";
    t.SpriteSize = {1, 1};
    t.BoxSize = {1, 1};
    return t;
}

class CargoWorld {
public:
    engine::Clock clock;
    engine::Scene scene{"cargo-test"};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::Rng rng;
    Cargo::CargoObserver observer;
    Cargo::CargoFactory factory;

    explicit CargoWorld(Cargo::CargoFactory::Options options = {})
        : factory(scene, &ShippedCatalogue(), rng, clock, observer, options) {
        rng.Seed(1234);
    }

    engine::Entity& Ground(float width = 60) {
        engine::Entity& g = scene.CreateEntity("Ground");
        g.SetLayer(world.Layers().Add(Config::TagHelper::Ground));
        g.GetTransform().SetPosition({0, -0.5f, 0});
        g.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        g.AddComponent<engine::BoxCollider>(engine::Vec2{width, 1});
        return g;
    }

    // One frame of one fixed step, in the application's order.
    void Step() {
        constexpr float dt = engine::Clock::kFixedDeltaTime;
        clock.Time += dt;
        scene.Tick(dt);
        scene.FixedTick(dt);
        world.Step(dt);
        scene.LateTick(dt);
        scene.EndOfFrame();
        scene.FlushDestroyQueue();
    }
    void Seconds(float s) {
        for (int i = 0, n = int(s / engine::Clock::kFixedDeltaTime + 0.5f); i < n; ++i) Step();
    }

    // The pieces left of broken cargo.
    int Fragments() const {
        const int layer = world.Layers().IndexOf(Config::TagHelper::Shatters);
        int n = 0;
        for (const auto& root : scene.Roots())
            if (!root->IsDestroying() && root->Layer() == layer && layer > 0) ++n;
        return n;
    }
};

}  // namespace cargo_test
