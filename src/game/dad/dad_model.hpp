// Drag and drop of garage parts: moving a part with the pointer, snapped to cells, and settling it on release
// with the placement, money and message rules. One per garage scene.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/core/a_utils.hpp"
#include "game/core/availability_type.hpp"
#include "game/dad/crane_part_type.hpp"
#include "game/dad/i_dad_item_factory.hpp"
#include "game/dad/i_design_saver.hpp"
#include "game/dad/i_error_sink.hpp"
#include "game/dad/i_screen_to_world_model.hpp"
#include "game/grid/grid_model.hpp"

namespace Player {
class PlayerModel;
}

namespace Dad {

class DadItemController;
class DadItemObserver;
class DadItemsStaticRepository;

class DadModel {
public:
    DadModel(IDadItemFactory& factory, const IScreenToWorldModel& camera, const Grid::GridModel& grid,
             const DadItemsStaticRepository& catalogue, DadItemObserver& observer, Player::PlayerModel& player,
             IErrorSink& errors, IDesignSaver& saver);

    // Starts moving a placed part. A drag still open is settled first.
    void BeginDrag(DadItemController& part, engine::Vec2 screenPos);
    // Creates a part of that kind from the parts list and starts moving it; nullptr (and no drag) when the kind
    // cannot be made. A drag still open is settled first.
    DadItemController* BeginDrag(CranePartType type, engine::Vec2 screenPos);
    // Moves the dragged part; nothing without a drag.
    void Drag(engine::Vec2 screenPos);
    // Settles the drag: an unavailable cell removes a new part ("PlaceIsTaken") or puts a placed one back where
    // the drag started; a new part is paid for or removed ("NotEnoughMoney"); a changed design is stored. The
    // position is not used. Nothing without a drag.
    void EndDrag(engine::Vec2 screenPos);

    DadItemController* DragItem() const { return _dragItem; }
    engine::Vec2Int StartDragPos() const { return _startDragPos; }
    Core::AvailabilityType LastCellStatus() const { return _lastCellStatus; }
    bool IsCreateDrag() const { return _isCreateDrag; }

    engine::Signal<DadItemController&> OnBeginDrag;
    engine::Signal<DadItemController&> OnDrag;
    engine::Signal<DadItemController&> OnEndDrag;

private:
    void Start(DadItemController& part, bool isCreateDrag, engine::Vec2 screenPos);
    void UpdateDragPosition(engine::Vec2 screenPos);

    IDadItemFactory& _factory;
    const IScreenToWorldModel& _camera;
    const Grid::GridModel& _grid;
    const DadItemsStaticRepository& _catalogue;
    DadItemObserver& _observer;
    Player::PlayerModel& _player;
    IErrorSink& _errors;
    IDesignSaver& _saver;

    DadItemController* _dragItem = nullptr;
    engine::Subscription _dragItemOnDie;
    engine::Vec2Int _startDragPos = Core::AUtils::NegativeInfinity;
    Core::AvailabilityType _lastCellStatus = Core::AvailabilityType::Undefined;
    bool _isCreateDrag = false;
};

}  // namespace Dad
