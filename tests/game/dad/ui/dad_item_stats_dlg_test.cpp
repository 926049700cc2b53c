// The statistics dialog of a part kind: which rows each category shows, their values against the category's
// best, and tapping panel entries to open, switch and close it.
#include "game/dad/ui/dad_item_stats_dlg.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../garage_fixture.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/translation.hpp"
#include "game/dad/ui/crane_part_dad_item_ui.hpp"
#include "game/dad/ui/dad_item_stat_rows.hpp"

namespace {

using namespace GarageTest;
using DadUi::DadItemStatRowSlider;
using DadUi::DadItemStatRowText;
using DadUi::DadItemStatsDlg;

// Checks the statistics dialog against a small catalogue and a fixed source of speeds and lift
// forces. Choosing a kind refills the dialog with a name, a price and bars, each bar set against
// the best value in the same category. The tests flatten those rows into strings, so their
// content, order and number are compared at once. The last test goes through panel entries, which
// share one dialog by way of a lookup function, and follows it as it opens, switches kind, closes
// and opens again.
class Stats : public DadUi::IDadItemStatsSource {
public:
    std::optional<float> Speed(CranePartType t) const override {
        // The fraction is there to tell cutting from rounding: 40.9 has to appear as 40, not 41.
        if (t == CranePartType::BaseWheelsStarter) return 40.9f;
        if (t == CranePartType::BaseCrawler) return 25.f;
        // No value means that the kind has no such figure, which leaves its row out. A zero would
        // be a value to show.
        return std::nullopt;
    }
    std::optional<float> LiftForce(CranePartType t) const override {
        if (t == CranePartType::LightLiftingEngine) return 150.f;
        if (t == CranePartType::HeavyLiftingEngine) return 400.f;
        return std::nullopt;
    }
};

std::unique_ptr<Dad::DadItemsStaticRepository> StatsCatalogue() {
    std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
    auto add = [&](CranePartType type, CranePartCategory category, float strength, float price) {
        // The shared helper builds a plain template, and strength and price are then overwritten,
        // being the two template figures that the rows print.
        auto t = MakeTemplate(type, category, {2, 1}, RuleType::None);
        t->Strength = strength;
        t->InitPrice = price;
        items.push_back(std::move(t));
    };
    // Within a category the second kind is the stronger one, so the first gets a bar that is not
    // full. For the bases that is 300.7 against 800, shown as 300/800. The tower is alone in its
    // category and so is its own best.
    add(CranePartType::BaseWheelsStarter, CranePartCategory::Base, 300.7f, 30.4f);
    add(CranePartType::BaseCrawler, CranePartCategory::Base, 800.f, 240.f);
    add(CranePartType::Tower, CranePartCategory::Tower, 300.f, 20.f);
    add(CranePartType::LightLiftingEngine, CranePartCategory::LiftingEngine, 200.f, 25.f);
    add(CranePartType::HeavyLiftingEngine, CranePartCategory::LiftingEngine, 800.f, 220.f);
    return std::make_unique<Dad::DadItemsStaticRepository>(std::move(items));
}

// Each row as "label=value" ("value" alone for the heading; "label=value/max" for a bar).
std::vector<std::string> Rows(DadItemStatsDlg& dlg) {
    std::vector<std::string> rows;
    for (auto& w : dlg.StatsSet().Items()) {
        // The row types are told apart by cast. A row of some other type becomes "?", so an
        // unexpected widget fails the comparison instead of going unnoticed.
        if (auto* text = dynamic_cast<DadItemStatRowText*>(w.get()))
            rows.push_back(text->Label().empty() ? text->Value() : text->Label() + "=" + text->Value());
        else if (auto* bar = dynamic_cast<DadItemStatRowSlider*>(w.get()))
            rows.push_back(bar->Label() + "=" + std::to_string(bar->Values().Value) + "/" +
                           std::to_string(bar->Values().MaxValue));
        else
            rows.push_back("?");
    }
    return rows;
}

// Captions go through the translation, as the expected text would otherwise be tied to one
// language.
std::string Caption(const char* key) { return App::Translation::__(key) + ":"; }
std::string NameOf(CranePartType t) { return App::Translation::__("CranePartsLocalizationTable", Dad::ToString(t)); }

TEST(DadItemStatsDlg, ShowsTheRowsOfTheKindsCategoryAgainstTheCategorysBest) {
    auto catalogue = StatsCatalogue();
    Stats stats;
    engine::Scene scene("stats");
    auto& dlg = scene.CreateEntity("DadItemStatsDlg").AddComponent<DadItemStatsDlg>(*catalogue, &stats);

    const std::map<CranePartType, std::vector<std::string>> expected{
        // Prices without decimals; strengths and speeds cut to whole numbers.
        {CranePartType::BaseWheelsStarter,
         {NameOf(CranePartType::BaseWheelsStarter), Caption("Price") + "=30", Caption("Strength") + "=300/800",
          Caption("Speed") + "=40/40"}},
        {CranePartType::Tower,
         {NameOf(CranePartType::Tower), Caption("Price") + "=20", Caption("Strength") + "=300/300"}},
        {CranePartType::LightLiftingEngine,
         {NameOf(CranePartType::LightLiftingEngine), Caption("Price") + "=25", Caption("Strength") + "=200/800",
          Caption("LiftForce") + "=150/400"}},
    };
    // One dialog is refilled for all the kinds in turn, so rows left over from the kind before
    // would show up as extra entries.
    for (const auto& [type, rows] : expected) {
        dlg.SetCranePart(type);
        EXPECT_EQ(dlg.CranePart(), type);
        EXPECT_EQ(Rows(dlg), rows) << Dad::ToString(type);
    }

    // Without the stage parts' figures the speed and lift-force rows are left out rather than shown as zero.
    auto& bare = scene.CreateEntity("bare").AddComponent<DadItemStatsDlg>(*catalogue, nullptr);
    bare.SetCranePart(CranePartType::BaseCrawler);
    EXPECT_EQ(Rows(bare), (std::vector<std::string>{NameOf(CranePartType::BaseCrawler), Caption("Price") + "=240",
                                                    Caption("Strength") + "=800/800"}));
    // A kind the catalogue lacks shows nothing.
    bare.SetCranePart(CranePartType::Boom);
    EXPECT_TRUE(Rows(bare).empty());
}

TEST(DadItemStatsDlg, TappingAnEntryOpensItTappingItAgainClosesItAnotherEntryRefillsIt) {
    Garage g(StatsCatalogue());
    Stats stats;
    engine::Scene scene("stats");
    auto& dlg = scene.CreateEntity("DadItemStatsDlg").AddComponent<DadItemStatsDlg>(*g.Catalogue, &stats);
    // Hands both entries the same dialog and ignores the argument. Because they share it, a tap on
    // one entry can affect what the other had opened.
    auto lookup = [&dlg](bool) { return &dlg; };
    DadUi::CranePartDadItemUi base({CranePartType::BaseWheelsStarter}, *g.Catalogue, g.Drag, lookup);
    DadUi::CranePartDadItemUi tower({CranePartType::Tower}, *g.Catalogue, g.Drag, lookup);

    base.OnPointerClick();
    EXPECT_TRUE(dlg.IsOpened());
    EXPECT_EQ(dlg.CranePart(), CranePartType::BaseWheelsStarter);
    // Name, price, strength and speed. The tower below has neither speed nor lift force and so
    // stops at three.
    EXPECT_EQ(Rows(dlg).size(), 4u);

    // A different kind while the dialog is open replaces its content and leaves it open.
    tower.OnPointerClick();
    EXPECT_TRUE(dlg.IsOpened());
    EXPECT_EQ(dlg.CranePart(), CranePartType::Tower);
    EXPECT_EQ(Rows(dlg).size(), 3u);

    // The kind already on show is tapped again, and this is the case that closes the dialog.
    tower.OnPointerClick();
    EXPECT_FALSE(dlg.IsOpened());
    tower.OnPointerClick();
    EXPECT_TRUE(dlg.IsOpened()) << "a closed dialog opens again for the same kind";
    EXPECT_EQ(g.Drag.DragItem(), nullptr) << "taps take no part out";
}

}  // namespace
