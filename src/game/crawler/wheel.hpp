// A wheel: a round body of its kind's size, weight and grip, placed under a parent (a base or a crawler
// section) and drawn in the garage's flat style. The joint that holds and drives it belongs to whoever made it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/core/death_view.hpp"
#include "game/core/i_model.hpp"
#include "game/crawler/wheel_template.hpp"

namespace engine {
class CircleCollider;
class Entity;
class RigidBody;
class Scene;
class Transform;
}  // namespace engine

namespace Crawler {

class WheelsStaticRepository;

struct WheelSettings {
    ::Crawler::WheelType WheelType = ::Crawler::WheelType::Undefined;
    engine::Entity* Parent = nullptr;  // may be none: the wheel then stands in the scene's root
    engine::Vec3 LocalPosition;        // in the parent's frame
    int Id = 0;
};

// The wheel's life: it dies with the part that holds it.
class WheelController : public Core::ADeathController {};

// The wheel's root, what it was made from, and its circle.
class WheelModel : public Core::IModel {
public:
    WheelModel(engine::Transform& root, WheelSettings settings, engine::CircleCollider& collider)
        : _root(root), _settings(settings), _collider(collider) {}

    // Puts the wheel under its parent at its place and names it "Wheel (<id>)".
    void Initialize();

    engine::Transform& Root() const { return _root; }
    const WheelSettings& Settings() const { return _settings; }
    engine::CircleCollider& Collider() const { return _collider; }

private:
    engine::Transform& _root;
    WheelSettings _settings;
    engine::CircleCollider& _collider;
};

// On the wheel's root: holds the wheel's small composition; the object goes when the controller dies.
class WheelView : public Core::ADeathView<WheelController> {
public:
    static constexpr int kSortingOrder = 14;  // over the base's own picture and its track
    static constexpr const char* kSpritesDir = "sprites/wheels/";

    WheelView(const WheelTemplate& origin, WheelSettings settings);

    ::Crawler::WheelType WheelType() const { return _origin.WheelType; }
    const WheelTemplate& Origin() const { return _origin; }
    WheelController& Controller() const { return *_controller; }
    WheelModel& Model() const { return *_model; }
    engine::RigidBody& Body() const { return *_body; }
    float Radius() const;

protected:
    void OnAwake() override;

private:
    WheelTemplate _origin;
    WheelSettings _settings;
    std::unique_ptr<WheelController> _controller;
    std::unique_ptr<WheelModel> _model;
    engine::RigidBody* _body = nullptr;
};

// Makes wheels of the kinds the catalogue describes.
class WheelFactory {
public:
    explicit WheelFactory(const WheelsStaticRepository& catalogue) : _catalogue(catalogue) {}

    // A new wheel, or null (with "Can't find Factory for <kind> at WheelFactory" in the log) for a kind no base is
    // made with or that the catalogue lacks.
    WheelView* Create(engine::Scene& scene, const WheelSettings& settings) const;

private:
    const WheelsStaticRepository& _catalogue;
};

}  // namespace Crawler
