// The spring creator: the player picks a kind, the free corners of every part that takes springs show points,
// and a tap on a point of one part and then on a point of another buys the spring between them.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/core/s_guid.hpp"
#include "game/creator/creator_controller.hpp"
#include "game/creator/creator_sketch_point_model.hpp"
#include "game/spring/spring_template.hpp"

namespace engine {
class Scene;
}
namespace Grid {
class GridModel;
}
namespace Dad {
class DadItemController;
class DadItemsRepository;
class IErrorSink;
}  // namespace Dad
namespace Player {
class PlayerModel;
}

namespace Spring {

class SpringInteractionPointView;
class SpringSketchController;
class SpringsManufactureController;
class SpringsStaticRepository;

// The spring points shown now, in the order they were made.
class SpringInteractionPointsRepository {
public:
    void Add(SpringInteractionPointView& point) { _points.push_back(&point); }
    void Clear() { _points.clear(); }
    const std::vector<SpringInteractionPointView*>& All() const { return _points; }
    int Cnt() const { return int(_points.size()); }

private:
    std::vector<SpringInteractionPointView*> _points;
};

class SpringCreatorController : public Creator::CreatorController,
                                public engine::IInitializable,
                                public engine::IDisposable {
public:
    struct Services {
        engine::Scene& Scene;
        const Grid::GridModel& Grid;
        Dad::DadItemsRepository& Items;
        const SpringsStaticRepository& Catalogue;
        SpringsManufactureController& Springs;
        SpringInteractionPointsRepository& Points;
        Player::PlayerModel& Player;
        Dad::IErrorSink& Errors;
        // Empty-space taps (the camera's); may be null.
        engine::Signal<>* OnVoidTap = nullptr;
    };
    SpringCreatorController(CreatorsSource creators, Services services);
    ~SpringCreatorController() override;

    void Initialize() override;
    void Dispose() override;

    // Makes the kind current and raises OnSetSpring with it.
    void SetSpringType(::Spring::SpringType type);
    ::Spring::SpringType SpringType() const { return _springType; }
    // The spring button: the shown creator of this kind hides; otherwise the kind becomes current and it shows.
    void ToggleFor(::Spring::SpringType type);

    // The free corners of the spring parts, as (part, corners) in repository order; shared corners and corners a
    // spring already holds are left out.
    std::vector<std::pair<Dad::DadItemController*, std::vector<engine::Vec2Int>>> CollectPoints() const;

    // A tap on a spring point (the point views call it).
    void OnPointTap(SpringInteractionPointView& point);
    bool HasStartPoint() const { return _start.has_value(); }
    // The last spring this creator bought (tests and the tutorial).
    SpringSketchController* LastBought() const { return _lastBought; }

    engine::Signal<::Spring::SpringType> OnSetSpring;

private:
    struct Picked {
        Core::SGuid PartId;
        engine::Vec2Int Corner;
    };
    void HandleShow();
    void HandleHide();
    void HandleDrag(const Creator::CreatorSketchPointModel& point);
    void HandleEndDrag();
    void DestroyPoints();

    Services _s;
    ::Spring::SpringType _springType = ::Spring::SpringType::Undefined;
    std::optional<Picked> _start;
    std::optional<Picked> _end;
    SpringSketchController* _lastBought = nullptr;
    std::vector<engine::Subscription> _subs;
    std::vector<engine::Subscription> _partSubs;
    bool _ending = false;
    bool _hiding = false;
};

}  // namespace Spring
