// Doors opened by delivery platforms. A door's opening (0 closed … 1 open) is the mean fill of the platforms it
// watches; a sliding door draws its leaf up into its top beam over one second, its collider shrinking with it.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

namespace Platform {

class PlatformController;

class DoorView : public engine::Component {
public:
    float OpenedPerc() const { return _openedPerc; }
    // Clamped to 0 … 1, stored, then OnOpen.
    void Open(float perc);

    engine::Signal<float> OnOpen;

private:
    float _openedPerc = 0;
};

class SlidingDoorView : public DoorView {
public:
    static constexpr float kOpenTime = 1.f;
    // What is left of the leaf when fully open, tucked under the beam.
    static constexpr float kOpenHeight = 0.15f;
    static constexpr float kBeamHeight = 0.3f;

    // `size`: the doorway, centred on the object; the leaf hangs from its top.
    SlidingDoorView(engine::Vec2 size, engine::Color color);

    // The leaf's current opening, animated towards OpenedPerc.
    float LeafPerc() const { return _perc; }
    float LeafHeight() const;
    engine::BoxCollider* Collider() const { return _box; }

    void OnAwake() override;
    void Tick(float dt) override;
    void OnDestroy() override;

private:
    void Slide(float toPerc);
    void SlideStep(float p);

    engine::Vec2 _size;
    engine::Color _color;
    float _perc = 0, _from = 0, _to = 0, _time = kOpenTime;
    engine::BoxCollider* _box = nullptr;
    engine::SpriteRenderer* _leaf = nullptr;
    engine::Subscription _onOpen;
};

// Opens its door to the mean fill of the platforms it watches, at every delivery to any of them.
class DoorPlatformObserver : public engine::Component {
public:
    explicit DoorPlatformObserver(DoorView& door) : _door(door) {}

    void Subscribe(PlatformController& platform);
    const std::vector<PlatformController*>& Platforms() const { return _platforms; }

    void OnDestroy() override { _subscriptions.clear(); }

private:
    void Update();

    DoorView& _door;
    std::vector<PlatformController*> _platforms;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Platform
