/*
 * Describes the dialog's rows once, in the constructor, as a list of small objects that each read
 * one value from a part's template. SetCranePart stores a kind and asks for a refill;
 * FillInContent then looks the kind up, walks the list and adds a row for each description that
 * fits the category and has a value. Sliders also need the greatest value of the category, which
 * is worked out from the catalogue at every fill.
 */
#include "game/dad/ui/dad_item_stats_dlg.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/app/translation.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/ui/dad_item_stat_rows.hpp"

namespace DadUi {

namespace {

constexpr const char* kCranePartsTable = "CranePartsLocalizationTable";

// Values shown as whole numbers are cut, not rounded (a strength of 299.9 shows 299).
std::optional<int> Truncated(std::optional<float> v) {
    // A missing, infinite or NaN value counts as no value, which also keeps it away from the cast
    // to int.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    // The clamp to a billion either way keeps the cast inside the range of a 32-bit int. Cutting
    // goes towards zero, so -2.7 gives -2.
    return int(std::trunc(std::clamp(*v, -1e9f, 1e9f)));
}

// The greatest value among the kinds of the part's category.
std::optional<int> CategoryMax(const Dad::DadItemsStaticRepository& catalogue, const Dad::DadItemTemplate& part,
                               const std::function<std::optional<float>(const Dad::DadItemTemplate&)>& value) {
    // Stays empty until a kind with a value turns up. Values are cut before they are compared, as
    // the row's own value is: 120.9, none and 300.2 give 300.
    std::optional<int> best;
    catalogue.GoCategory(part.CranePartCategory, [&](const Dad::DadItemTemplate& t) {
        if (auto v = Truncated(value(t)); v && (!best || *v > *best)) best = v;
    });
    return best;
}

std::string Caption(const std::string& key) { return App::Translation::__(key) + ":"; }

}  // namespace

std::optional<std::string> DadItemStatsDlg::StatDescInt::GetStringValue(const Dad::DadItemTemplate& part) const {
    auto v = GetValue(part);
    if (!v) return std::nullopt;
    return std::to_string(*v);
}

DadItemStatsDlg::DadItemStatsDlg(const Dad::DadItemsStaticRepository& catalogue, const IDadItemStatsSource* stats)
    : _catalogue(catalogue), _stats(stats) {
    using Dad::CranePartCategory;
    using Tmpl = Dad::DadItemTemplate;
    auto strength = [](const Tmpl& t) -> std::optional<float> { return t.Strength; };
    auto speed = [this](const Tmpl& t) -> std::optional<float> {
        return _stats ? _stats->Speed(t.CranePartType) : std::nullopt;
    };
    auto liftForce = [this](const Tmpl& t) -> std::optional<float> {
        return _stats ? _stats->LiftForce(t.CranePartType) : std::nullopt;
    };
    // One value function feeds both the row and the category's maximum, so the two can't drift
    // apart. It is captured by copy because the descriptions outlive this constructor.
    auto slider = [this](std::string key, CranePartCategory only, auto value) {
        return std::make_unique<StatDescIntSlider>(
            std::move(key), only, [value](const Tmpl& t) { return Truncated(value(t)); },
            [this, value](const Tmpl& t) { return CategoryMax(_catalogue, t, value); });
    };

    // The order of these calls is the order of the rows in the dialog.
    _statDescs.push_back(std::make_unique<StatDescStr>(
        "Name", false, CranePartCategory::Undefined, [](const Tmpl& t) -> std::optional<std::string> {
            return App::Translation::__(kCranePartsTable, Dad::ToString(t.CranePartType));
        }));
    // This format rounds to the nearest whole number, unlike the slider rows: a price of 149.6
    // shows 150.
    _statDescs.push_back(std::make_unique<StatDescStr>(
        "Price", true, CranePartCategory::Undefined,
        [](const Tmpl& t) -> std::optional<std::string> { return fmt::format("{:.0f}", t.InitPrice); }));
    _statDescs.push_back(slider("Strength", CranePartCategory::Undefined, strength));
    _statDescs.push_back(slider("Speed", CranePartCategory::Base, speed));
    _statDescs.push_back(slider("LiftForce", CranePartCategory::LiftingEngine, liftForce));
}

void DadItemStatsDlg::SetCranePart(Dad::CranePartType type) {
    _cranePartType = type;
    FillIn();
}

void DadItemStatsDlg::FillInContent() {
    // Clearing comes before the lookup, so a kind the catalogue doesn't know leaves an empty
    // dialog and not the previous part's rows.
    StatsSet().Clear();
    const Dad::DadItemTemplate* part = _catalogue.Get(_cranePartType);
    if (!part) return;
    for (const auto& desc : _statDescs) {
        if (desc->OnlyForCategory != Dad::CranePartCategory::Undefined &&
            desc->OnlyForCategory != part->CranePartCategory)
            continue;
        // Must come before the text branch: a slider description also has a string value and would
        // otherwise become a plain text row.
        if (auto* slider = dynamic_cast<const StatDescIntSlider*>(desc.get())) {
            const auto value = slider->GetValue(*part);
            if (!value) continue;
            DadItemStatRowSlider::Settings row;
            row.Label = Caption(desc->LabelKey);
            row.Value = *value;
            // With no maximum the value serves as its own.
            row.MaxValue = slider->GetMaxValue(*part).value_or(*value);
            row.IsInt = true;
            StatsSet().Add<DadItemStatRowSlider>(row);
            continue;
        }
        const auto value = desc->GetStringValue(*part);
        if (!value) continue;
        DadItemStatRowText::Settings row;
        row.Value = *value;
        if (desc->ShowLabel)
            row.Label = Caption(desc->LabelKey);
        else
            row.Title = true;
        StatsSet().Add<DadItemStatRowText>(row);
    }
}

}  // namespace DadUi
