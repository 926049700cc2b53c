// The rope creator: the player picks a kind, taps a lifting engine, taps wheels in order and taps empty space;
// the sketch follows each tap with a line and the running price, and the last tap buys the rope.
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/creator/creator_controller.hpp"
#include "game/creator/creator_sketch_point_model.hpp"
#include "game/rope/rope_template.hpp"

namespace engine {
class Entity;
class LineRenderer;
class Scene;
class WorldText;
}  // namespace engine
namespace Grid {
class GridModel;
}
namespace Dad {
class DadItemController;
class DadItemsRepository;
class IErrorSink;
enum class CranePartCategory;
}  // namespace Dad
namespace Player {
class PlayerModel;
}

namespace Rope {

class RopeCatchRegistry;
class RopesManufactureController;
class RopeController;

class RopeCreatorController : public Creator::CreatorController,
                              public engine::IInitializable,
                              public engine::IDisposable {
public:
    struct Services {
        engine::Scene& Scene;
        const Grid::GridModel& Grid;
        Dad::DadItemsRepository& Items;
        RopesManufactureController& Ropes;
        RopeCatchRegistry& Catches;
        Player::PlayerModel& Player;
        Dad::IErrorSink& Errors;
        // The cell under the pointer for the free end (screen to world to cell); none leaves the sketch unfinished.
        std::function<engine::Vec2Int()> PointerCell;
        // Empty-space taps (the camera's); may be null.
        engine::Signal<>* OnVoidTap = nullptr;
    };
    RopeCreatorController(CreatorsSource creators, Services services);
    ~RopeCreatorController() override;

    void Initialize() override;
    void Dispose() override;

    // Makes the kind current and raises OnSetRope with it.
    void SetRopeViewOrigin(const RopeTemplate& origin);
    // The rope button: the shown creator of this kind hides; otherwise the kind becomes current and it shows.
    void ToggleFor(const RopeTemplate& origin);
    ::Rope::RopeType RopeType() const {
        return _ropeViewOrigin ? _ropeViewOrigin->RopeType : ::Rope::RopeType::Undefined;
    }
    const RopeTemplate* RopeViewOrigin() const { return _ropeViewOrigin; }

    // A completed tap on a part that holds ropes: a sketch point when the part is tappable now.
    void OnPartTap(Dad::DadItemController& part);
    bool IsTappable(const Dad::DadItemController& part) const { return _interactionItems.contains(&part); }

    const std::vector<Creator::CreatorSketchSidePointsModel>& DraggedPoints() const { return _draggedPoints; }
    const std::vector<Creator::CreatorSketchSidePointsModel>& AdjustedPoints() const { return _adjustedPoints; }
    // The price label while sketching (null when none is shown).
    engine::WorldText* PriceUi() const { return _priceUi; }
    engine::LineRenderer* SketchLine() const { return _ropeSketchView; }
    // The last rope this creator bought (tests and the tutorial).
    RopeController* LastBought() const { return _lastBought; }

    engine::Signal<::Rope::RopeType> OnSetRope;

private:
    void HandleShow();
    void HandleHide();
    void HandleDrag(const Creator::CreatorSketchPointModel& point);
    void HandleEndDrag();
    void HandleVoidTap();
    void SetCategoryActive(Dad::CranePartCategory category, bool active);
    void RebuildPath();
    void RedrawSketch();
    void UpdatePrice();
    void ClearSketch();
    std::vector<engine::Vec2Int> PathCells() const;

    Services _s;
    const RopeTemplate* _ropeViewOrigin = nullptr;
    std::vector<Creator::CreatorSketchSidePointsModel> _draggedPoints;
    std::vector<Creator::CreatorSketchSidePointsModel> _adjustedPoints;
    std::set<const Dad::DadItemController*> _interactionItems;
    engine::LineRenderer* _ropeSketchView = nullptr;
    engine::WorldText* _priceUi = nullptr;
    RopeController* _lastBought = nullptr;
    std::vector<engine::Subscription> _subs;
    bool _ending = false;
    bool _hiding = false;
};

}  // namespace Rope
