// The rope and spring statistics dialog: the rope kinds' rows, and when it shows and hides with the rope creator
// and the part statistics dialog.
#include "game/rope/rope_spring_stats_dlg.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/paths.hpp"
#include "game/app/translation.hpp"
#include "game/config/config_model.hpp"
#include "game/dad/ui/dad_item_stat_rows.hpp"
#include "game/dad/ui/dad_item_stats_dlg.hpp"
#include "game/rope/rope_creator_controller.hpp"
#include "game/rope/rope_spring_stats_dlg_controller.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_list_ui.hpp"
#include "game/ui/ui_static_repository.hpp"
#include "rope_garage_fixture.hpp"

namespace {

using namespace RopeTest;
using Rope::FillFor;
using Rope::RopeType;

// Each row as "label=value" ("value" alone for the heading; "label=value/max" for a bar).
std::vector<std::string> Rows(Rope::RopeSpringStatsDlg& dlg) {
    std::vector<std::string> rows;
    for (auto& w : dlg.StatsSet().Items()) {
        if (auto* text = dynamic_cast<DadUi::DadItemStatRowText*>(w.get()))
            rows.push_back(text->Label().empty() ? text->Value() : text->Label() + "=" + text->Value());
        else if (auto* bar = dynamic_cast<DadUi::DadItemStatRowSlider*>(w.get()))
            rows.push_back(bar->Label() + "=" + std::to_string(bar->Values().Value) + "/" +
                           std::to_string(bar->Values().MaxValue));
        else
            rows.push_back("?");
    }
    return rows;
}

// A second row source standing for the springs': the dialog shows only the rows of the kind it describes.
class TwoRows : public Rope::IRopeSpringStatsRows {
public:
    FillFor Kind() const override { return FillFor::Spring; }
    std::vector<Rope::RopeSpringStatRow> RowsFor(int type) const override {
        if (type != 3) return {};
        return {{Rope::StatRowLook::Title, "", "Coil", 0, 0},
                {Rope::StatRowLook::DecimalSlider, "Frequency:", "", 2.5f, 4}};
    }
};

TEST(RopeSpringStatsDlg, ARopeKindShowsItsNameItsStrengthAgainstTheStrongestAndItsPricePerMetre) {
    auto result = Rope::RopesCatalogueLoader::LoadFromAssets(engine::FindAssetsDir(""));
    ASSERT_TRUE(result.Catalogue) << (result.Errors.empty() ? "" : result.Errors[0]);
    const Rope::RopesStaticRepository& catalogue = *result.Catalogue;
    Rope::RopeStatsRows ropes(catalogue);
    TwoRows springs;
    engine::Scene scene("stats");
    auto& dlg =
        scene.CreateEntity("RopeSpringStatsDlg")
            .AddComponent<Rope::RopeSpringStatsDlg>(std::vector<const Rope::IRopeSpringStatsRows*>{&springs, &ropes});

    const int strongest = int(std::trunc(catalogue.MaxStrength()));
    for (RopeType type : {RopeType::Chains, RopeType::RopeStarter}) {
        const Rope::RopeTemplate& t = *catalogue.Get(type);
        dlg.SetRope(type);
        EXPECT_TRUE(dlg.IsDescribing(FillFor::Rope, int(type)));
        EXPECT_EQ(Rows(dlg), (std::vector<std::string>{
                                 App::Translation::__("RopesLocalizationTable", Rope::ToString(type)),
                                 App::Translation::__("Strength") + ":=" + std::to_string(int(std::trunc(t.Strength))) +
                                     "/" + std::to_string(strongest),
                                 App::Translation::__("PricePerMeter") +
                                     ":=" + Config::ConfigModel::Money::FormatMoney0(t.InitPrice)}))
            << Rope::ToString(type);
    }
    // The strongest kind fills its bar.
    EXPECT_EQ(int(std::trunc(catalogue.Get(RopeType::Chains)->Strength)), strongest);

    dlg.Fill(FillFor::Spring, 3);
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"Coil", "?"}));
    // Nothing for a number no source knows, or for nothing at all.
    dlg.Fill(FillFor::Rope, 99);
    EXPECT_TRUE(Rows(dlg).empty());
    dlg.Fill(FillFor::Undefined, 0);
    EXPECT_TRUE(Rows(dlg).empty());
}

class RopeStatsDlgGarage : public RopeGarageTest {
protected:
    engine::Vec2 Button(RopeGarage& garage, RopeType type) {
        return garage.Scene().FindFirst<Rope::RopesListUi>()->ButtonFor(type)->Button().LastRect().Center();
    }
};

TEST_F(RopeStatsDlgGarage, ShowsWithTheCreatorForItsKindAndGoesOnTheFirstPointOrWithTheCreator) {
    RopeGarage garage(true);
    garage.Frames(2);
    garage.Get<Player::PlayerModel>().AddMoney(500);
    auto& creator = garage.Get<Rope::RopeCreatorController>();
    auto& stats = garage.Get<Rope::RopeSpringStatsDlgController>();
    auto& ui = garage.Get<Ui::UiStaticRepository>();
    Rope::RopeSpringStatsDlg* dlg = stats.Dlg();
    DadUi::DadItemStatsDlg* parts = ui.Get<DadUi::DadItemStatsDlg>(true);
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(parts, nullptr);
    EXPECT_FALSE(dlg->IsOpened());

    garage.Tap(Button(garage, RopeType::Rope1));
    EXPECT_TRUE(dlg->IsOpened());
    EXPECT_TRUE(dlg->IsDescribing(FillFor::Rope, int(RopeType::Rope1)));
    EXPECT_FALSE(dlg->StatsSet().Items().empty());
    garage.Tap(Button(garage, RopeType::Rope2));  // another kind: the creator stays, the dialog follows
    EXPECT_TRUE(dlg->IsOpened());
    EXPECT_TRUE(dlg->IsDescribing(FillFor::Rope, int(RopeType::Rope2)));

    garage.Tap(garage.ScreenOfCell({17, 14}));  // the engine: the first point
    EXPECT_TRUE(creator.IsVisible());
    EXPECT_FALSE(dlg->IsOpened());
    garage.Tap(garage.ScreenOfCell({28, 12}));  // bought; the creator hides, the dialog stays hidden
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_FALSE(dlg->IsOpened());

    // The same button again closes the creator and the dialog that describes its kind.
    garage.Tap(Button(garage, RopeType::Rope1));
    ASSERT_TRUE(dlg->IsOpened());
    garage.Tap(Button(garage, RopeType::Rope1));
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_FALSE(dlg->IsOpened());

    // The two statistics dialogs never show together.
    garage.Tap(Button(garage, RopeType::Rope1));
    parts->SetCranePart(Dad::CranePartType::LightLiftingEngine);
    parts->Show();
    EXPECT_FALSE(dlg->IsOpened());
    creator.Hide();
    garage.Tap(Button(garage, RopeType::Rope1));
    EXPECT_TRUE(dlg->IsOpened());
    EXPECT_FALSE(parts->IsOpened());

    // The creator hiding leaves a dialog that describes another creator's kind (a spring's) alone.
    stats.KindSet(FillFor::Spring, 1);
    creator.Hide();
    EXPECT_TRUE(dlg->IsOpened());
}

}  // namespace
