/*
 * Builds a wheel in two stages. The factory picks the kind's template and puts a view on a new
 * entity; the view's OnAwake then adds the body, circle and sprite and ties controller, model and
 * view together. Radius, Body, Model and Controller dereference pointers that OnAwake fills, so
 * they can be used only after it has run.
 */
#include "game/crawler/wheel.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/crawler/wheels_static_repository.hpp"

namespace Crawler {

void WheelModel::Initialize() {
    engine::Entity& e = _root.Owner();
    // An entity the factory made as the parent's child is already in place and skips this. The
    // position is set afterwards because it is in the parent's frame.
    if (_settings.Parent && e.Parent() != _settings.Parent) e.SetParent(_settings.Parent, false);
    _root.SetLocalPosition(_settings.LocalPosition);
    e.SetName(fmt::format("Wheel ({0})", _settings.Id));
}

WheelView::WheelView(const WheelTemplate& origin, WheelSettings settings) : _origin(origin), _settings(settings) {}

float WheelView::Radius() const { return _model->Collider().WorldRadius(); }

void WheelView::OnAwake() {
    engine::Entity& e = Owner();
    _body = &e.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
    _body->SetMass(_origin.Mass);
    _body->SetAngularDamping(_origin.AngularDamping);
    auto& circle = e.AddComponent<engine::CircleCollider>(_origin.Radius);
    circle.SetFriction(_origin.Friction);
    engine::Sprite sprite;
    sprite.Texture = std::string(kSpritesDir) + _origin.Sprite;
    // Radius 0.4 gives 36 / 0.8 = 45 pixels per unit, so the picture spans exactly the wheel's
    // diameter.
    sprite.PixelsPerUnit = 36 / (2 * _origin.Radius);  // the sprites are 36 px across
    sprite.Pivot = {0.5f, 0.5f};
    e.AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(kSortingOrder);

    _controller = std::make_unique<WheelController>();
    // The model keeps a reference to the circle, so the collider has to be added first.
    _model = std::make_unique<WheelModel>(e.GetTransform(), _settings, circle);
    _controller->Construct({_model.get()}, {this}, {_controller.get()});
    Construct(*_controller, *_controller);
    _model->Initialize();
}

WheelView* WheelFactory::Create(engine::Scene& scene, const WheelSettings& settings) const {
    // Checked before any entity is created, so a refused kind leaves nothing behind in the scene.
    const WheelTemplate* origin = IsMadeWheelType(settings.WheelType) ? _catalogue.Get(settings.WheelType) : nullptr;
    if (!origin) {
        engine::Log::Info("Can't find Factory for {0} at {1}", ToString(settings.WheelType), "WheelFactory");
        return nullptr;
    }
    engine::Entity& e = settings.Parent ? settings.Parent->CreateChild("Wheel") : scene.CreateEntity("Wheel");
    return &e.AddComponent<WheelView>(*origin, settings);
}

}  // namespace Crawler
