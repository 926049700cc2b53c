/*
 * Assembles a piece of cargo as one scene entity from a catalogue template. Create by type looks
 * the template up and passes it to Create by template, which does the work. CargoObject is added
 * first because its health, model and controller are handed to the views added after it. Listeners
 * of OnCreated hear of the piece last, and the caller gets a pointer to a component that belongs
 * to the entity, not to the caller.
 */
#include "game/cargo/cargo_factory.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/cargo/cargo_layers.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/cargo/cargo_view.hpp"
#include "game/cargo/final_stage_cargo.hpp"
#include "game/health/helth_bar_view.hpp"
#include "game/health/helthable_view.hpp"
#include "game/health/surface_responsive_view.hpp"

namespace Cargo {

namespace {
// Joined to the file name as plain text, so the trailing slash is needed.
constexpr const char* kSpritesDir = "sprites/cargo/";
constexpr int kSortingOrder = 20;
}  // namespace

CargoFactory::CargoFactory(engine::Scene& scene, const CargosStaticRepository* catalogue, engine::Rng& rng,
                           const engine::Clock& clock, CargoObserver& observer, Options options)
    : _scene(scene), _catalogue(catalogue), _rng(rng), _clock(clock), _observer(observer), _options(options) {}

// Null means that there is no catalogue or that it lacks the type; callers such as the generation
// area test for it.
CargoObject* CargoFactory::Create(CargoType type, engine::Vec2 position, float angle) {
    if (!_catalogue) return nullptr;
    const CargoTemplate* origin = _catalogue->Get(type);
    return origin ? Create(*origin, position, angle) : nullptr;
}

CargoObject* CargoFactory::Create(const CargoTemplate& origin, engine::Vec2 position, float angle) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(_scene);
    // Comes before SetLayer, which needs the layer ids it returns.
    const CargoLayers layers = CargoLayers::Ensure(world);
    engine::Entity& e = _scene.CreateEntity(origin.DisplayLabel());
    e.SetLayer(origin.Layer == Config::TagHelper::CargoGround ? layers.CargoGround : layers.Cargo);
    e.GetTransform().SetPosition({position.x, position.y, 0});
    e.GetTransform().SetAngle(angle);

    auto& cargo = e.AddComponent<CargoObject>(e, origin, CargoController::Options{_options.ShowPriceLoss});
    const CargoTemplate& t = cargo.Origin();

    engine::Sprite sprite;
    sprite.Texture = std::string(kSpritesDir) + t.Sprite;
    sprite.PixelsPerUnit = 64;
    auto& sr = e.AddComponent<engine::SpriteRenderer>(sprite);
    // Drawn stretched to its size in world units, whatever the picture's own pixel size.
    sr.SetDrawMode(engine::SpriteDrawMode::Sliced);
    sr.SetSize(t.SpriteSize);
    sr.SetSortingOrder(kSortingOrder);

    // With TestStaticGeneration on, pieces are static bodies and stay where they were placed
    // instead of falling.
    auto& body = e.AddComponent<engine::RigidBody>(
        Config::ConfigModel::Crane::TestStaticGeneration ? engine::BodyType::Static : engine::BodyType::Dynamic);
    body.SetMass(t.Mass);
    body.SetAngularDamping(0.3f);
    engine::Collider* collider = nullptr;
    // Anything but a Box is built from Points; the catalogue loader lets through just Box and
    // Polygon, but a template made by hand must have its points filled.
    if (t.Shape == CargoColliderShape::Box)
        collider = &e.AddComponent<engine::BoxCollider>(t.BoxSize, t.Offset);
    else
        collider = &e.AddComponent<engine::PolygonCollider>(t.Points, t.Offset);
    collider->SetFriction(t.Friction);

    e.AddComponent<Health::HelthableView>(cargo.Health(), _clock);
    e.AddComponent<Health::SurfaceResponsiveView>(t.Surface, _clock);
    e.AddComponent<CargoView>(cargo.Controller(), _rng);
    // Done after the sprite and collider got their unscaled sizes from the template.
    if (t.Size != 1) cargo.Model().SetSize(t.Size);
    // Developer builds can start every piece worn, to try breaking without long drives.
    if constexpr (Config::ConfigModel::TEST_MODE && Config::ConfigModel::Cargo::HpTestReducer != 1) {
        // The blow is the share to be lost: with 100 health and a reducer of 0.25 it is 100 - 25 =
        // 75.
        const float hp = cargo.Health().Hp();
        cargo.Health().Hit(hp - hp * Config::ConfigModel::Cargo::HpTestReducer);
    }
    // Under the piece's bottom, so a tall piece does not wear its bar across its face.
    if (_options.ShowHealthBar)
        Health::HelthBarView::Create(e, cargo.Health(), cargo.Controller(), t.SpriteSize.y * t.Size * 0.5f + 0.12f);
    // Only final cargo is attached to the observer, through which the stage hears of its approach.
    if (t.IsFinalStageCargo) FinalStageCargoController::Attach(cargo, _observer);
    // Raised when the components are in place. A piece from a generation area is still a root
    // object at this point, because the area sets its parent, drawn size and grace time after
    // Create returns.
    OnCreated(cargo);
    return &cargo;
}

}  // namespace Cargo
