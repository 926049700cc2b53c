/*
 * Answers the garage's questions about speed and lift from the stage catalogue, giving no value
 * for a kind that has no entry or is of another family. Install makes both available through the
 * container.
 */
#include "game/crane/crane_parts_stats_source.hpp"

#include "engine/di/container.hpp"

namespace Crane {

std::optional<float> CranePartsStatsSource::Speed(Dad::CranePartType type) const {
    const CranePartStageTemplate* t = _stage.Get(type);
    if (!t || Dad::FamilyCategory(type) != Dad::CranePartCategory::Base) return std::nullopt;
    // Takes a world unit as a metre: 2.83 units per second gives about 10.2 km/h.
    return t->GroundSpeed() * 3.6f;
}

std::optional<float> CranePartsStatsSource::LiftForce(Dad::CranePartType type) const {
    const CranePartStageTemplate* t = _stage.Get(type);
    if (!t || Dad::FamilyCategory(type) != Dad::CranePartCategory::LiftingEngine) return std::nullopt;
    return t->LiftForce;
}

void CranePartsStatsSource::Install(engine::Container& c) {
    // A catalogue bound earlier is kept.
    if (!c.HasBinding<CranePartsStaticRepository>())
        c.BindSingle<CranePartsStaticRepository>(
            [](engine::Container&) { return CranePartsCatalogueLoader::LoadOrEmpty(); });
    // The source holds only a reference, so the catalogue must outlive it.
    c.BindSingle<CranePartsStatsSource, DadUi::IDadItemStatsSource>([](engine::Container& c) {
        return std::make_shared<CranePartsStatsSource>(c.Resolve<CranePartsStaticRepository>());
    });
}

}  // namespace Crane
