// Makes one stage part from its design item: the part's root under the crane, its bodies and colliders, its
// look from the garage's sprites, and its small composition (drive, winch, strength, position saver), picked
// by the part's kind.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/math.hpp"
#include "game/crane/crane_part.hpp"
#include "game/crane/crane_parts_catalogue.hpp"

namespace engine {
struct Clock;
}
namespace Dad {
class DadItemsStaticRepository;
}
namespace Crawler {
class WheelsStaticRepository;
}

namespace Crane {

class CranePartFactory {
public:
    // Makes the part with its root at `localPos` under settings.Parent; null when it cannot.
    using TypeFactory = std::function<CranePartView*(const CranePartSettings&, engine::Vec3 localPos)>;

    CranePartFactory(const Dad::DadItemsStaticRepository& garage, const CranePartsStaticRepository& stage,
                     const engine::Clock& clock);

    // Logs "There are no Factory for {type}" and answers null for a kind without a factory.
    CranePartView* Create(const CranePartSettings& settings, engine::Vec3 localPos);
    // Sets (or replaces) the factory of one kind: the crawler's generator plugs in here.
    void Set(Dad::CranePartType type, TypeFactory factory) { _factories[type] = std::move(factory); }
    void Remove(Dad::CranePartType type) { _factories.erase(type); }

    // The clearance below a design's lowest cells its bases' wheels need (their largest radius).
    float WheelClearance() const;

    // Pieces every kind shares, for other generators (the crawler's).
    CranePartView& BuildCommon(const CranePartSettings& settings, engine::Vec3 localPos, bool frameBody = true);
    const CranePartStageTemplate& StageOf(Dad::CranePartType type) const;

private:
    CranePartView* BuildWheeledBase(const CranePartSettings& s, engine::Vec3 localPos, bool crawlerStandIn);
    CranePartView* BuildCrawler(const CranePartSettings& s, engine::Vec3 localPos);
    CranePartView* BuildFrame(const CranePartSettings& s, engine::Vec3 localPos);
    CranePartView* BuildRotator(const CranePartSettings& s, engine::Vec3 localPos);
    CranePartView* BuildEngine(const CranePartSettings& s, engine::Vec3 localPos);
    void AddStrength(CranePartView& view);

    const Dad::DadItemsStaticRepository& _garage;
    const CranePartsStaticRepository& _stage;
    const engine::Clock& _clock;
    std::map<Dad::CranePartType, TypeFactory> _factories;
    std::shared_ptr<Crawler::WheelsStaticRepository> _wheels;  // the crawler's; null: the stand-in wheels
    CranePartStageTemplate _fallback;
    int _nextId = 0;
};

}  // namespace Crane
