#include "game/dad/dad_model.hpp"

#include "engine/input/input.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/app/translation.hpp"
#include "game/dad/dad_item.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/player/player_model.hpp"

namespace Dad {

using Core::AvailabilityType;

DadModel::DadModel(IDadItemFactory& factory, const IScreenToWorldModel& camera, const Grid::GridModel& grid,
                   const DadItemsStaticRepository& catalogue, DadItemObserver& observer, Player::PlayerModel& player,
                   IErrorSink& errors, IDesignSaver& saver, PointerOverUi overUi)
    : _factory(factory),
      _camera(camera),
      _grid(grid),
      _catalogue(catalogue),
      _observer(observer),
      _player(player),
      _errors(errors),
      _saver(saver),
      _overUi(std::move(overUi)) {}

void DadModel::BeginDrag(DadItemController& part, engine::Vec2 screenPos) {
    if (part.IsDead()) return;
    Start(part, false, screenPos);
}

DadItemController* DadModel::BeginDrag(CranePartType type, engine::Vec2 screenPos) {
    const DadItemTemplate* origin = _catalogue.Get(type);
    if (!origin) return nullptr;
    DadItemInstaller::Settings settings;
    settings.DadItem.CranePartType = type;
    DadItem::SupplementOrigin(settings.DadItem, *origin);
    DadItemController* part = _factory.Create(settings);
    if (!part) return nullptr;
    Start(*part, true, screenPos);
    return part;
}

void DadModel::Start(DadItemController& part, bool isCreateDrag, engine::Vec2 screenPos) {
    // One pointer drives the garage, but a drag left open must not leave an unpaid part behind.
    if (_dragItem) EndDrag(screenPos);
    _dragItem = &part;
    _dragItemOnDie = part.OnDie.Subscribe([this](Core::DeathReason) {
        _dragItem = nullptr;
        _isCreateDrag = false;
        _dragItemOnDie.Reset();
    });
    _isCreateDrag = isCreateDrag;
    _startDragPos = part.PosModel().CellPos();
    // A verdict left from an earlier drag does not describe this part.
    _lastCellStatus = AvailabilityType::Undefined;
    UpdateDragPosition(screenPos);
    OnBeginDrag(part);
}

void DadModel::Drag(engine::Vec2 screenPos) {
    if (!_dragItem) return;
    UpdateDragPosition(screenPos);
    OnDrag(*_dragItem);
}

void DadModel::UpdateDragPosition(engine::Vec2 screenPos) {
    DadItemController& part = *_dragItem;
    const engine::Vec3 p = _camera.ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
    const float c = _grid.CellSize();
    const engine::Vec2Int size = part.SizeModel().Size();
    // The box is centred on the pointer and snapped to cells.
    const engine::Vec2Int anchor =
        _grid.GetCell({p.x - c * float(size.x) * 0.5f + c * 0.5f, p.y - c * float(size.y) * 0.5f + c * 0.5f, 0});
    if (anchor == part.PosModel().CellPos()) return;
    _lastCellStatus = part.Ruleset().CheckAvailability(anchor, size);
    // The part follows the pointer even onto taken cells or off the grid; the cells show the verdict.
    part.PosModel().SetCellPos(anchor);
}

void DadModel::CancelDrag() {
    if (!_dragItem) return;
    DadItemController& part = *_dragItem;
    const bool isCreateDrag = _isCreateDrag;
    _dragItemOnDie.Reset();
    _dragItem = nullptr;
    _isCreateDrag = false;
    if (isCreateDrag)
        part.Die(Core::DeathReason::Silent);
    else
        part.PosModel().SetCellPos(_startDragPos);
    // The cells stop showing the verdict; the store still holds the design as it was.
    _observer.Place(part);
    OnEndDrag(part);
}

void DadModel::EndDrag(engine::Vec2 screenPos) {
    if (!_dragItem) return;
    // Let go over a panel, a dialog or a button: the player put the part back, not down.
    if (_overUi && _overUi(screenPos)) {
        CancelDrag();
        return;
    }
    // A new part still off every cell (the pointer never reached the grid) was never put anywhere.
    if (_isCreateDrag && _lastCellStatus == AvailabilityType::Undefined) {
        CancelDrag();
        return;
    }
    DadItemController& part = *_dragItem;
    const bool isCreateDrag = _isCreateDrag;
    // Cleared before anything can re-enter (a removed part raises its death, a message may start a tutorial).
    _dragItemOnDie.Reset();
    _dragItem = nullptr;
    _isCreateDrag = false;

    // A purchase or a move is one change of the store: the money and the design are committed together.
    engine::Prefs::Transaction action(engine::Prefs::Current());
    bool removed = false;
    if (_lastCellStatus == AvailabilityType::UnAvailable) {
        if (isCreateDrag) {
            part.Die(Core::DeathReason::Silent);
            removed = true;
            _errors.Set(ErrorType::Undefined, App::Translation::__("PlaceIsTaken"));
        } else {
            part.PosModel().SetCellPos(_startDragPos);
        }
    }
    if (isCreateDrag && !removed) {
        // The price of the part as dropped, so removing it later never refunds more than it cost.
        const float price = part.FullPrice();
        if (_player.IsMoneyEnought(price) && _player.SubMoney(price)) {
            _observer.Priced(part, -price);
        } else {
            part.Die(Core::DeathReason::Silent);
            removed = true;
            _errors.Set(ErrorType::NotEnoughMoney, App::Translation::__("NotEnoughMoney"));
        }
    }
    // A new part that was taken back changed nothing, and storing then could only replace the message above.
    if (!(isCreateDrag && removed)) _saver.SaveFromStage();
    action.Commit();
    _observer.Place(part);
    OnEndDrag(part);
}

void DadDragReleaseGuard::LateTick() {
    const engine::Input& in = engine::Input::Current();
    if (_dad.DragItem() && !in.GetMouseButton()) _dad.EndDrag(in.MousePosition());
}

}  // namespace Dad
