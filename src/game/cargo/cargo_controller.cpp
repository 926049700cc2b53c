#include "game/cargo/cargo_controller.hpp"

#include <algorithm>

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/cargo/cargo_price_decrease_label.hpp"
#include "game/config/config_model.hpp"

namespace Cargo {

CargoController::CargoController(CargoModel& model, engine::Entity& root, Options options)
    : _model(model), _root(root), _options(options) {}

void CargoController::Initialize() {
    Health::HelthableModel& health = _model.Health();
    _hpBefore = _hpNow = health.Hp();
    _onHp = health.OnHpChanged.Subscribe([this](float hp) {
        _hpBefore = _hpNow;
        _hpNow = hp;
        if (_model.Health().IsHelthable()) _model.OnPriceChanged(_model.Price());
    });
    _onHit = health.OnHit.Subscribe([this](float damage) { OnHit(damage); });
    // A remembered parent or hill that goes away must not be returned to.
    _onParentGone = _root.GetScene().OnEntityDestroying.Subscribe([this](engine::Entity& e) {
        if (&e == _initParent) _initParent = nullptr;
        if (&e == _hill) _hill = nullptr;
    });
}

void CargoController::OnHit(float damage) {
    if (!_options.ShowPriceLoss) return;
    const CargoModel& m = _model;
    // A finishing blow costs what was left, not the whole of its force: the label never shows more than the
    // piece was still worth.
    const float taken = std::min(damage, _hpBefore - _hpNow);
    const float loss = CargoModel::LossOf(m.Size(), m.Origin().InitialPrice, taken, m.Health().MaxHp());
    if (loss <= kMinShownLoss) return;
    CargoPriceDecreaseLabel::Show(_root.GetScene(), _root.GetTransform().Position(), loss);
    OnPriceLossShown(loss);
}

void CargoController::PickUp(engine::Entity* crane) {
    if (IsDead() || _model.IsPickedUp()) return;
    _initParent = _root.Parent();
    if (crane) _root.SetParent(crane, true);
    _model.SetPickedUp(true);
    _model.OnPickUp();
}

void CargoController::Drop() {
    if (!_model.IsPickedUp()) return;
    _root.SetParent(_hill ? _hill : _initParent, true);
    _model.SetPickedUp(false);
    _model.OnDrop();
}

void CargoController::InHill(engine::Entity& hill) {
    _hill = &hill;
    if (!_model.IsPickedUp() && !IsDead()) _root.SetParent(&hill, true);
}

void CargoController::OutHill(engine::Entity& hill) {
    if (_hill == &hill) _hill = nullptr;
}

void CargoController::HandleToPlatform(engine::Entity& platform) {
    if (IsDead()) return;
    _model.OnHandled(platform);
    Die(Core::DeathReason::Silent);
}

}  // namespace Cargo
