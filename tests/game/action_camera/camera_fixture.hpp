// A scene with a physics world and a 1600 × 900 (16:9) camera at the origin, fresh input and clock per test,
// and builders for objects with box colliders.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"

namespace camera_test {

using Cfg = Config::ConfigModel::Camera;

class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        engine::Log::SetQuiet(true);
        engine::Input::Current() = engine::Input{};
        engine::Input::Current().SetScreenSize(1600, 900);
        engine::Time() = engine::Clock{};
        engine::Entity& e = scene.CreateEntity("Main Camera");
        e.GetTransform().SetPosition({0, 0, Cfg::DefZ});
        camera = &e.AddComponent<engine::Camera2D>();
        camera->SetOutputSize(1600, 900);
        camera->SetOrthographicSize(Cfg::DefZoom);
    }
    ~CameraFixture() override {
        engine::Input::Current() = engine::Input{};
        engine::Time() = engine::Clock{};
    }

    engine::Input& In() { return engine::Input::Current(); }
    // Starts a new input frame (the previous frame's presses and releases are forgotten).
    void NextFrame() { In().BeginFrame(); }
    engine::Vec2 ScreenOf(engine::Vec2 world) const { return camera->WorldToScreenPoint(world); }

    engine::Entity& Solid(const std::string& name, engine::Vec2 center, engine::Vec2 size = {1, 1}) {
        engine::Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition({center.x, center.y, 0});
        e.AddComponent<engine::BoxCollider>(size);
        return e;
    }

    engine::Scene scene{"camera-test"};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::Camera2D* camera = nullptr;
};

}  // namespace camera_test
