/*
 * Starts the weld effect for one contact from the geometry its ContactModel computes, and stops
 * and releases it when the contact dies. The constructor only stores its inputs and subscribes to
 * OnDie; the weld itself waits for Initialize.
 */
#include "game/contact/contact_controller.hpp"

#include "game/storage/i_storage_manufacture_load_model.hpp"

namespace Contact {

ContactController::ContactController(ContactModel& model, const Grid::GridModel& grid, IContactWeldingEffects* effects,
                                     const Storage::IStorageManufactureLoadModel* loading)
    : _model(model), _grid(grid), _effects(effects), _loading(loading) {
    _onDie = OnDie.Subscribe([this](Core::DeathReason) {
        if (_welding) _welding->Stop();
        _welding.reset();
    });
}

void ContactController::Initialize() {
    // When this returns early `_welding` stays null, which is why the death handler checks it.
    if (!_effects || (_loading && _loading->IsLoading())) return;
    const auto edge = _model.WorldEdge(_grid);
    const engine::Vec3 start = _model.WorldPosition(_grid);
    // An Edge surface on a shared cell has no side to run along, so both ends fall back to the
    // marker's point.
    const bool alongEdge = _model.ContactDesc().ContactSurfaceType == ContactSurfaceType::Edge &&
                           _model.Side() != ContactSideType::Undefined;
    _welding = _effects->Weld(alongEdge ? edge[0] : start, alongEdge ? edge[1] : start,
                              _model.ContactDesc().ContactSurfaceType);
}

}  // namespace Contact
