// The springs of the default design rebuilt by a player with the pointer alone on the real game: the garage
// cleared, the base, tower and boom put back, the four springs tapped corner to corner, one removed through its
// popup and the rest with the tower, and the money and the stored design checked after each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "../support/temp_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/di/object_context.hpp"
#include "engine/input/input_script.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/app/game.hpp"
#include "game/config/config_model.hpp"
#include "game/core/s_guid.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_view.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/ui/clear_manufacture_confirm_dlg.hpp"
#include "game/dad/ui/crane_part_dad_items_list_ui.hpp"
#include "game/dad/ui/dad_item_settings_ui_controller.hpp"
#include "game/dad/ui/options_manufacture_btn.hpp"
#include "game/dad/ui/pause_manufacture_dlg.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/spring/spring_creator_controller.hpp"
#include "game/spring/spring_sketch_controller.hpp"
#include "game/spring/spring_sketch_repository.hpp"
#include "game/spring/spring_sketch_settings_ui.hpp"
#include "game/spring/spring_sketch_view.hpp"
#include "game/spring/springs_list_ui.hpp"
#include "game/spring/springs_static_repository.hpp"
#include "game/storage/dad_save_data_json.hpp"
#include "game/storage/storage_save_load_model.hpp"
#include "game/ui/money_panel_ui.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace {

using engine::Vec2;
using engine::Vec2Int;

constexpr float kStartMoney = 1000;

struct Size {
    int W, H;
};

class GarageSprings : public ::testing::Test {
protected:
    void SetUp() override {
        const Size s{1280, 720};
        _dir = std::make_unique<support::TempDir>("garage_springs");
        ASSERT_TRUE(_dir->Ok());
        {
            auto prefs = engine::Prefs::Open(_dir->Path());
            ASSERT_TRUE(prefs);
            prefs->SetString("Player", R"({"_money":1000.0})");
        }
        engine::AppOptions o;
        o.Headless = true;
        o.Width = s.W;
        o.Height = s.H;
        o.DataDir = _dir->Path();
        o.Scene = "Manufacture";
        o.Mute = true;
        _game = std::make_unique<App::Game>(o);
        std::string error;
        ASSERT_TRUE(_game->Start(error)) << error;
        for (int i = 0; i < 200 && !Garage(); ++i) _game->Frame();
        ASSERT_NE(Garage(), nullptr);
        Frames(10);
    }
    void TearDown() override {
        _game.reset();
        _dir.reset();
    }

    engine::Container* Garage() {
        auto& scenes = _game->Scenes();
        return scenes.ActiveName() == "Manufacture" && scenes.Active() ? scenes.ActiveContainer() : nullptr;
    }
    template <typename T>
    T& Get() {
        return Garage()->Resolve<T>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _game->Frame();
    }

    // Pointer events, each `gap` frames after the one before; played from the next frame on.
    void Move(Vec2 p, int gap = 3) { Event("move", p, gap); }
    void Down(Vec2 p, int gap = 3) { Event("down", p, gap); }
    void Up(Vec2 p, int gap = 3) { Event("up", p, gap); }
    void Event(const char* what, Vec2 p, int gap) {
        _script << _at << ' ' << what << ' ' << p.x << ' ' << p.y << "\n";
        _at += gap;
    }
    void Wheel(float dy, int gap = 3) {
        _script << _at << " wheel " << dy << "\n";
        _at += gap;
    }
    // Lets a dialog finish sliding in, so its buttons are where they stay.
    void Settle(Ui::DlgView& dlg) {
        for (int i = 0; i < 120 && dlg.IsSliding(); ++i) Frames(1);
    }
    void Tap(Vec2 p) {
        Move(p);
        Down(p, 2);
        Up(p, 6);
    }
    // Plays what was scripted and lets the game settle.
    void Play() {
        std::string error;
        const int64_t now = engine::Time().FrameCount + 1;
        std::ostringstream shifted;
        std::istringstream in(_script.str());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream l(line);
            int64_t f = 0;
            l >> f;
            std::string rest;
            std::getline(l, rest);
            shifted << (now + f) << rest << "\n";
        }
        auto script = engine::InputScript::Parse(shifted.str(), error);
        ASSERT_TRUE(script) << error;
        _game->Application().SetInputScript(std::move(*script));
        Frames(int(_at) + 12);
        _script.str("");
        _at = 0;
    }

    Vec2 ScreenOfBox(Vec2Int cell, Vec2Int size) {
        auto& grid = Get<Grid::GridModel>();
        return engine::Camera2D::Main(*_game->Scenes().Active())
            ->WorldToScreenPoint(grid.GetWorldBoxCenterPos(cell, size));
    }
    Vec2 ScreenOfCorner(Vec2Int cell) {
        return engine::Camera2D::Main(*_game->Scenes().Active())
            ->WorldToScreenPoint(Get<Grid::GridModel>().GetWorldPos(cell));
    }
    DadUi::CranePartDadItemsListUi& PartsPanel() {
        return *_game->Scenes().Active()->FindFirst<DadUi::CranePartDadItemsListUi>(true);
    }
    float Scale() const { return 1; }
    // The left edge of the parts panel in window pixels.
    float PanelLeft() { return PartsPanel().Panel().Rect().Min.x; }
    std::string StoredDesign() { return engine::Prefs::Current().GetString("DadStorage", ""); }
    Dad::DadItemController* PartAt(Vec2Int cell) {
        Dad::DadItemController* found = nullptr;
        Get<Dad::DadItemsRepository>().Go([&](Dad::DadItemController& p) {
            if (!p.IsDead() && p.PosModel().CellPos() == cell) found = &p;
        });
        return found;
    }
    static DadUi::DadItemSettingsUiController& SettingsOf(Dad::DadItemController& part) {
        return part.GetView<Dad::DadItemView>()
            ->Owner()
            .GetComponent<engine::ObjectContext>()
            ->GetContainer()
            .Resolve<DadUi::DadItemSettingsUiController>();
    }
    static bool PanelOpen(Dad::DadItemController& part) {
        auto* panel = SettingsOf(part).Panel();
        return panel && panel->IsVisible();
    }
    // Pulls the first card of the parts panel out sideways and carries the new part to `target`.
    void DragOutFirstCard(Vec2 target) {
        const engine::UiRect card = PartsPanel().Entries().front()->LastRect();
        const Vec2 from = card.Center();
        Move(from);
        Down(from, 4);
        Move({from.x - 160 * Scale(), from.y});
        Move({(from.x + target.x) / 2, (from.y + target.y) / 2});
        Move(target);
        Up(target, 6);
    }
    // Pictures to look at, only when asked for with WINCHWORKS_SHOTS (a folder).
    void Shot(const std::string& name) {
        const char* dir = std::getenv("WINCHWORKS_SHOTS");
        if (!dir || !*dir) return;
        const auto file = std::filesystem::path(dir) / ("springs_" + name + ".png");
        _game->Application().SaveScreenshot(file.string());
    }

    // Drags a part of `type` out of the parts panel (scrolling to its card) so its box lands at `cell`.
    void PlaceNew(Dad::CranePartType type, Vec2Int cell) {
        auto& panel = PartsPanel();
        // Pages down from wherever the list stands, back up when the card was passed.
        for (int i = 0; i < 16; ++i) {
            const engine::UiRect card = panel.Entry(type)->LastRect();
            const float top = panel.PrevBtn().LastRect().Max.y, bottom = panel.NextBtn().LastRect().Min.y;
            if (!card.Empty() && card.Min.y >= top && card.Max.y <= bottom) break;
            const bool up = !card.Empty() && card.Min.y < top;
            Tap((up ? panel.PrevBtn() : panel.NextBtn()).LastRect().Center());
            Play();
        }
        const Vec2 from = panel.Entry(type)->LastRect().Center();
        const Vec2Int size = Get<Dad::DadItemsStaticRepository>().Get(type)->Size;
        const Vec2 target = ScreenOfBox(cell, size);
        Move(from);
        Down(from, 4);
        Move({from.x - 160, from.y});
        Move({(from.x + target.x) / 2, (from.y + target.y) / 2});
        Move(target);
        Up(target, 6);
        Play();
    }
    // Taps the part's "stretch" button until it is `cells` long.
    void StretchTo(Dad::DadItemController& part, int cells, Vec2 tapAt) {
        Tap(tapAt);
        Play();
        for (int i = 0; i < 10; ++i) {
            const Vec2Int size = part.SizeModel().Size();
            if (std::max(size.x, size.y) >= cells) break;
            auto* panel = SettingsOf(part).Panel();
            ASSERT_TRUE(panel && panel->IsVisible());
            ASSERT_GE(panel->Buttons().size(), 3u);
            Tap(panel->Buttons()[2].Button->LastRect().Center());  // remove, shrink, stretch, ...
            Play();
        }
        Tap(ScreenOfCorner({30, 30}));  // empty space closes the panel
        Play();
    }
    Vec2 ScreenOfWorld(engine::Vec2 w) {
        return engine::Camera2D::Main(*_game->Scenes().Active())->WorldToScreenPoint({w.x, w.y, 0});
    }
    // The stored springs with each part's identifier replaced by the part's kind and cell: the default design's
    // identifiers are gone with its parts, the places are what must be the same.
    nlohmann::json StoredSprings() {
        nlohmann::json springs = nlohmann::json::parse(StoredDesign())["Springs"];
        for (auto& s : springs)
            for (auto& id : s["ConnectDadItems"]) {
                Dad::DadItemController* p =
                    Get<Dad::DadItemsRepository>().GetByGuid(Core::SGuid(id["Value"].get<std::string>()));
                id = p ? nlohmann::json{{"Type", int(p->Type())},
                                        {"Cell", {p->PosModel().CellPos().x, p->PosModel().CellPos().y}}}
                       : nlohmann::json("missing");
            }
        return springs;
    }
    static nlohmann::json DefaultSprings() {
        const Storage::DadSaveData design = Storage::StorageSaveLoadModel::DefaultDesign();
        nlohmann::json springs = nlohmann::json::parse(Storage::DadSaveDataJson::ToText(design))["Springs"];
        for (auto& s : springs)
            for (auto& id : s["ConnectDadItems"])
                for (const Dad::DadItem& item : design.Items)
                    if (id.contains("Value") && item.Id.ToString() == id["Value"].get<std::string>())
                        id = nlohmann::json{{"Type", int(item.CranePartType)},
                                            {"Cell", {item.CellPos.x, item.CellPos.y}}};
        return springs;
    }

    std::unique_ptr<support::TempDir> _dir;
    std::unique_ptr<App::Game> _game;
    std::ostringstream _script;
    int64_t _at = 0;
};

TEST_F(GarageSprings, ThePlayerClearsRebuildsTheSpringPartsTapsTheFourDefaultSpringsAndRemovesThemAgain) {
    auto& player = Get<Player::PlayerModel>();
    auto& springs = Get<Spring::SpringSketchRepository>();
    ASSERT_FLOAT_EQ(player.Money(), kStartMoney);
    ASSERT_EQ(springs.Cnt(), 4);
    Shot("default");

    // Clear through the pause dialog.
    Tap(_game->Scenes().Active()->FindFirst<DadUi::OptionsManufactureBtn>(true)->Button().LastRect().Center());
    Play();
    auto& ui = Get<Ui::UiStaticRepository>();
    auto* pause = ui.Get<DadUi::PauseManufactureDlg>();
    ASSERT_TRUE(pause && pause->IsOpened());
    Settle(*pause);
    Tap(pause->ClearBtn().LastRect().Center());
    Play();
    auto* confirm = ui.Get<DadUi::ClearManufactureConfirmDlg>();
    ASSERT_TRUE(confirm && confirm->IsOpened());
    Settle(*confirm);
    Tap(confirm->YesBtn().LastRect().Center());
    Play();
    Settle(*confirm);
    ASSERT_EQ(Get<Dad::DadItemsRepository>().Cnt(), 0);
    EXPECT_EQ(springs.Cnt(), 0);

    // The base, the tower and the boom of the default design, where and as long as they were.
    using T = Dad::CranePartType;
    PlaceNew(T::BaseWheelsStarter, {17, 12});
    Dad::DadItemController* base = PartAt({17, 12});
    ASSERT_NE(base, nullptr);
    StretchTo(*base, 5, ScreenOfBox({17, 12}, {1, 1}));
    PlaceNew(T::Tower, {19, 13});
    Dad::DadItemController* tower = PartAt({19, 13});
    ASSERT_NE(tower, nullptr);
    StretchTo(*tower, 6, ScreenOfBox({19, 13}, {1, 1}));
    PlaceNew(T::Boom, {17, 17});
    Dad::DadItemController* boom = PartAt({17, 17});
    ASSERT_NE(boom, nullptr);
    StretchTo(*boom, 6, ScreenOfBox({17, 17}, {1, 1}));
    EXPECT_EQ(base->SizeModel().Size(), (Vec2Int{5, 1}));
    EXPECT_EQ(tower->SizeModel().Size(), (Vec2Int{1, 6}));
    EXPECT_EQ(boom->SizeModel().Size(), (Vec2Int{6, 1}));
    EXPECT_EQ(tower->PosModel().CellPos(), (Vec2Int{19, 13}));
    EXPECT_EQ(boom->PosModel().CellPos(), (Vec2Int{17, 17}));

    // The four springs, each a button and two corner taps.
    auto* list = _game->Scenes().Active()->FindFirst<Spring::SpringsListUi>();
    ASSERT_NE(list, nullptr);
    const auto& catalogue = Get<Spring::SpringsStaticRepository>();
    const Storage::DadSaveData design = Storage::StorageSaveLoadModel::DefaultDesign();
    float prices = 0;
    const float before = player.Money();
    bool shotPoints = false;
    for (const Storage::DadSpring& s : design.Springs) {
        const auto type = Spring::SpringType(s.SpringType);
        Tap(list->ButtonFor(type)->Button().LastRect().Center());
        Play();
        ASSERT_TRUE(Get<Spring::SpringCreatorController>().IsVisible());
        if (!shotPoints) {
            Frames(40);  // the statistics dialog has slid in
            Shot("points");
            shotPoints = true;
        }
        Tap(ScreenOfCorner(s.Corners[0]));
        Tap(ScreenOfCorner(s.Corners[1]));
        Play();
        prices += Spring::SpringSketchController::GetPrice(s.Corners[0], s.Corners[1], catalogue.Get(type)->InitPrice);
    }
    ASSERT_EQ(springs.Cnt(), 4);
    EXPECT_NEAR(player.Money(), before - prices, 1e-2f);
    EXPECT_EQ(StoredSprings(), DefaultSprings());
    Shot("rebuilt");

    // One spring through its popup: refunded.
    Spring::SpringSketchController* first = springs.At(0);
    const float firstPrice = first->GetPrice();
    Tap(ScreenOfWorld(first->View()->Middle()));
    Play();
    auto* popup = first->View()->Owner().GetComponent<Spring::SpringSketchSettingsUi>();
    ASSERT_TRUE(popup && popup->IsVisible());
    Shot("popup");
    const float beforeRemove = player.Money();
    Tap(popup->RemoveButton().LastRect().Center());
    Play();
    ASSERT_EQ(springs.Cnt(), 3);
    EXPECT_NEAR(player.Money(), beforeRemove + firstPrice, 1e-2f);
    nlohmann::json expected = DefaultSprings();
    expected.erase(0);
    EXPECT_EQ(StoredSprings(), expected);

    // The tower: every spring left holds it, and they go with it, refunded.
    float left = 0;
    for (const auto& s : springs.All()) left += s->GetPrice();
    const float towerPrice = tower->FullPrice();
    const float beforeTower = player.Money();
    Tap(ScreenOfBox({19, 14}, {1, 1}));
    Play();
    auto* panel = SettingsOf(*tower).Panel();
    ASSERT_TRUE(panel && panel->IsVisible());
    Tap(panel->Buttons()[0].Button->LastRect().Center());  // remove
    Play();
    EXPECT_EQ(springs.Cnt(), 0);
    EXPECT_NEAR(player.Money(), beforeTower + towerPrice + left, 1e-2f);
    EXPECT_TRUE(StoredSprings().empty());
}

}  // namespace
