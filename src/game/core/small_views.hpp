// Small reusable views: a dialog that shows and hides its object, holding a local position, spinning.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"

namespace Core {

class Dialog : public engine::Component {
public:
    explicit Dialog(bool isVisibleByDefault = true) : _isVisibleByDefault(isVisibleByDefault) {}
    engine::Signal<> OnShow;
    engine::Signal<> OnHide;
    bool IsVisible() const { return _isVisible; }
    void Show(bool force = false);
    void Hide(bool force = false);
    void Switch() { _isVisible ? Hide(false) : Show(false); }
    void Die() { Owner().Destroy(); }
    void OnStart() override;

private:
    bool _isVisibleByDefault;
    bool _isVisible = false;
};

// Keeps a child in place while its parent moves or scales.
class HoldLocalPositionView : public engine::Component {
public:
    void OnAwake() override;
    void Tick(float) override;

private:
    engine::Vec3 _holdPosition;
};

class StaticRotatorView : public engine::Component {
public:
    explicit StaticRotatorView(float speedDegreesPerSecond) : _speed(speedDegreesPerSecond) {}
    void Tick(float dt) override;

private:
    float _speed;
};

}  // namespace Core
