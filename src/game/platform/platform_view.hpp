// How a delivery platform looks: its deck in the platform's colour at the bottom of the zone, the zone's frame
// lit while carried cargo hangs over it, and the fill bar above (none when the platform has no fill).
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Platform {

class PlatformController;

class PlatformView : public engine::Component {
public:
    static constexpr float kBarWidth = 2.4f;
    static constexpr float kBarHeight = 0.22f;

    // `size`: the receiving zone, centred on the object.
    PlatformView(PlatformController& controller, engine::Vec2 size, engine::Color color);

    bool IsHighlighted() const;
    // The fill the bar shows (0 … 1); none without a bar.
    float ShownFill() const { return _shownFill; }
    bool HasFillBar() const { return _fill != nullptr; }
    engine::Color GetColor() const { return _color; }

    void OnAwake() override;
    void OnDestroy() override;

private:
    void ShowFill(float perc);

    PlatformController& _controller;
    engine::Vec2 _size;
    engine::Color _color;
    engine::SpriteRenderer* _outline = nullptr;
    engine::MeshRenderer* _fill = nullptr;
    float _shownFill = 0;
    engine::Subscription _onIn, _onOut, _onHandle;
};

}  // namespace Platform
