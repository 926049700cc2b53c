#include "game/crane/dev_proving_ground.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"
#include "game/crane/crane_part.hpp"

namespace Crane {

void SetUpCraneLayers(engine::PhysicsWorld& world) {
    // A winding rope is a chain pulled from one end: with the default iterations the pull reaches the hook a few
    // steps late and the chain stretches while it winds.
    world.SetIterations(kCraneVelocityIterations, kCranePositionIterations);
    auto& layers = world.Layers();
    for (const std::string& name : {Config::TagHelper::Ground, Config::TagHelper::Crane, Config::TagHelper::Cargo,
                                    Config::TagHelper::CargoGround})
        if (layers.IndexOf(name) < 0) layers.Add(name);
    int part = layers.IndexOf(kCranePartLayer);
    if (part < 0) part = layers.Add(kCranePartLayer);
    const int def = layers.IndexOf(Config::TagHelper::Default);
    layers.SetCollides(part, part, false);
    if (def >= 0) layers.SetCollides(part, def, false);
    // The bounds box stands for the crane toward the stage (platforms, areas); it has no business with the
    // crane's own bodies, and overlapping all of them would cost a sensor contact each.
    const int crane = layers.IndexOf(Config::TagHelper::Crane);
    layers.SetCollides(crane, part, false);
    layers.SetCollides(crane, crane, false);
    if (def >= 0) layers.SetCollides(crane, def, false);
}

void DevProvingGround::Build(engine::Scene& scene) {
    auto& world = engine::PhysicsWorld::Of(scene);
    SetUpCraneLayers(world);
    const int ground = world.Layers().IndexOf(Config::TagHelper::Ground);
    engine::Entity& root = scene.CreateEntity("ProvingGround");
    auto piece = [&](const char* name, std::vector<engine::Vec2> points, engine::Color color) {
        engine::Entity& e = root.CreateChild(name);
        e.SetLayer(ground);
        e.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        e.AddComponent<engine::PolygonCollider>(points).SetFriction(0.9f);
        std::vector<engine::MeshVertex> verts;
        for (engine::Vec2 p : points) verts.push_back({p, {0, 0}});
        std::vector<int> indices;
        for (int i = 1; i + 1 < int(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        auto& mesh = e.AddComponent<engine::MeshRenderer>();
        mesh.SetMesh(std::move(verts), std::move(indices));
        mesh.SetColor(color);
        mesh.SetSortingOrder(-10);
    };
    const engine::Color soil{0.47f, 0.36f, 0.25f, 1}, grass{0.36f, 0.55f, 0.27f, 1};
    piece("Flat", {{-kHalfWidth, -4}, {kHalfWidth, -4}, {kHalfWidth, 0}, {-kHalfWidth, 0}}, soil);
    piece("FlatTop", {{-kHalfWidth, -0.15f}, {kHalfWidth, -0.15f}, {kHalfWidth, 0}, {-kHalfWidth, 0}}, grass);
    const float run = kRampHeight / std::tan(kRampAngle * std::numbers::pi_v<float> / 180.f);
    piece("Ramp", {{kRampStartX, 0}, {kRampStartX + run, 0}, {kRampStartX + run, kRampHeight}}, soil);
    piece("Plateau",
          {{kRampStartX + run, 0},
           {kRampStartX + run + 20, 0},
           {kRampStartX + run + 20, kRampHeight},
           {kRampStartX + run, kRampHeight}},
          soil);
    piece("Step", {{kStepEndX - 20, 0}, {kStepEndX, 0}, {kStepEndX, kStepHeight}, {kStepEndX - 20, kStepHeight}}, soil);
}

}  // namespace Crane
