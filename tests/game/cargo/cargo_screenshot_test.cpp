// Cargo as the player sees it: the kinds standing on the ground with their health bars, and a crate breaking
// into fragments in mid-air. The PNGs are kept with WINCHWORKS_KEEP_TEST_FILES=1 for a look.
#include <gtest/gtest.h>

#include "../../engine/render/headless_scene.hpp"
#include "../../support/temp_dir.hpp"
#include "cargo_fixture.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/scheduler.hpp"

namespace {

using Cargo::CargoType;
using engine::Color;

struct Stage {
    engine::Rng rng;
    Cargo::CargoObserver observer;
    std::unique_ptr<Cargo::CargoFactory> factory;
};

void BuildGround(engine::Scene& scene) {
    scene.BackgroundColor = Color::FromRgb8(118, 178, 224);
    auto& cam = scene.CreateEntity("Camera");
    cam.GetTransform().SetPosition({0, 0.5f, engine::Camera2D::kDefaultZ});
    cam.AddComponent<engine::Camera2D>();
    auto& tiles = scene.CreateEntity("GroundTiles").AddComponent<engine::TileLayer>();
    for (int x = -12; x < 12; ++x) {
        tiles.SetTile({x, -4}, (x % 2) ? Color::FromRgb8(96, 160, 72) : Color::FromRgb8(86, 148, 64));
        tiles.SetTile({x, -5}, (x % 2) ? Color::FromRgb8(120, 84, 50) : Color::FromRgb8(106, 74, 44));
    }
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::Entity& g = scene.CreateEntity("Ground");
    g.SetLayer(world.Layers().Add(Config::TagHelper::Ground));
    g.GetTransform().SetPosition({0, -4, 0});  // top at y = -3, the tiles' top edge
    g.AddComponent<engine::RigidBody>(engine::BodyType::Static);
    g.AddComponent<engine::BoxCollider>(engine::Vec2{40, 2});
}

TEST(CargoScreenshot, KindsStandOnTheGroundWithHealthBarsAndACrateBreaksInMidAir) {
    support::TempDir shots("cargo-shots");
    static Stage stage;
    stage.rng.Seed(7);
    engine::HeadlessRun run;
    run.Width = 1280;
    run.Height = 720;
    run.Frames = 50;
    run.Build = [](engine::Scene& scene) {
        BuildGround(scene);
        stage.factory = std::make_unique<Cargo::CargoFactory>(
            scene, &cargo_test::ShippedCatalogue(), stage.rng, engine::Time(), stage.observer,
            Cargo::CargoFactory::Options{.ShowPriceLoss = true, .ShowHealthBar = true});
        struct Place {
            CargoType type;
            float x;
        } places[] = {{CargoType::Box1, -7.9f},         {CargoType::Box4, -6.6f},    {CargoType::Box6, -4.9f},
                      {CargoType::Barrel1, -3.5f},      {CargoType::Barrel3, -2.5f}, {CargoType::Locker1, -1.3f},
                      {CargoType::PassengerCar1, 1.6f}, {CargoType::Beam2, 5.5f}};
        for (const Place& p : places) {
            const auto* t = cargo_test::ShippedCatalogue().Get(p.type);
            stage.factory->Create(p.type, {p.x, -3 + t->BoxSize.y / 2 + 0.005f});
        }
        // Worn pieces: the bars tell.
        for (auto* c : scene.FindAll<Cargo::CargoObject>()) {
            if (c->Controller().Type() == CargoType::Box6) c->Health().Hit(4.5f);
            if (c->Controller().Type() == CargoType::Barrel1) c->Health().Hit(5);
        }
        stage.factory->Create(CargoType::Board2, {5.5f, -2.65f + 0.13f});
        // A crate breaks a third of a second into its fall.
        Cargo::CargoObject* doomed = stage.factory->Create(CargoType::Box2, {6.8f, 1.5f});
        scene.Sequences().Start(&scene.CreateEntity("Breaker"),
                                engine::Sequence().WaitSeconds(0.35f).Then([doomed] { doomed->Health().Hit(100); }));
    };
    std::string error;
    const auto png = shots / "cargo-kinds.png";
    ASSERT_TRUE(engine::RenderHeadlessScreenshot(run, png, error)) << error;
    engine::PngPixels shot;
    ASSERT_TRUE(shot.Load(png));
    // Health bars: green over the full pieces, amber and red on the worn ones.
    EXPECT_GT(shot.CountNear({98, 196, 84}, 0, 300, 1280, 720, 8), 200);
    EXPECT_GT(shot.CountNear({220, 64, 52}, 0, 300, 1280, 720, 8), 50);
    // Plenty of picture beyond sky and ground.
    EXPECT_GT(shot.DistinctColours(), 40);
    stage.factory.reset();
}

}  // namespace
