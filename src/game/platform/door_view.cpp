/*
 * Turns deliveries into door movement. A platform's cargo signal makes the observer average the
 * fills and call Open, which stores the value and raises OnOpen; the sliding door answers by
 * starting a slide that Tick carries out. SlideStep is the one place that changes the leaf's
 * opening, keeping sprite and collider the same height.
 */
#include "game/platform/door_view.hpp"

#include <algorithm>

#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/platform/platform_controller.hpp"

namespace Platform {

namespace {
constexpr int kLeafOrder = 12;
constexpr int kBeamOrder = 13;
}  // namespace

void DoorView::Open(float perc) {
    _openedPerc = std::clamp(perc, 0.f, 1.f);
    OnOpen(_openedPerc);
}

// The doorway is at least 0.3 high, twice kOpenHeight, so opening always shortens the leaf.
SlidingDoorView::SlidingDoorView(engine::Vec2 size, engine::Color color)
    : _size{std::max(size.x, 0.2f), std::max(size.y, kOpenHeight * 2)}, _color(color) {}

// Blends from the full height to kOpenHeight: a doorway 3 high at 0.5 gives 3 + 0.5 * (0.15 - 3) =
// 1.575.
float SlidingDoorView::LeafHeight() const {
    const float p = std::clamp(_perc, 0.f, 1.f);
    return _size.y + p * (kOpenHeight - _size.y);
}

void SlidingDoorView::OnAwake() {
    const float leafWidth = std::max(_size.x * 0.8f, 0.2f);
    _box = &Owner().AddComponent<engine::BoxCollider>(engine::Vec2{leafWidth, _size.y});

    engine::Entity& leaf = Owner().CreateChild("Leaf");
    engine::Sprite sprite;
    sprite.Texture = "sprites/platform/door_leaf.svg";
    sprite.PixelsPerUnit = 64;
    sprite.Border = {4, 8, 4, 8};
    _leaf = &leaf.AddComponent<engine::SpriteRenderer>(sprite);
    _leaf->SetDrawMode(engine::SpriteDrawMode::Sliced);
    _leaf->SetColor(_color);
    _leaf->SetSortingOrder(kLeafOrder);

    engine::Entity& beam = Owner().CreateChild("Beam");
    // The beam overlaps the doorway's top by 0.05, so no gap shows: for a height of 3 it spans
    // 1.45 to 1.75.
    beam.GetTransform().SetLocalPosition({0, _size.y / 2 + kBeamHeight / 2 - 0.05f, 0});
    engine::Sprite beamSprite;
    beamSprite.Texture = "sprites/platform/door_frame.svg";
    beamSprite.PixelsPerUnit = 64;
    beamSprite.Border = {5, 5, 5, 5};
    auto& beamSr = beam.AddComponent<engine::SpriteRenderer>(beamSprite);
    beamSr.SetDrawMode(engine::SpriteDrawMode::Sliced);
    beamSr.SetSize({_size.x, kBeamHeight});
    beamSr.SetSortingOrder(kBeamOrder);

    // Gives the leaf its closed size and place at once; Tick would not do so, because _time starts
    // at kOpenTime.
    SlideStep(0);
    _onOpen = OnOpen.Subscribe([this](float) { Slide(OpenedPerc()); });
}

// The handler captures this, so the subscription must end with the component.
void SlidingDoorView::OnDestroy() { _onOpen.Reset(); }

// Starts from the current opening, so a new target in mid-slide causes no jump. Each slide takes
// the full kOpenTime, however short the distance.
void SlidingDoorView::Slide(float toPerc) {
    _from = _perc;
    _to = std::clamp(toPerc, 0.f, 1.f);
    _time = 0;
}

void SlidingDoorView::Tick(float dt) {
    if (_time >= kOpenTime) return;
    // Capping the time makes the last ratio exactly 1, so a long frame cannot carry the leaf past
    // its target.
    _time = std::min(_time + dt, kOpenTime);
    SlideStep(_from + (_to - _from) * (_time / kOpenTime));
}

// The top edge stays fixed: in a doorway 3 high, a leaf of 1.575 has its centre at 0.7125 and its
// top still at 1.5.
void SlidingDoorView::SlideStep(float p) {
    _perc = std::clamp(p, 0.f, 1.f);
    const float h = LeafHeight();
    // The leaf hangs from the top of the doorway: its centre rises as it shortens.
    const float centre = _size.y / 2 - h / 2;
    if (_box) {
        _box->SetSize({_box->Size().x, h});
        _box->SetOffset({0, centre});
    }
    if (_leaf) {
        _leaf->Owner().GetTransform().SetLocalPosition({0, centre, 0});
        _leaf->SetSize({std::max(_size.x * 0.8f, 0.2f), h});
    }
}

// Platforms are kept as plain pointers and must stay alive while deliveries can arrive.
// Subscribing does not move the door; the next delivery does.
void DoorPlatformObserver::Subscribe(PlatformController& platform) {
    _platforms.push_back(&platform);
    _subscriptions.push_back(platform.OnHandleCargo.Subscribe([this](Cargo::CargoController&) { Update(); }));
}

// Fills of 0.5 and 1 open the door to 0.75. The empty check prevents a division by zero.
void DoorPlatformObserver::Update() {
    if (_platforms.empty()) return;
    float sum = 0;
    for (const PlatformController* p : _platforms) sum += p->FillPerc();
    _door.Open(sum / float(_platforms.size()));
}

}  // namespace Platform
