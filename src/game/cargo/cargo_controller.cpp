#include "game/cargo/cargo_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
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

void CargoController::LogEvent(const char* what) const {
    const engine::Vec3 at = _root.GetTransform().Position();
    const Health::HelthableModel& h = _model.Health();
    engine::Log::Info("Cargo {} {} at ({:.2f}, {:.2f}), health {:.2f}/{:.2f}, price {:.2f}", ToString(Type()), what,
                      at.x, at.y, h.Hp(), h.MaxHp(), Price());
}

void CargoController::OnHit(float damage) {
    const CargoModel& m = _model;
    // A finishing blow costs what was left, not the whole of its force: the label never shows more than the
    // piece was still worth.
    const float taken = std::min(damage, _hpBefore - _hpNow);
    // Knocks worth noticing go into the log, so a report of a crate that lost its value says where and how.
    if (taken >= kMinLoggedKnock * m.Health().MaxHp()) {
        const engine::Vec3 at = _root.GetTransform().Position();
        engine::Log::Info("Cargo {} knocked at ({:.2f}, {:.2f}): health -{:.3f}, {:.3f}/{:.2f} left", ToString(Type()),
                          at.x, at.y, taken, _hpNow, m.Health().MaxHp());
    }
    if (!_options.ShowPriceLoss) return;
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
    LogEvent("picked up");
    _model.OnPickUp();
}

void CargoController::Drop() {
    if (!_model.IsPickedUp()) return;
    _root.SetParent(_hill ? _hill : _initParent, true);
    _model.SetPickedUp(false);
    LogEvent("dropped");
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
