/*
 * Reads the stored design, empties the stage, checks the design, builds its parts and then trims
 * the springs and ropes to the parts that were really built. The links are set after the clearing
 * because the clearing forgets them. IsLoading is true from before the clearing until just before
 * OnLoad.
 */
#include "game/storage/storage_manufacture_load_model.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/storage/dad_save_data_checker.hpp"

namespace Storage {

bool StorageManufactureLoadModel::LoadIntoStage(LoadSettings settings) {
    DadSaveData data;
    _load.Load(data);
    _isLoading = true;
    _clear.ClearStage();
    DadSaveDataChecker::Check(data, _catalogue, _grid);

    // All parts exist before the first spring or rope looks for its parts.
    std::vector<Dad::DadItem> built;
    built.reserve(data.Items.size());
    for (Dad::DadItem& item : data.Items) {
        const Dad::DadItemTemplate* origin = _catalogue.Get(item.CranePartType);
        Dad::DadItemController* part = nullptr;
        if (origin) {
            Dad::DadItemInstaller::Settings partSettings;
            partSettings.DadItem = Dad::DadItem::Supplement(item, *origin);
            part = _factory.Create(partSettings);
        }
        if (!part) {
            engine::Log::Warning("The stored part {} at ({}, {}) could not be made and is dropped",
                                 Dad::ToString(item.CranePartType), item.CellPos.x, item.CellPos.y);
            continue;
        }
        part->PosModel().SetCellPos(item.CellPos);
        part->SizeModel().SetSize(item.Size);
        _observer.Place(*part);
        built.push_back(item);
    }
    // From here the design holds only built parts, so a link naming a part the factory refused is
    // dropped as well.
    data.Items = std::move(built);
    DadSaveDataChecker::CheckLinks(data, _grid);
    _links.Set(std::move(data.Springs), std::move(data.Ropes));

    if (settings.RepositionCamera) RepositionCamera(data);
    _isLoading = false;
    OnLoad();
    return true;
}

void StorageManufactureLoadModel::RepositionCamera(const DadSaveData& data) {
    if (!_camera || data.Items.empty()) return;
    engine::Vec2Int min = data.Items.front().CellPos;
    engine::Vec2Int max = min;
    for (const Dad::DadItem& item : data.Items) {
        min = {std::min(min.x, item.CellPos.x), std::min(min.y, item.CellPos.y)};
        // The far edge is CellPos plus Size. Parts at (17, 12) sized 5x1 and (19, 13) sized 1x6
        // give min (17, 12), max (22, 19) and so a 5x7 box.
        max = {std::max(max.x, item.CellPos.x + item.Size.x), std::max(max.y, item.CellPos.y + item.Size.y)};
    }
    const engine::Vec2Int size{max.x - min.x, max.y - min.y};
    _camera->SetPosition(_grid.GetWorldBoxCenterPos(min, size));
    // Half the design's height in cells plus two, so it fits with a margin.
    const float c = _grid.CellSize();
    // Only the height counts. With a cell size of 1 and a height of 7 this is 1 + 3.5 + 1 = 5.5.
    const float zoom = c + c * float(size.y) * 0.5f + 1;
    // The zoom value is only raised; one that is already large enough stays.
    if (_camera->Zoom() < zoom) _camera->SetZoom(zoom);
}

}  // namespace Storage
