// The hook as the player sees it: two winches lower their hooks onto a crate and a barrel, sling them and lift
// them clear of the ground; a third hook hangs empty. The PNG is kept with WINCHWORKS_KEEP_TEST_FILES=1.
#include <gtest/gtest.h>

#include "../../engine/render/headless_scene.hpp"
#include "../../support/temp_dir.hpp"
#include "../cargo/cargo_fixture.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/tile_layer.hpp"
#include "game/hook/hook_lift_model.hpp"
#include "game/hook/hook_pick_up_controller.hpp"
#include "game/hook/hooks_factory.hpp"
#include "game/rope/rope_break_effects.hpp"
#include "game/rope/rope_observer.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_factory.hpp"

namespace {

using engine::Color;

// Both methods are empty, so the factory gets a real effects object and nothing is drawn or played
// if a rope breaks.
class NoEffects : public Rope::IRopeBreakEffects {
public:
    void Sparks(engine::Vec2, engine::Vec2) override {}
    void Knock(engine::Vec2) override {}
};

// Lowers its drum for a while, then winds it up again and holds.
class Winch : public engine::Component {
public:
    // The phases run back to back from the first tick: `down` seconds lowering, then `up` seconds
    // raising. The drum is kept by reference, so its body must outlive this component.
    Winch(engine::RigidBody& drum, float down, float up) : _drum(drum), _down(down), _up(up) {}
    void Tick(float dt) override {
        _t += dt;
        // Speed is one unit a second, so times read as distances. With down 1.5 and up 3 the drum
        // sinks 1.5, rises from 1.5 s to 4.5 s and stops 1.5 above where it began.
        _drum.SetVelocity({0, _t < _down ? -1.f : _t < _down + _up ? 1.f : 0.f});
    }

private:
    engine::RigidBody& _drum;
    float _down, _up, _t = 0;
};

// Holds what the scene's objects point at, plus the results the assertions read afterwards.
// Members are destroyed in reverse order, so the hooks factory goes before the ropes factory it
// was built on, and that goes before the catalogue, repository, observer and effects it was given.
struct Stage {
    engine::Rng rng;
    Cargo::CargoObserver cargoObserver;
    std::unique_ptr<Cargo::CargoFactory> cargo;
    std::unique_ptr<Rope::RopesStaticRepository> catalogue;
    Rope::RopeRepository ropes;
    Rope::RopeObserver ropeObserver;
    NoEffects effects;
    Hook::HookLiftModel lift;
    std::unique_ptr<Rope::RopesFactory> ropesFactory;
    std::unique_ptr<Hook::HooksFactory> hooks;
    std::vector<Cargo::CargoObject*> slung;
    // As last seen, the frame the screenshot is of.
    std::vector<std::pair<bool, float>> seen;
    int ropesSeen = 0;
};

// Notes each frame how the slung loads are (the scene is gone once the screenshot is written).
class Recorder : public engine::Component {
public:
    explicit Recorder(Stage& stage) : _stage(stage) {}
    void LateTick(float) override {
        // Clearing first leaves only the latest frame's values. Plain bools, floats and a count
        // are copied because the cargo pointers can't be followed once the scene is gone.
        _stage.seen.clear();
        for (Cargo::CargoObject* c : _stage.slung)
            _stage.seen.emplace_back(c->Controller().IsPickedUp(), c->Body()->Position().y);
        _stage.ropesSeen = _stage.ropes.Cnt();
    }

private:
    Stage& _stage;
};

// Hangs one rope from its own kinematic drum, with the free end at `top - length`. From 5.5 with
// length 3.5 it starts at y = 2, and 1.5 s of lowering brings it to about 0.5.
void Hang(engine::Scene& scene, Stage& stage, float x, float top, float length, Rope::RopeType type, float down) {
    engine::Entity& d = scene.CreateEntity("Drum");
    // The offset equals the collider radius below, so the rope's straight path at `x` runs down
    // the drum's left edge instead of through its centre.
    d.GetTransform().SetPosition({x + 0.3f, top, 0});
    auto& drum = d.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
    d.AddComponent<engine::CircleCollider>(0.3f);
    // A `down` of 0 adds no winch, so the drum never moves and its hook stays empty.
    if (down > 0) d.AddComponent<Winch>(drum, down, 3);
    Rope::RopeSettings s;
    s.RopeType = type;
    s.SceneType = App::SceneType::Construction;
    s.AttachTo = &drum;
    s.CraneLiftModel = &stage.lift;
    s.Path = {{x, top, 0}, {x, top - length, 0}};
    stage.ropesFactory->Create(s);
}

TEST(HookScreenshot, ACrateAndABarrelHangSlungOnTheirHooksClearOfTheGround) {
    support::TempDir shots("hook-shots");
    // Static so that the captureless Build lambda can use it and it is still there for the checks
    // after the scene has gone.
    static Stage stage;
    stage.rng.Seed(3);
    engine::HeadlessRun run;
    run.Width = 960;
    run.Height = 540;
    run.Frames = 360;
    run.Build = [](engine::Scene& scene) {
        scene.BackgroundColor = Color::FromRgb8(118, 178, 224);
        auto& cam = scene.CreateEntity("Camera");
        cam.GetTransform().SetPosition({0, 1.5f, engine::Camera2D::kDefaultZ});
        cam.AddComponent<engine::Camera2D>().SetOrthographicSize(4);
        auto& tiles = scene.CreateEntity("GroundTiles").AddComponent<engine::TileLayer>();
        for (int x = -12; x < 12; ++x) tiles.SetTile({x, -1}, Color::FromRgb8(96, 160, 72));
        engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
        engine::Entity& g = scene.CreateEntity("Ground");
        g.SetLayer(world.Layers().Add(Config::TagHelper::Ground));
        // Centre -0.5 with a box 1 high puts the ground's top at y = 0, the level the cargo
        // heights below count from.
        g.GetTransform().SetPosition({0, -0.5f, 0});
        g.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        g.AddComponent<engine::BoxCollider>(engine::Vec2{40, 1});

        stage.cargo = std::make_unique<Cargo::CargoFactory>(scene, &cargo_test::ShippedCatalogue(), stage.rng,
                                                            engine::Time(), stage.cargoObserver,
                                                            Cargo::CargoFactory::Options{.ShowPriceLoss = false});
        stage.catalogue = std::move(Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS).Catalogue);
        stage.ropesFactory = std::make_unique<Rope::RopesFactory>(
            Rope::RopesFactory::Services{scene, *stage.catalogue, stage.ropes, nullptr, &stage.ropeObserver,
                                         &stage.effects, [] { return 1; }, &engine::Time()});
        stage.hooks = std::make_unique<Hook::HooksFactory>(*stage.ropesFactory);
        // The two factories need each other, so the link back is set once both exist. It has to
        // come before the Hang calls, which create the ropes that are to carry hooks.
        stage.ropesFactory->SetHooks(stage.hooks.get());

        const auto* box = cargo_test::ShippedCatalogue().Get(Cargo::CargoType::Box2);
        const auto* barrel = cargo_test::ShippedCatalogue().Get(Cargo::CargoType::Barrel1);
        // Half the height plus 0.005 starts the crate a hair above the ground, not overlapping it.
        // The barrel starts 0.3 up and drops. Each shares its x with a hoist rope, so the hook
        // comes down on it.
        stage.slung.push_back(stage.cargo->Create(Cargo::CargoType::Box2, {-3, box->BoxSize.y / 2 + 0.005f}));
        stage.slung.push_back(stage.cargo->Create(Cargo::CargoType::Barrel1, {1.5f, barrel->BoxSize.y / 2 + 0.3f}));
        Hang(scene, stage, -3, 5.5f, 3.5f, Rope::RopeType::Rope2, 1.5f);
        Hang(scene, stage, 1.5f, 5.5f, 3.5f, Rope::RopeType::Chains, 1.5f);
        Hang(scene, stage, 4.5f, 5.5f, 2.5f, Rope::RopeType::Rope1, 0);
        scene.CreateEntity("Recorder").AddComponent<Recorder>(stage);
    };
    std::string error;
    const auto png = shots / "hook-slung.png";
    ASSERT_TRUE(engine::RenderHeadlessScreenshot(run, png, error)) << error;
    // Without this, an empty list would skip the loop below and pass with no load checked.
    ASSERT_EQ(stage.seen.size(), 2u);
    for (const auto& [held, y] : stage.seen) {
        EXPECT_TRUE(held);
        // Being held isn't enough: the body must also have been raised well above its starting
        // height near the ground.
        EXPECT_GT(y, 1.2f);
    }
    // Slings are counted in the same repository as hoist ropes, so a missing sling shows here: 3 +
    // 2 * 2 = 7.
    EXPECT_EQ(stage.ropesSeen, 3 + 4);  // three hoist ropes and two slings on each of the two loads
}

}  // namespace
