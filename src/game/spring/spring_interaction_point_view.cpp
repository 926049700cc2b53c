#include "game/spring/spring_interaction_point_view.hpp"

#include <cmath>
#include <string>

#include "engine/physics/circle_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/config/config_model.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/spring/spring_look.hpp"

namespace Spring {

namespace {
engine::Color Blend(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void SpringInteractionPointView::OnAwake() {
    engine::Sprite sprite;
    sprite.Texture = std::string(kSpritesDir) + "point.svg";
    sprite.PixelsPerUnit = 32.f / (2 * kRadius * 1.6f);
    _sprite = &Owner().AddComponent<engine::SpriteRenderer>(sprite);
    _sprite->SetSortingOrder(kSortingOrder);
    auto& area = Owner().AddComponent<engine::CircleCollider>(kRadius * 1.6f);
    area.SetTrigger(true);
    Owner().AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{this}, kTapPriority);
}

engine::Color SpringInteractionPointView::SpriteColor() const {
    return _sprite ? _sprite->GetColor() : engine::Color{};
}

void SpringInteractionPointView::SetBlinking(bool blinking) {
    if (blinking == _blinking || !_sprite) return;
    _blinking = blinking;
    if (blinking) {
        _remembered = _sprite->GetColor();
        _blinkTime = 0;
    } else {
        _sprite->SetColor(_remembered);
    }
}

void SpringInteractionPointView::Tick(float dt) {
    _taps.NoteDowns();
    if (!_blinking || !_sprite) return;
    // To the highlight colour over half a blink and back over the other half, round and round.
    const float half = Config::ConfigModel::Highlight::HightlightBlinkTimeHalf;
    _blinkTime = std::fmod(_blinkTime + dt, 2 * half);
    const float t = _blinkTime < half ? _blinkTime / half : 2 - _blinkTime / half;
    _sprite->SetColor(Blend(_remembered, Config::ConfigModel::Highlight::HighlightColor, t));
}

void SpringInteractionPointView::OnMouseUp(engine::Vec2 pointer, Core::MouseUpView*) {
    // A camera drag let go over a point picks nothing.
    if (!_onTap || !_taps.IsTap(pointer)) return;
    SetBlinking(!_blinking);
    // The handler may destroy this point (the sketch ends and the creator hides).
    auto onTap = _onTap;
    onTap(*this);
}

}  // namespace Spring
