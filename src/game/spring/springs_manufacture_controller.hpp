// The garage's springs: built from the stored design when the garage loads, bought and refunded, and written
// back into the design's stored spring list exactly as they were read or bought. A spring dies with either of
// its parts, or when a part is moved or shrunk off its corner, and the player gets its price back.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/spring/spring_sketch_repository.hpp"
#include "game/spring/springs_static_repository.hpp"

namespace engine {
class Scene;
}
namespace Grid {
class GridModel;
}
namespace Dad {
class DadItemController;
class DadItemsRepository;
class DadModel;
class IDesignSaver;
}  // namespace Dad
namespace Player {
class PlayerModel;
}
namespace Storage {
class StorageKeptLinksModel;
class StorageManufactureLoadModel;
class StorageManufactureClearModel;
}  // namespace Storage

namespace Spring {

class SpringsManufactureController : public engine::IInitializable, public engine::IDisposable {
public:
    struct Services {
        engine::Scene& Scene;
        const SpringsStaticRepository& Catalogue;
        const Grid::GridModel& Grid;
        Dad::DadItemsRepository& Items;
        Player::PlayerModel& Player;
        Storage::StorageKeptLinksModel& Links;
        Storage::StorageManufactureLoadModel& Load;
        Storage::StorageManufactureClearModel& Clear;
        Dad::IDesignSaver& Saver;
        SpringSketchRepository& Springs;
        // The garage's drag of parts; may be null (then moved parts are only checked at the next load).
        Dad::DadModel* Dad = nullptr;
    };
    explicit SpringsManufactureController(Services services) : _s(services) {}

    void Initialize() override;
    void Dispose() override;

    // Why the stored spring cannot be built in this garage; empty when it can.
    std::string ProblemOf(const Storage::DadSpring& stored) const;
    // Charges the price and builds the spring, then stores the design; null (nothing charged) when the player
    // cannot pay or the spring is not buildable.
    SpringSketchController* Buy(const Storage::DadSpring& stored);
    // Kills the spring: the price goes back to the player and the design is stored without it.
    void Remove(SpringSketchController& spring);
    // The spring already attached at this corner of this part, or null.
    SpringSketchController* AtCorner(const Dad::DadItemController& part, engine::Vec2Int corner) const;

    // Raised after a spring was built or removed.
    engine::Signal<SpringSketchController&> OnSpringAdded;
    engine::Signal<SpringSketchController&> OnSpringRemoved;

private:
    void BuildFromStore();
    SpringSketchController* Build(const Storage::DadSpring& stored);
    void OnSpringDie(SpringSketchController& spring);
    void CheckCorners(const Dad::DadItemController& part);
    void SyncLinks();
    void KillAll();
    void ReleaseDead();

    Services _s;
    std::vector<engine::Subscription> _subs;
    std::vector<std::shared_ptr<SpringSketchController>> _dead;
    std::map<const SpringSketchController*, std::vector<engine::Subscription>> _springSubs;
    bool _saving = false;
};

}  // namespace Spring
