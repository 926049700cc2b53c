// The garage played with pointer events alone, in the real game at the smallest and the largest window: the
// right-most column is panned into clear view and takes a part; a part let go over the parts panel costs
// nothing; a part moved onto another goes back and opens nothing; clearing gives every part's price back and
// stores the empty design; the wheel zooms both ways over the grid and not at all over the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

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
#include "game/spring/spring_sketch_repository.hpp"
#include "game/storage/dad_save_data_json.hpp"
#include "game/ui/money_panel_ui.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace {

using engine::Vec2;
using engine::Vec2Int;

constexpr float kStartMoney = 1000;

struct Size {
    int W, H;
};

class GarageTrust : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        const Size s = GetParam();
        _dir = std::make_unique<support::TempDir>("garage_trust_" + std::to_string(s.W));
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
    float Scale() const { return std::min(GetParam().W / 1280.f, GetParam().H / 720.f); }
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
        const auto file = std::filesystem::path(dir) / ("garage_" + std::to_string(GetParam().W) + "_" + name + ".png");
        _game->Application().SaveScreenshot(file.string());
    }

    std::unique_ptr<support::TempDir> _dir;
    std::unique_ptr<App::Game> _game;
    std::ostringstream _script;
    int64_t _at = 0;
};

TEST_P(GarageTrust, EveryCellReachableCancelledDragsFreeDropsOnPartsInertClearRefunds) {
    auto& player = Get<Player::PlayerModel>();
    auto& items = Get<Dad::DadItemsRepository>();
    auto& grid = Get<Grid::GridModel>();
    auto& camera = Get<ActionCamera::ICameraModel>();
    ASSERT_FLOAT_EQ(player.Money(), kStartMoney);
    const int defaultParts = items.Cnt();
    ASSERT_GT(defaultParts, 0);
    const float W = float(GetParam().W), H = float(GetParam().H);

    // Zoom out fully over the grid (the wheel rolled towards the player), then pan right by dragging empty
    // space to the left until the camera stops.
    const Vec2 overGrid{W * 0.3f, H * 0.2f};
    Move(overGrid);
    for (int i = 0; i < 12; ++i) Wheel(-1, 2);
    Play();
    const float zoomedOut = camera.Zoom();
    const int lastCol = grid.Size().x - 1;
    float lastRight = -1;
    for (int i = 0; i < 10; ++i) {
        const Vec2 from{PanelLeft() - 20 * Scale(), H * 0.45f};
        Move(from);
        Down(from, 2);
        for (int k = 1; k <= 6; ++k) Move({from.x - (from.x - 120 * Scale()) * float(k) / 6.f, from.y}, 1);
        Up({120 * Scale(), from.y}, 20);
        Play();
        const float right = ScreenOfCorner({lastCol + 1, 0}).x;
        if (std::abs(right - lastRight) < 0.5f) break;  // the camera stopped at its limit
        lastRight = right;
    }
    // The right-most column lies wholly left of the parts panel.
    const float colRight = ScreenOfCorner({lastCol + 1, 0}).x;
    EXPECT_LE(colRight, PanelLeft() + 1) << "the last column stays under the parts panel";
    EXPECT_GT(colRight, 0);
    Shot("right_edge");

    // A part into the right-most column, at the screen's middle height.
    Dad::CranePartType type = PartsPanel().Entries().front()->Type();
    const Vec2Int size = Get<Dad::DadItemsStaticRepository>().Get(type)->Size;
    const engine::Vec3 mid = camera.ScreenToWorldPoint({W * 0.5f, H * 0.5f, 0});
    const Vec2Int target{grid.Size().x - size.x, grid.GetCell(mid).y};
    const float price = Get<Dad::DadItemsStaticRepository>().Get(type)->InitPrice;
    DragOutFirstCard(ScreenOfBox(target, size));
    Play();
    Shot("placed");
    Dad::DadItemController* placed = PartAt(target);
    ASSERT_NE(placed, nullptr) << "a part dropped into the last column";
    EXPECT_FLOAT_EQ(player.Money(), kStartMoney - price);
    EXPECT_EQ(items.Cnt(), defaultParts + 1);
    const std::string storedWithPart = StoredDesign();
    EXPECT_NE(storedWithPart.find("\"CellPos\":{\"x\":" + std::to_string(target.x) +
                                  ",\"y\":" + std::to_string(target.y) + "}"),
              std::string::npos)
        << storedWithPart;

    // A new part let go over the parts panel is not bought and nothing is stored.
    const engine::UiRect panel = PartsPanel().Panel().Rect();
    DragOutFirstCard({panel.Center().x, panel.Min.y + panel.Height() * 0.7f});
    Play();
    EXPECT_FLOAT_EQ(player.Money(), kStartMoney - price);
    EXPECT_EQ(items.Cnt(), defaultParts + 1);
    EXPECT_EQ(StoredDesign(), storedWithPart);

    // Back to the design in the middle: the lifting engine is dragged onto the tower, goes back, and neither
    // opens its settings panel.
    camera.SetPosition(grid.GetWorldBoxCenterPos({19, 15}, {1, 1}));
    Frames(5);
    Dad::DadItemController* tower = PartAt({19, 13});
    Dad::DadItemController* engine = PartAt({17, 14});
    ASSERT_TRUE(tower && engine);
    const Vec2 onTower = ScreenOfBox({19, 15}, {1, 1});
    const std::string storedBeforeMove = StoredDesign();
    {
        const Vec2 from = ScreenOfBox({17, 14}, {2, 1});
        Move(from);
        Down(from, 3);
        Move({from.x - 80 * Scale(), from.y});
        Move(onTower);
        Up(onTower, 10);
        Play();
        EXPECT_EQ(engine->PosModel().CellPos(), (Vec2Int{17, 14})) << "the moved part went back";
        EXPECT_FALSE(PanelOpen(*tower)) << "the part underneath opened its settings";
        EXPECT_FALSE(PanelOpen(*engine));
        EXPECT_EQ(StoredDesign(), storedBeforeMove);
    }
    // A tap still opens a panel.
    Tap(onTower);
    Play();
    EXPECT_TRUE(PanelOpen(*tower));
    Tap({W * 0.3f, H * 0.1f});
    Play();

    // Clear through the pause dialog: the confirmation states the sum, every part's full price and every rope's
    // and spring's price come back and the store holds the empty design at once.
    float sum = 0;
    items.Go([&](const Dad::DadItemController& p) { sum += p.FullPrice(); });
    for (const auto& rope : Get<Rope::RopeRepository>().All()) sum += rope->GetPrice();
    for (const auto& spring : Get<Spring::SpringSketchRepository>().All()) sum += spring->GetPrice();
    const float before = player.Money();
    auto* pauseBtn = _game->Scenes().Active()->FindFirst<DadUi::OptionsManufactureBtn>(true);
    ASSERT_NE(pauseBtn, nullptr);
    Tap(pauseBtn->Button().LastRect().Center());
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
    EXPECT_NE(confirm->RefundText().Text.find(std::to_string(int(std::lround(sum)))), std::string::npos)
        << confirm->RefundText().Text << " for " << sum;
    Shot("clear_confirm");
    Tap(confirm->YesBtn().LastRect().Center());
    Play();
    Settle(*confirm);
    Frames(40);  // the money panel counts over to the new amount
    EXPECT_EQ(items.Cnt(), 0);
    EXPECT_FLOAT_EQ(player.Money(), before + sum);
    auto stored = Storage::DadSaveDataJson::FromText(StoredDesign());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Items.empty());
    if (auto* money = _game->Scenes().Active()->FindFirst<Ui::MoneyPanelUi>(true))
        EXPECT_FLOAT_EQ(money->ShownMoney(), player.Money());
    else
        ADD_FAILURE() << "no money panel";

    // The wheel: up zooms in, down zooms out over the grid; over the parts panel it leaves the zoom alone.
    const float z0 = camera.Zoom();
    Move({W * 0.4f, H * 0.5f});
    Wheel(2);
    Play();
    const float zIn = camera.Zoom();
    EXPECT_LT(zIn, z0);
    Wheel(-1);
    Play();
    EXPECT_GT(camera.Zoom(), zIn);
    const float zOver = camera.Zoom();
    Move(PartsPanel().Panel().Rect().Center());
    Wheel(3);
    Play();
    EXPECT_FLOAT_EQ(camera.Zoom(), zOver);
    EXPECT_LE(zoomedOut, Config::ConfigModel::Camera::MaxZoom);
}

INSTANTIATE_TEST_SUITE_P(Windows, GarageTrust, ::testing::Values(Size{800, 600}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                             return std::to_string(i.param.W) + "x" + std::to_string(i.param.H);
                         });

}  // namespace
