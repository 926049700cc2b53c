/*
 * Builds the deck, the zone outline and, if the controller has a fill, a two-part bar as child
 * entities on awake. From then on it only reacts to the controller's signals: carried cargo
 * switches the outline, and each handled delivery resizes the bar. The controller must be
 * constructed with its settings before this component awakes, because the choice to build a bar is
 * made once.
 */
#include "game/platform/platform_view.hpp"

#include <algorithm>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/platform/platform_controller.hpp"

namespace Platform {

namespace {

constexpr int kDeckOrder = 15;
constexpr int kZoneOrder = 16;
constexpr int kBarOrder = 890;

engine::MeshRenderer& Quad(engine::Entity& e, float w, float h, engine::Color color, int order) {
    auto& mesh = e.AddComponent<engine::MeshRenderer>();
    // The left edge lies at x = 0 and the height is centred on y = 0, so scaling x stretches the
    // quad to the right from a fixed left end.
    mesh.SetMesh({{{0, -h / 2}, {0, 1}}, {{w, -h / 2}, {1, 1}}, {{w, h / 2}, {1, 0}}, {{0, h / 2}, {0, 0}}},
                 {0, 1, 2, 0, 2, 3});
    mesh.SetColor(color);
    mesh.SetSortingOrder(order);
    return mesh;
}

engine::SpriteRenderer& Sliced(engine::Entity& e, const char* file, engine::Vec2 size, float border, int order) {
    engine::Sprite sprite;
    sprite.Texture = std::string("sprites/platform/") + file;
    sprite.PixelsPerUnit = 64;
    sprite.Border = {border, border, border, border};
    auto& sr = e.AddComponent<engine::SpriteRenderer>(sprite);
    sr.SetDrawMode(engine::SpriteDrawMode::Sliced);
    sr.SetSize(size);
    sr.SetSortingOrder(order);
    return sr;
}

}  // namespace

PlatformView::PlatformView(PlatformController& controller, engine::Vec2 size, engine::Color color)
    : _controller(controller), _size(size), _color(color) {}

bool PlatformView::IsHighlighted() const { return _outline && _outline->Enabled(); }

void PlatformView::OnAwake() {
    engine::Entity& deck = Owner().CreateChild("Deck");
    deck.GetTransform().SetLocalPosition({0, -_size.y / 2 - 0.1f, 0});
    Sliced(deck, "deck.svg", {_size.x, 0.3f}, 5, kDeckOrder).SetColor(_color);

    engine::Entity& zone = Owner().CreateChild("Highlight");
    _outline = &Sliced(zone, "zone.svg", _size, 12, kZoneOrder);
    _outline->SetColor({1.f, 0.86f, 0.35f, 1});
    _outline->SetEnabled(false);

    if (_controller.HasFill()) {
        // The bar is 0.4 narrower than the zone, kept between 0.8 and 2.4: a zone 2 wide gives
        // 1.6, one 5 wide gives 2.4, one 1 wide gives 0.8.
        const float width = std::min(kBarWidth, std::max(_size.x - 0.4f, 0.8f));
        engine::Entity& bar = Owner().CreateChild("FillBar");
        bar.GetTransform().SetLocalPosition({0, _size.y / 2 + 0.35f, 0});
        engine::Entity& back = bar.CreateChild("Back");
        // Starting 0.04 further left and being 0.08 wider and higher leaves an even 0.04 rim
        // around the fill.
        back.GetTransform().SetLocalPosition({-width / 2 - 0.04f, 0, 0});
        Quad(back, width + 0.08f, kBarHeight + 0.08f, engine::Color::FromRgb8(45, 52, 64), kBarOrder);
        engine::Entity& fill = bar.CreateChild("Fill");
        fill.GetTransform().SetLocalPosition({-width / 2, 0, 0});
        _fill = &Quad(fill, width, kBarHeight, _color, kBarOrder + 1);
        ShowFill(_controller.FillPerc());
        // The controller updates its fill before raising OnHandleCargo, so FillPerc already
        // includes this delivery.
        _onHandle =
            _controller.OnHandleCargo.Subscribe([this](Cargo::CargoController&) { ShowFill(_controller.FillPerc()); });
    }
    _onIn = _controller.OnCargoInZone.Subscribe([this](Cargo::CargoController&) { _outline->SetEnabled(true); });
    // Asks the controller instead of switching off, since another carried piece may still be in
    // the zone.
    _onOut = _controller.OnCargoOutZone.Subscribe(
        [this](Cargo::CargoController&) { _outline->SetEnabled(_controller.HaveCargoInZone()); });
}

void PlatformView::OnDestroy() {
    // The handlers capture this, so they are released before the component goes away.
    _onIn.Reset();
    _onOut.Reset();
    _onHandle.Reset();
}

void PlatformView::ShowFill(float perc) {
    _shownFill = std::clamp(perc, 0.f, 1.f);
    // The scale stays just above zero to avoid a degenerate transform, while _shownFill keeps the
    // exact 0.
    if (_fill) _fill->Owner().GetTransform().SetLocalScale({std::max(_shownFill, 0.0001f), 1, 1});
}

}  // namespace Platform
