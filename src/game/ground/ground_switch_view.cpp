/*
 * Builds the switch post as a small tree of entities (post, handle, two lamps) and keeps it in
 * step with the controller. GroundSwitchView::OnAwake creates the tree, shows the side selected so
 * far and subscribes to the controller's two signals. A switch signal relights the lamps and
 * starts the handle's slide; the trigger area signal starts or stops the blinking. Lamps and
 * handle then animate themselves in their own Tick, from the state those calls left behind.
 */
#include "game/ground/ground_switch_view.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/config/config_model.hpp"

namespace Ground {

namespace {
using Blink = Config::ConfigModel::Ground;
constexpr float kPostHeight = 4;  // the post picture's height in world units
// At this scale the 128 pixel post picture is 4 units high, which has to agree with kPostHeight.
constexpr float kPixelsPerUnit = 32;
const engine::Color kTopLight = engine::Color::FromRgb8(98, 214, 84);
const engine::Color kBottomLight = engine::Color::FromRgb8(255, 150, 40);
}  // namespace

// The renderer's colour at this moment becomes the lit colour, so it must be set before the
// component is added.
SideLightView::SideLightView(SwitchSide side, engine::SpriteRenderer& sr)
    : _side(side), _sr(sr), _initColor(sr.GetColor()) {}

void SideLightView::SetLit(bool lit) {
    _lit = lit;
    // While blinking, Tick owns the colour and picks up the new _lit through Current() on its next
    // step.
    if (!_blinking) _sr.SetColor(Current());
}

void SideLightView::SetBlinking(bool blinking) {
    _blinking = blinking;
    _time = 0;
    _sr.SetColor(Current());
}

void SideLightView::Tick(float dt) {
    if (!_blinking) return;
    _time += dt;
    const float t = std::fmod(_time, 2 * Blink::BlinkTime) / Blink::BlinkTime;
    engine::Color c = Current();
    // t runs from 0 to 2 over one blink: alpha falls to zero at t = 1 and returns. At t = 0.25 the
    // factor is 0.75, at t = 1.5 it is 0.5.
    c.a *= t <= 1 ? 1 - t : t - 1;
    _sr.SetColor(c);
}

void GroundSwitchHandler::OnAwake() {
    // Whatever position the handle has on waking is stored as the top one, so it must be placed
    // there before this runs.
    const engine::Vec3 p = Owner().GetTransform().LocalPosition();
    _positions[SwitchSide::Top] = {p.x, p.y};
    _positions[SwitchSide::Bottom] = _bottomPos;
}

void GroundSwitchHandler::MoveTo(SwitchSide side) {
    auto it = _positions.find(side);
    // A side without a stored position, such as Undefined, is ignored, and so is the side the
    // handle already has or is heading for.
    if (it == _positions.end() || side == _side) return;
    _side = side;
    const engine::Vec3 p = Owner().GetTransform().LocalPosition();
    // Starting from the current position rather than the old side's end lets a slide be reversed
    // halfway without a jump; the way back still takes the full kMoveTime.
    _from = {p.x, p.y};
    _to = it->second;
    _time = 0;
    _moving = true;
}

void GroundSwitchHandler::Tick(float dt) {
    if (!_moving) return;
    _time += dt;
    const float t = std::min(1.f, _time / kMoveTime);
    // Smoothstep, slow at both ends: t = 0.25 gives about 0.16, t = 0.5 gives 0.5. As t is capped
    // at 1, the last step lands exactly on _to.
    const float eased = t * t * (3 - 2 * t);
    const engine::Vec2 p = _from + (_to - _from) * eased;
    Owner().GetTransform().SetLocalPosition({p.x, p.y, 0});
    if (t >= 1) _moving = false;
}

SideLightView* GroundSwitchView::Light(SwitchSide side) const {
    // Null for Undefined, and for either side until OnAwake has made the lamps.
    for (SideLightView* l : _sideLights)
        if (l->Side() == side) return l;
    return nullptr;
}

void GroundSwitchView::OnAwake() {
    engine::Entity& post = Owner().CreateChild("Post");
    // Puts the post's lower edge on the area's lower edge: for a height of 6 the centre is at -3 +
    // 2 = -1.
    post.GetTransform().SetLocalPosition({0, -_areaHeight / 2 + kPostHeight / 2, 0});
    engine::Sprite postSprite;
    postSprite.Texture = "sprites/ground/switch_post.svg";
    postSprite.PixelsPerUnit = kPixelsPerUnit;
    post.AddComponent<engine::SpriteRenderer>(postSprite).SetSortingOrder(kSortingOrder);

    // Picture coordinates: the post is 48 x 128 pixels, its slot runs from y 14 to 54 at x 24.
    auto at = [](float px, float py) { return engine::Vec2{(px - 24) / kPixelsPerUnit, (64 - py) / kPixelsPerUnit}; };
    // These give (-0.1875, 1.375) and (-0.1875, 0.5), a slide of 0.875 units straight down.
    const engine::Vec2 top = at(18, 20), bottom = at(18, 48);
    engine::Entity& handle = post.CreateChild("Handle");
    handle.GetTransform().SetLocalPosition({top.x, top.y, 0});
    engine::Sprite handleSprite;
    handleSprite.Texture = "sprites/ground/switch_handle.svg";
    handleSprite.PixelsPerUnit = 48;
    handle.AddComponent<engine::SpriteRenderer>(handleSprite).SetSortingOrder(kSortingOrder + 1);
    _handler = &handle.AddComponent<GroundSwitchHandler>(bottom);

    for (auto [side, py, color] : {std::tuple{SwitchSide::Top, 20.f, kTopLight},
                                   std::tuple{SwitchSide::Bottom, 48.f, kBottomLight}}) {
        engine::Entity& lamp = post.CreateChild(side == SwitchSide::Top ? "TopLight" : "BottomLight");
        const engine::Vec2 p = at(36, py);
        lamp.GetTransform().SetLocalPosition({p.x, p.y, 0});
        engine::Sprite s;
        s.Texture = "sprites/ground/switch_light.svg";
        s.PixelsPerUnit = 40;
        auto& sr = lamp.AddComponent<engine::SpriteRenderer>(s);
        sr.SetColor(color);
        sr.SetSortingOrder(kSortingOrder + 1);
        _sideLights.push_back(&lamp.AddComponent<SideLightView>(side, sr));
    }
    auto showSide = [this](SwitchSide side) {
        for (SideLightView* l : _sideLights) l->SetLit(l->Side() == side);
    };
    // Until a side is chosen both lamps are lit.
    if (_controller.SelectedSide() != SwitchSide::Undefined) showSide(_controller.SelectedSide());
    if (_controller.SelectedSide() == SwitchSide::Bottom) {
        // Moved there first, so the MoveTo below starts and ends at the same point and the handle
        // doesn't visibly slide when the stage opens.
        handle.GetTransform().SetLocalPosition({bottom.x, bottom.y, 0});
        _handler->MoveTo(SwitchSide::Bottom);
    }
    // showSide is copied into the callback because the local one is gone once OnAwake returns.
    _onSwitch = _controller.OnSwitch.Subscribe([this, showSide](SwitchSide side) {
        showSide(side);
        _handler->MoveTo(side);
    });
    _onInArea = _controller.OnInTriggerArea.Subscribe([this](bool in) {
        for (SideLightView* l : _sideLights) l->SetBlinking(in);
    });
}

void GroundSwitchView::OnDestroy() {
    _onSwitch.Reset();
    _onInArea.Reset();
}

}  // namespace Ground
