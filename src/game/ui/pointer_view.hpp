// An arrow that stays at the camera's position and turns toward a target (cargo off screen, the next goal).
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace Ui {

class PointerView : public engine::Component {
public:
    inline static const std::string kSprite = "sprites/ui/pointer_arrow.svg";

    struct Settings {
        engine::Entity* PointTo = nullptr;  // not owned; forgotten when destroyed
    };

    // Makes a new pointer from its template on every call.
    class Factory {
    public:
        explicit Factory(engine::Scene& scene) : _scene(scene) {}
        PointerView& Create(const Settings& settings);

    private:
        engine::Scene& _scene;
    };

    void SetPointTo(engine::Entity* target);
    engine::Entity* PointTo() const { return _pointTo; }
    void Die();

    void OnAwake() override;
    void OnDestroy() override;
    void LateTick(float dt) override;

private:
    engine::Entity* _pointTo = nullptr;
    engine::Subscription _onDestroying;
};

}  // namespace Ui
