// A small world-space bar showing an object's health: placed under the object every frame, upright whatever
// the object's angle, and gone with the object.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/health/helthable_model.hpp"

namespace engine {
class Entity;
class MeshRenderer;
}  // namespace engine

namespace Health {

class HelthBarView : public engine::Component {
public:
    static constexpr float kWidth = 1.f;
    static constexpr float kHeight = 0.12f;
    // Below the followed object's position, unless the object asks for more room (a tall piece).
    static constexpr float kBelow = 0.5f;

    // Makes the bar as a root object following `target`, `below` under its position (at least kBelow); nothing
    // when the model has no health.
    static HelthBarView* Create(engine::Entity& target, HelthableModel& model, Core::IDeathController& death,
                                float below = kBelow);

    HelthBarView(engine::Entity& target, HelthableModel& model, Core::IDeathController& death, float below = kBelow);

    float Shown() const { return _shown; }

    void OnAwake() override;
    void LateTick(float dt) override;
    void OnDestroy() override;

private:
    void Show(float perc);
    void Follow();

    engine::Entity* _target;
    HelthableModel& _model;
    float _below;
    engine::MeshRenderer* _fill = nullptr;
    float _shown = 1;
    engine::Subscription _onHp, _onDie, _onTargetGone;
};

}  // namespace Health
