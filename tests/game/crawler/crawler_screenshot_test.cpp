// A crawler standing on the ground in a headless frame: its metal wheels and the dark track round them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../../engine/render/headless_scene.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"
#include "game/crawler/base_crawler_generator.hpp"
#include "game/crawler/wheels_catalogue_loader.hpp"

namespace {

using engine::Color;

std::unique_ptr<Crawler::WheelsStaticRepository> gWheels;

void BuildCrawlerOnGround(engine::Scene& scene) {
    scene.BackgroundColor = Color::FromRgb8(118, 178, 224);
    auto& cam = scene.CreateEntity("Camera");
    cam.GetTransform().SetPosition({3, 1.5f, engine::Camera2D::kDefaultZ});
    cam.AddComponent<engine::Camera2D>().SetOrthographicSize(3);

    auto& world = engine::PhysicsWorld::Of(scene);
    auto& ground = scene.CreateEntity("Ground");
    ground.SetLayer(world.Layers().Add(Config::TagHelper::Ground));
    ground.AddComponent<engine::RigidBody>(engine::BodyType::Static);
    ground.AddComponent<engine::BoxCollider>(engine::Vec2{40, 2}, engine::Vec2{0, -1});
    auto& tiles = ground.AddComponent<engine::TileLayer>();
    for (int x = -10; x < 16; ++x) {
        tiles.SetTile({x, -1}, (x % 2) ? Color::FromRgb8(96, 160, 72) : Color::FromRgb8(86, 148, 64));
        tiles.SetTile({x, -2}, (x % 2) ? Color::FromRgb8(120, 84, 50) : Color::FromRgb8(106, 74, 44));
    }

    auto& root = scene.CreateEntity("Base");
    root.GetTransform().SetPosition({1, 0.1f, 0});
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetMass(30);
    root.AddComponent<engine::BoxCollider>(engine::Vec2{4, 1}, engine::Vec2{2, 0.5f});
    // The base's own picture stands in for the part's: an orange box over its upper half.
    auto& paint = root.CreateChild("Paint");
    paint.GetTransform().SetLocalPosition({2, 0.8f, 0});
    engine::Sprite white{engine::TestAsset("white.svg"), 16.f};
    auto& sr = paint.AddComponent<engine::SpriteRenderer>(white);
    sr.SetDrawMode(engine::SpriteDrawMode::Sliced);
    sr.SetSize({4, 0.4f});
    sr.SetColor(Color::FromRgb8(245, 158, 31));
    sr.SetSortingOrder(10);

    Crawler::CrawlerBaseSettings s;
    s.Root = &root;
    s.BaseBody = &body;
    s.Width = 4;
    Crawler::BaseCrawlerGeneratorController::Generate(world, *gWheels, s);
}

TEST(CrawlerScreenshot, ACrawlerStandsOnTheGroundOnItsTrack) {
    auto loaded = Crawler::WheelsCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    ASSERT_NE(loaded.Catalogue, nullptr);
    gWheels = std::move(loaded.Catalogue);
    support::TempDir shots("crawler");
    const auto png = shots / "crawler.png";
    engine::HeadlessRun run;
    run.Width = 640;
    run.Height = 360;
    run.Frames = 90;  // settled on its track
    run.Build = BuildCrawlerOnGround;
    std::string error;
    ASSERT_TRUE(engine::RenderHeadlessScreenshot(run, png, error)) << error;
    gWheels.reset();

    engine::PngPixels shot;
    ASSERT_TRUE(shot.Load(png));
    // 60 px per unit, the camera centred at (3, 1.5): the ground's top (y = 0) is at row 270; the base spans
    // x 1..5, columns 200..440.
    // The track's dark cells lie along the ground under the base, and over the wheels.
    EXPECT_GT(shot.CountNear({36, 39, 46}, 200, 250, 445, 272, 14), 1500);
    EXPECT_GT(shot.CountNear({36, 39, 46}, 200, 190, 445, 215, 14), 1500);
    // The metal wheels' grey rims between the runs.
    EXPECT_GT(shot.CountNear({138, 148, 163}, 200, 205, 445, 262, 12), 600);
    // Nothing of the crawler has sunk into the ground.
    EXPECT_LT(shot.CountNear({36, 38, 46}, 0, 276, 640, 360, 14), 50);
}

}  // namespace
