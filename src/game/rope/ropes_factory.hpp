// Builds a rope of any scene from its record: one maker per rope kind of the catalogue, picked by the record's
// kind. In a stage a whole rope also gets its strength (its load measure, strain colour and breaking); the
// pieces of a broken rope do not break again. The ropes built live in the scene's RopeRepository until they die.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/signal.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/rope/rope_settings.hpp"
#include "game/rope/ropes_static_repository.hpp"

namespace engine {
class Scene;
}
namespace Grid {
class GridModel;
}

namespace Rope {

class IRopeBreakEffects;
class IRopeHookFactory;
class RopeObserver;

class RopesFactory {
public:
    struct Services {
        engine::Scene& Scene;
        const RopesStaticRepository& Catalogue;
        RopeRepository& Ropes;
        // Cell paths to world points; null when every record gives a Path, a drop or bone positions.
        const Grid::GridModel* Grid = nullptr;
        RopeObserver* Observer = nullptr;
        IRopeBreakEffects* Effects = nullptr;
        // How many places a rope breaks at (1…4); random when not given.
        std::function<int()> BreakCount;
        // The clock of the strength's grace time after a rope is built.
        const engine::Clock* Clock = nullptr;
        // Dresses each new rope's hook (in a stage: catching cargo); none leaves the bare hook.
        IRopeHookFactory* Hooks = nullptr;
    };
    // The hook maker may need this factory for its slings, so it can come after construction.
    void SetHooks(IRopeHookFactory* hooks) { _s.Hooks = hooks; }
    explicit RopesFactory(Services services);
    ~RopesFactory();

    // The rope of the record's kind, built and generated; null (and a log line) for a kind without a maker.
    RopeController* Create(const RopeSettings& settings);

private:
    using Maker = std::function<RopeController*(const RopeSettings&)>;
    RopeController* Build(const RopeTemplate& origin, const RopeSettings& settings);
    void OnRopeDie(RopeController& rope);

    Services _s;
    std::map<RopeType, Maker> _makers;
    std::map<const RopeController*, engine::Subscription> _onDie;
    // Dead ropes with the frame they died in: released from the next frame on, so a handler of the death (or
    // of the break that caused it) may still build ropes while others hold the dead one.
    std::vector<std::pair<int64_t, std::shared_ptr<RopeController>>> _dead;
};

}  // namespace Rope
