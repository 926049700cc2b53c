// A tappable spring point on a free corner of a part, shown while the spring creator is. A completed tap toggles
// its blinking highlight and hands the point to the creator.
#pragma once
#include <functional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/i_mouse_up_controller.hpp"
#include "game/creator/creator_sketch_point_model.hpp"
#include "game/spring/tap_filter.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Spring {

class SpringInteractionPointView : public engine::Component, public Core::IMouseUpController {
public:
    // Spring points take a tap before the part under them.
    static constexpr int kTapPriority = -20;
    static constexpr float kRadius = 0.22f;  // world units; the tap area is a little larger
    static constexpr int kSortingOrder = 70;

    using OnTap = std::function<void(SpringInteractionPointView&)>;
    SpringInteractionPointView(Creator::CreatorSketchPointModel point, OnTap onTap)
        : _point(point), _onTap(std::move(onTap)) {}

    const Creator::CreatorSketchPointModel& Point() const { return _point; }
    bool IsSelected() const { return _blinking; }
    void SetBlinking(bool blinking);
    engine::Color SpriteColor() const;
    // Forgets the creator (the creator is going); later taps do nothing.
    void Detach() { _onTap = nullptr; }

    void OnMouseUp(engine::Vec2 pointer, Core::MouseUpView* tapper) override;

protected:
    void OnAwake() override;
    void Tick(float dt) override;

private:
    Creator::CreatorSketchPointModel _point;
    OnTap _onTap;
    engine::SpriteRenderer* _sprite = nullptr;
    engine::Color _remembered{1, 1, 1, 1};
    bool _blinking = false;
    float _blinkTime = 0;
    TapFilter _taps;
};

}  // namespace Spring
