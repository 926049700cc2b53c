/*
 * Turns the living garage parts and the kept springs and ropes into one design and hands it to the
 * store. SaveFromStage holds the guards and the side effects; Collect only reads, and reports the
 * links it had to leave out.
 */
#include "game/storage/storage_manufactore_save_model.hpp"

#include "engine/core/log.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/storage/dad_save_data_checker.hpp"

namespace Storage {

DadSaveData StorageManufactoreSaveModel::Collect(DadSaveData* dropped) const {
    DadSaveData data;
    data.Items.reserve(_items.Cnt());
    _items.Go([&](const Dad::DadItemController& part) {
        if (part.IsDead()) return;
        Dad::DadItem item;
        item.CranePartType = part.TypeModel().CranePartType();
        item.CellPos = part.PosModel().CellPos();
        item.Size = part.SizeModel().Size();
        item.Id = part.IdModel().Id();
        const auto& principles = part.ActionPrinciplesModel();
        // Angle and mirroring are copied only where the part's principles apply them; otherwise
        // the item keeps its default value.
        if (principles.IsActionPrincipleApplied(Dad::ActionPrinciple::Rotate)) item.Angle = part.AngleModel().Angle();
        if (principles.IsActionPrincipleApplied(Dad::ActionPrinciple::Mirror))
            item.IsMirrored = part.MirrorModel().IsMirrored();
        data.Items.push_back(std::move(item));
    });
    data.Springs = _links.Springs();
    data.Ropes = _links.Ropes();
    // Springs and ropes are written only together with the parts they name.
    DadSaveDataChecker::CheckLinks(data, _grid, engine::LogLevel::Info, dropped);
    return data;
}

bool StorageManufactoreSaveModel::SaveFromStage() {
    if (_clear.IsClearing()) return false;
    if (_items.Cnt() == 0) {
        _errors.Set(Dad::ErrorType::Undefined, NO_ITEMS_TEXT);
        return false;
    }
    DadSaveData dropped;
    DadSaveData data = Collect(&dropped);
    // The kept list is replaced before the signals go out, so a listener already sees it without
    // the dropped links.
    _links.Set(data.Springs, data.Ropes);
    for (const DadSpring& spring : dropped.Springs) _links.OnSpringDropped(spring);
    for (const DadRope& rope : dropped.Ropes) _links.OnRopeDropped(rope);
    // Raised before the write, so a listener learns of the attempt and only the return value tells
    // its outcome.
    OnSave();
    return _save.Save(data);
}

}  // namespace Storage
