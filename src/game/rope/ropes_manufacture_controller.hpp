// The garage's ropes: built from the stored design when the garage loads, bought and refunded, and written back
// into the design's stored rope list exactly as they were read or bought. A rope dies with the engine it starts
// at or any wheel it runs over, and the player gets its price back.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/rope/rope_catch_registry.hpp"
#include "game/rope/rope_controller.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/rope/ropes_static_repository.hpp"

namespace engine {
class Scene;
class RigidBody;
}  // namespace engine
namespace Grid {
class GridModel;
}
namespace Dad {
class DadItemController;
class DadItemsRepository;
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

namespace Rope {

class RopesManufactureController : public engine::IInitializable, public engine::IDisposable {
public:
    // More points than this is no rope a player drew.
    static constexpr int kMaxPoints = 64;

    struct Services {
        engine::Scene& Scene;
        const RopesStaticRepository& Catalogue;
        const Grid::GridModel& Grid;
        Dad::DadItemsRepository& Items;
        Player::PlayerModel& Player;
        Storage::StorageKeptLinksModel& Links;
        Storage::StorageManufactureLoadModel& Load;
        Storage::StorageManufactureClearModel& Clear;
        Dad::IDesignSaver& Saver;
        RopeRepository& Ropes;
        const RopeCatchRegistry& Catches;
    };
    explicit RopesManufactureController(Services services) : _s(services) {}

    void Initialize() override;
    void Dispose() override;

    // Why the stored rope cannot be built in this garage; empty when it can.
    std::string ProblemOf(const Storage::DadRope& stored) const;
    // Charges the price and builds the rope, then stores the design; null (nothing charged) when the player
    // cannot pay or the rope is not buildable.
    RopeController* Buy(const Storage::DadRope& stored);
    // Kills the rope: the price goes back to the player and the design is stored without it.
    void Remove(RopeController& rope);
    // The catch body of a part, or null.
    engine::RigidBody* CatchBodyOf(const Dad::DadItemController& part) const;

    // Raised after a rope was built or removed.
    engine::Signal<RopeController&> OnRopeAdded;
    engine::Signal<RopeController&> OnRopeRemoved;

private:
    void BuildFromStore();
    RopeController* Build(const Storage::DadRope& stored);
    void OnRopeDie(RopeController& rope);
    void SyncLinks();
    void KillAll();
    void ReleaseDead();

    Services _s;
    std::vector<engine::Subscription> _subs;
    std::vector<std::shared_ptr<RopeController>> _dead;
    std::map<const RopeController*, std::vector<engine::Subscription>> _ropeSubs;
    // While a rope's own removal is saving, a save's dropped-rope report is not another removal.
    bool _saving = false;
};

}  // namespace Rope
