// Drag and drop of garage parts: moving a part with the pointer, snapped to cells, and settling it on release
// with the placement, money and message rules. One per garage scene.
#pragma once
#include <functional>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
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
    // "Is this screen point over a panel, a dialog or a button".
    using PointerOverUi = std::function<bool(engine::Vec2 screen)>;

    DadModel(IDadItemFactory& factory, const IScreenToWorldModel& camera, const Grid::GridModel& grid,
             const DadItemsStaticRepository& catalogue, DadItemObserver& observer, Player::PlayerModel& player,
             IErrorSink& errors, IDesignSaver& saver, PointerOverUi overUi = {});

    // Starts moving a placed part. A drag still open is settled first.
    void BeginDrag(DadItemController& part, engine::Vec2 screenPos);
    // Creates a part of that kind from the parts list and starts moving it; nullptr (and no drag) when the kind
    // cannot be made. A drag still open is settled first.
    DadItemController* BeginDrag(CranePartType type, engine::Vec2 screenPos);
    // Moves the dragged part; nothing without a drag.
    void Drag(engine::Vec2 screenPos);
    // Settles the drag released at `screenPos`: over the UI it is cancelled (below); a new part that never
    // reached a cell is taken back silently; an unavailable cell removes a new part ("PlaceIsTaken") or puts a
    // placed one back where the drag started; a new part is paid for or removed ("NotEnoughMoney"); a changed
    // design is stored. Nothing without a drag.
    void EndDrag(engine::Vec2 screenPos);
    // Ends the drag as if it never happened: a new part is removed unpaid, a placed one goes back where the
    // drag started, and nothing is stored. Nothing without a drag.
    void CancelDrag();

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
    PointerOverUi _overUi;

    DadItemController* _dragItem = nullptr;
    engine::Subscription _dragItemOnDie;
    engine::Vec2Int _startDragPos = Core::AUtils::NegativeInfinity;
    Core::AvailabilityType _lastCellStatus = Core::AvailabilityType::Undefined;
    bool _isCreateDrag = false;
};

// Settles a drag whose release reached no part (the pointer left the dragged part, or the release landed where
// nothing listens): once the frame's presses and releases have been handed out, an open drag with the pointer
// up is ended at the pointer, which cancels it over the UI.
class DadDragReleaseGuard : public engine::ILateTickable {
public:
    explicit DadDragReleaseGuard(DadModel& dad) : _dad(dad) {}
    void LateTick() override;

private:
    DadModel& _dad;
};

}  // namespace Dad
