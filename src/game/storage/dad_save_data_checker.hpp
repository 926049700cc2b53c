// Makes a stored design safe to build: what cannot be right is dropped, each drop logged at warning level, and
// the rest is kept. The garage and the stages use the same checks, so a stage builds exactly the crane the
// garage shows.
#pragma once
#include "engine/core/log.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/grid/grid_model.hpp"
#include "game/storage/dad_save_data.hpp"

namespace Storage {

class DadSaveDataChecker {
public:
    // A rope's free end may lie off the grid, but not this far from it.
    static constexpr int kMaxRopeCellDistance = 1000;
    // Angles are not wrapped, yet one this large is damaged data; it is wrapped to its quarter turn.
    static constexpr int kMaxAngle = 360 * 100000;

    // Parts, in stored order, are dropped for a kind the catalogue lacks, a size outside the kind's limits, a box
    // off the grid, or an overlap the part's rules forbid with a part kept before it. A part that cannot rotate
    // loses its angle and one that cannot mirror its flag; an angle off the quarter turns becomes 0; a missing,
    // malformed or repeated Id is replaced by a new one. Then CheckLinks. Answers the number of records dropped.
    static int Check(DadSaveData& data, const Dad::DadItemsStaticRepository& catalogue, const Grid::GridModel& grid);

    // Springs need a known kind, two corners on the grid's vertices and two different parts of `data.Items`;
    // ropes need a known kind, as many sides (each a real side) and part Ids as points, at least two points
    // near the grid, a lifting engine of `data.Items` to start from and only parts of `data.Items` along the
    // way. The others are dropped, logged at `level` and, when `dropped` is given, added to its lists. Answers
    // the number dropped.
    static int CheckLinks(DadSaveData& data, const Grid::GridModel& grid,
                          engine::LogLevel level = engine::LogLevel::Warning, DadSaveData* dropped = nullptr);

    static bool IsKnownSpringType(int springType) { return springType >= 10 && springType <= 15; }
    static bool IsKnownRopeType(int ropeType) { return ropeType >= 10 && ropeType <= 17; }
};

}  // namespace Storage
