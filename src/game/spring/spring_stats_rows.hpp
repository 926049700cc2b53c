// The spring kinds' rows of the rope and spring statistics dialog: the name from "SpringsLocalizationTable",
// the strength (a whole number) against the strongest kind, the frequency with one decimal against the
// stiffest kind, and the price per metre.
#pragma once
#include <vector>

#include "game/rope/rope_spring_stats_dlg.hpp"

namespace Spring {

class SpringsStaticRepository;

class SpringStatsRows : public Rope::IRopeSpringStatsRows {
public:
    explicit SpringStatsRows(const SpringsStaticRepository& catalogue) : _catalogue(catalogue) {}
    Rope::FillFor Kind() const override { return Rope::FillFor::Spring; }
    std::vector<Rope::RopeSpringStatRow> RowsFor(int type) const override;

private:
    const SpringsStaticRepository& _catalogue;
};

}  // namespace Spring
