/*
 * Turns a kind's number into display rows by looking up its template in the catalogue. A number
 * with no kind, or a kind with no template, gives an empty list.
 */
#include "game/spring/spring_stats_rows.hpp"

#include <algorithm>
#include <cmath>

#include "game/app/translation.hpp"
#include "game/config/config_model.hpp"
#include "game/spring/springs_static_repository.hpp"

namespace Spring {

namespace {
std::string Caption(const std::string& key) { return App::Translation::__(key) + ":"; }
// Drops the fraction, so 249.9 shows as 249; NaN and infinities become 0.
float Truncated(float v) { return std::isfinite(v) ? std::trunc(std::clamp(v, -1e9f, 1e9f)) : 0.f; }
}  // namespace

std::vector<Rope::RopeSpringStatRow> SpringStatsRows::RowsFor(int type) const {
    const auto kind = SpringTypeFromNumber(type);
    const SpringTemplate* spring = kind ? _catalogue.Get(*kind) : nullptr;
    if (!spring) return {};
    using Look = Rope::StatRowLook;
    std::vector<Rope::RopeSpringStatRow> rows;
    rows.push_back({Look::Title, "", App::Translation::__("SpringsLocalizationTable", ToString(*kind)), 0, 0});
    // Value and maximum are truncated alike, so the strongest kind still fills its slider: 250.7
    // becomes 250 on both sides.
    rows.push_back(
        {Look::IntSlider, Caption("Strength"), "", Truncated(spring->Strength), Truncated(_catalogue.MaxStrength())});
    rows.push_back({Look::DecimalSlider, Caption("Frequency"), "", spring->Frequency, _catalogue.MaxFrequency()});
    rows.push_back(
        {Look::Text, Caption("PricePerMeter"), Config::ConfigModel::Money::FormatMoney0(spring->InitPrice), 0, 0});
    return rows;
}

}  // namespace Spring
