/*
 * Fills a statistics dialog with rows chosen by a kind of source and a type number. Fill stores
 * both and starts the refill; FillInContent then finds the first source of that kind, asks it for
 * plain row data and turns each row into a widget. RopeStatsRows supplies the rows for ropes from
 * the catalogue, while DecimalSliderRow draws the values that need a decimal.
 */
#include "game/rope/rope_spring_stats_dlg.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_theme.hpp"
#include "game/app/translation.hpp"
#include "game/config/config_model.hpp"
#include "game/dad/ui/dad_item_stat_rows.hpp"
#include "game/rope/ropes_static_repository.hpp"

namespace Rope {

namespace {

constexpr const char* kRopesTable = "RopesLocalizationTable";

std::string Caption(const std::string& key) { return App::Translation::__(key) + ":"; }

// Shown as whole numbers, cut rather than rounded (a strength of 299.9 shows 299).
float Truncated(float v) { return std::isfinite(v) ? std::trunc(std::clamp(v, -1e9f, 1e9f)) : 0.f; }

// A caption over a bar that shows its value with one decimal (a spring's frequency).
class DecimalSliderRow : public engine::UiWidget {
public:
    // The text is fixed once built: it is formatted here, and FillText ignores the number it is
    // passed. The maximum is raised to the value when that is larger, so the value fits the bar.
    DecimalSliderRow(std::string label, float value, float maxValue)
        : _labelTxt(std::move(label), engine::UiFont::Regular) {
        _labelTxt.TextColor = engine::UiTheme::TextMuted;
        _bar.Interactive = false;
        _bar.Size = {0.f, kBarHeight};
        _bar.SetMaxValue(std::max(maxValue, value));
        _bar.SetWholeNumbers(false);
        _bar.SetValueWithoutNotify(value);
        const std::string shown = fmt::format("{:.1f}", value);
        _bar.FillText = [shown](float) { return shown; };
    }
    // Must add up the same heights that DrawContent lays out: label, scaled gap, bar.
    engine::Vec2 Measure(float available) const override {
        return {available,
                _labelTxt.Measure(available).y + kGap * engine::Ui::ScaleFactor() + _bar.Measure(available).y};
    }

protected:
    void DrawContent(const engine::UiRect& rect) override {
        const float labelH = _labelTxt.Measure(rect.Width()).y;
        _labelTxt.DrawIn({rect.Min, {rect.Max.x, rect.Min.y + labelH}});
        _bar.DrawIn({{rect.Min.x, rect.Min.y + labelH + kGap * engine::Ui::ScaleFactor()}, rect.Max});
        Reserve(rect);
    }

private:
    static constexpr float kBarHeight = 26.f;  // as the part statistics' bars
    static constexpr float kGap = 6.f;
    engine::UiText _labelTxt;
    engine::UiSlider _bar;
};

}  // namespace

std::vector<RopeSpringStatRow> RopeStatsRows::RowsFor(int type) const {
    // A number that is no known kind, or a kind the catalogue lacks, gives no rows.
    const auto kind = RopeTypeFromNumber(type);
    const RopeTemplate* rope = kind ? _catalogue.Get(*kind) : nullptr;
    if (!rope) return {};
    using Look = StatRowLook;
    std::vector<RopeSpringStatRow> rows;
    rows.push_back({Look::Title, "", App::Translation::__(kRopesTable, ToString(*kind)), 0, 0});
    // Truncated also turns a non-finite strength into 0 and holds the rest within 1e9, so the int
    // casts in FillInContent stay in range.
    rows.push_back(
        {Look::IntSlider, Caption("Strength"), "", Truncated(rope->Strength), Truncated(_catalogue.MaxStrength())});
    rows.push_back(
        {Look::Text, Caption("PricePerMeter"), Config::ConfigModel::Money::FormatMoney0(rope->InitPrice), 0, 0});
    return rows;
}

void RopeSpringStatsDlg::Fill(FillFor kind, int type) {
    // Both fields are set before the refill because FillInContent reads them.
    _fillFor = kind;
    _type = type;
    FillIn();
}

void RopeSpringStatsDlg::FillInContent() {
    StatsSet().Clear();
    for (const IRopeSpringStatsRows* source : _sources) {
        if (!source || source->Kind() != _fillFor) continue;
        for (const RopeSpringStatRow& row : source->RowsFor(_type)) {
            switch (row.Look) {
                case StatRowLook::Title:
                case StatRowLook::Text: {
                    DadUi::DadItemStatRowText::Settings text;
                    text.Value = row.Text;
                    text.Title = row.Look == StatRowLook::Title;
                    if (!text.Title) text.Label = row.Label;
                    StatsSet().Add<DadUi::DadItemStatRowText>(text);
                    break;
                }
                case StatRowLook::IntSlider: {
                    DadUi::DadItemStatRowSlider::Settings bar;
                    bar.Label = row.Label;
                    bar.Value = int(row.Value);
                    // A value above its maximum stretches the bar: 120 of 100 gets a maximum of
                    // 120.
                    bar.MaxValue = std::max(int(row.MaxValue), bar.Value);
                    bar.IsInt = true;
                    StatsSet().Add<DadUi::DadItemStatRowSlider>(bar);
                    break;
                }
                case StatRowLook::DecimalSlider:
                    StatsSet().Add<DecimalSliderRow>(row.Label, row.Value, row.MaxValue);
                    break;
            }
        }
        // Reached after the first matching source, even if it gave no rows; later sources of the
        // same kind are not asked.
        break;
    }
}

}  // namespace Rope
