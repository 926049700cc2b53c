// The parts panel: its order, the pictures of its entries, and taking a new part out of it onto the grid,
// by the gestures and by a real pointer in a headless application.
#include "game/dad/ui/crane_part_dad_items_list_ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../support/scene_runner.hpp"
#include "../garage_fixture.hpp"
#include "engine/scene/entity.hpp"
#include "engine/ui/ui.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/ui/delimiter_label.hpp"

namespace {

using namespace GarageTest;
using DadUi::CranePartDadItemsListUi;
using DadUi::CranePartDadItemUi;

// Drives entries of the parts panel two ways: standing alone with direct drag calls, and inside a
// running panel with a scripted pointer. In both, a drag that goes far enough sideways makes the
// garage's drag model hold a newly created part, which follows the pointer until the release
// places it, charges its price and saves once. The picture test brings its own catalogue, so that
// icon sizes and piece positions can be worked out by hand. The panel tests run a few frames
// before they read rectangles or list positions, because those come from a drawn panel.
CranePartDadItemUi Entry(Garage& g, CranePartType type, engine::UiScrollList* list = nullptr) {
    return CranePartDadItemUi({type, list}, *g.Catalogue, g.Drag, {});
}

TEST(CranePartDadItemUi, ASidewaysMoveOfMoreThanAHundredUnitsTakesANewPartOut) {
    Garage g;
    g.SetMoney(100);
    engine::UiScrollList list;
    CranePartDadItemUi boom({CranePartType::Boom, &list}, *g.Catalogue, g.Drag, {});
    // Sideways distances below are multiplied by the interface scale, so the limit is a hundred
    // interface units whatever that comes to in pixels.
    const float unit = engine::Ui::ScaleFactor();
    const engine::Vec2 start{30.f, 10.f};

    boom.OnBeginDrag(start);
    // The limit is exclusive: exactly 100 units stays a scroll, and 101 units further down takes
    // the part out.
    boom.OnDrag(start + engine::Vec2{-100.f * unit, 0.f});
    boom.OnDrag(start + engine::Vec2{0.f, 400.f});
    EXPECT_FALSE(boom.DragStarted()) << "a hundred units sideways, or any way up and down, only scrolls";
    EXPECT_EQ(g.Drag.DragItem(), nullptr);

    const engine::Vec2 out = start + engine::Vec2{-101.f * unit, 0.f};
    boom.OnDrag(out);
    ASSERT_TRUE(boom.DragStarted());
    // Kept as a pointer because the later checks concern this very part, while the drag model may
    // no longer hold it after the release.
    Dad::DadItemController* part = g.Drag.DragItem();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(g.Drag.IsCreateDrag());
    EXPECT_EQ(part->Type(), CranePartType::Boom);

    // It follows the pointer from then on, and the release drops and pays for it.
    const engine::Vec2 drop = g.PointerFor({5, 7}, {2, 1});
    // The drop point is computed from the wanted cell and the boom's size of 2 by 1, so the part
    // must land on column 5, row 7 and reach into column 6.
    boom.OnDrag(drop);
    EXPECT_EQ(part->PosModel().CellPos(), Vec2Int(5, 7));
    boom.OnEndDrag(drop);
    EXPECT_FALSE(boom.DragStarted());
    // Two outcomes are accepted after the drop: nothing is held, or what is held is no longer a
    // part being created.
    EXPECT_EQ(g.Drag.DragItem() == nullptr || !g.Drag.IsCreateDrag(), true);
    EXPECT_FALSE(part->IsDead());
    // The price of 10 is taken once, on release: 100 - 10 = 90.
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 90);
    EXPECT_EQ(g.Saver.Saves, 1);
    // Cell {6, 7} is the second cell of the part, so finding it there shows that its whole width
    // was entered in the grid and not just its origin.
    EXPECT_EQ(g.PartsAt({6, 7}), (std::vector<Dad::DadItemController*>{part}));

    // A release without a part taken out drops nothing.
    boom.OnBeginDrag(start);
    boom.OnEndDrag(start);
    EXPECT_EQ(g.Saver.Saves, 1);
}

TEST(CranePartDadItemUi, ThePictureIsThePartAtItsSmallestWithHalfACellAroundIt) {
    std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
    // The last two numbers are the smallest and largest length along the work axis. The base is 5
    // wide in its template but may shrink to 3, and the picture has to use the 3.
    auto base = MakeTemplate(CranePartType::BaseWheelsStarter, CranePartCategory::Base, {5, 1}, RuleType::None,
                             ActionPrinciple::Scale, WorkAxis::X, 3, 8);
    base->Sprites = {"mid.svg", "start.svg", "end.svg"};
    auto tower = MakeTemplate(CranePartType::Tower, CranePartCategory::Tower, {1, 2}, RuleType::None,
                              ActionPrinciple::Scale, WorkAxis::Y, 2, 10);
    tower->Sprites = {"mid.svg", "", "top.svg"};
    auto wheel = MakeTemplate(CranePartType::RotatingWheel, CranePartCategory::RotatingWheel, {1, 1}, RuleType::None,
                              ActionPrinciple::Rotate);
    wheel->Sprites = {"wheel.svg", "", ""};
    items.push_back(std::move(base));
    items.push_back(std::move(tower));
    items.push_back(std::move(wheel));
    Garage g(std::make_unique<Dad::DadItemsStaticRepository>(std::move(items)));

    using Piece = CranePartDadItemUi::IconPiece;
    // Turns each piece into "sprite@x,y" with its centre cut to whole pixels. Pieces stay in the
    // order the icon returns them, so a change of that order fails the comparison too.
    auto pieces = [](const CranePartDadItemUi& e) {
        std::vector<std::string> out;
        for (const Piece& p : e.Icon())
            out.push_back(p.Sprite + "@" + std::to_string(int(p.Center.x)) + "," + std::to_string(int(p.Center.y)));
        return out;
    };
    const auto baseEntry = Entry(g, CranePartType::BaseWheelsStarter);
    // A cell is 48 pixels here and half a cell is added on both sides, so 3 by 1 cells become (3 +
    // 1) * 48 by (1 + 1) * 48, which is 192 by 96.
    EXPECT_EQ(baseEntry.IconSize(), engine::Vec2(48.f * 4, 48.f * 2)) << "three cells wide at its smallest";
    // Positions are measured from the picture's centre. Three cells in a row have centres at -48,
    // 0 and 48, so the caps take the outer two and the middle piece the one between.
    EXPECT_EQ(pieces(baseEntry), (std::vector<std::string>{"start.svg@-48,0", "end.svg@48,0", "mid.svg@0,0"}));

    // Upwards in the world is up on the screen: the top cap sits above the tiled middle.
    const auto towerEntry = Entry(g, CranePartType::Tower);
    // One by two cells with the same margin give 2 * 48 by 3 * 48. Without the margin the tower is
    // 96 high, from -48 to 48, which puts its cell centres at -24 and 24.
    EXPECT_EQ(towerEntry.IconSize(), engine::Vec2(48.f * 2, 48.f * 3));
    EXPECT_EQ(pieces(towerEntry), (std::vector<std::string>{"top.svg@0,-24", "mid.svg@0,24"}));

    const auto wheelEntry = Entry(g, CranePartType::RotatingWheel);
    EXPECT_EQ(wheelEntry.IconSize(), engine::Vec2(96.f, 96.f));
    ASSERT_EQ(wheelEntry.Icon().size(), 1u);
    EXPECT_EQ(wheelEntry.Icon()[0].Size, engine::Vec2(48.f, 48.f)) << "an unreadable sprite counts as one cell";

    // A kind the catalogue lacks gets an empty picture of one cell, and takes nothing out.
    auto missing = Entry(g, CranePartType::Boom);
    EXPECT_TRUE(missing.Icon().empty());
    missing.OnBeginDrag({0, 0});
    missing.OnDrag({500, 0});
    EXPECT_FALSE(missing.DragStarted());
    EXPECT_EQ(g.Drag.DragItem(), nullptr);
}

// The panel in a headless application, over a garage whose screen pixels are world units.
struct PanelApp {
    // Declared before App and so destroyed after it: the panel in the scene is built on this
    // garage's catalogue and drag model.
    Garage G;
    // Set while the scene is being built and owned by that scene, so it is usable for as long as
    // App lives.
    CranePartDadItemsListUi* Panel = nullptr;
    std::unique_ptr<support::SceneRunner> App;
    explicit PanelApp(int width = support::kSmallWidth, int height = support::kSmallHeight) {
        G.SetMoney(1000);
        App = std::make_unique<support::SceneRunner>(
            [this](engine::Scene& s, engine::Container&) {
                Panel = &s.CreateEntity("CranePartDadItemsListUi")
                             .AddComponent<CranePartDadItemsListUi>(*G.Catalogue, G.Drag, nullptr);
            },
            width, height);
        // Lets the panel be laid out and drawn, since the tests read its rectangles straight after
        // construction.
        App->Frames(3);
    }
};

TEST(CranePartDadItemsListUi, ListsEachCategoryUnderItsHeadingInTheFixedOrder) {
    PanelApp app(support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.App->Ok());
    std::vector<std::string> rows;
    // Headings and entries share one list. Widgets that are neither are passed over, so the
    // comparison covers the order of these two types alone.
    for (auto& w : app.Panel->List().Items()) {
        if (auto* heading = dynamic_cast<DadUi::DelimiterLabel*>(w.get())) rows.push_back(heading->Key());
        if (auto* entry = dynamic_cast<CranePartDadItemUi*>(w.get())) rows.push_back(Dad::ToString(entry->Type()));
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Bases", "BaseWheelsStarter", "Booms", "Boom", "Towers", "Tower",
                                        "LiftingEngines", "LightLiftingEngine", "RotatingWheels", "RotatingWheel"}));
    EXPECT_EQ(app.Panel->Entries().size(), 5u);
    // Drawn at the right edge, each entry inside the panel.
    const engine::UiRect panel = app.Panel->Panel().Rect();
    EXPECT_GT(panel.Min.x, 1280.f / 2);
    for (CranePartDadItemUi* e : app.Panel->Entries()) {
        // An entry with an empty last rectangle has no position to compare and is skipped.
        if (!e->LastRect().Empty()) {
            EXPECT_GE(e->LastRect().Min.x, panel.Min.x);
        }
    }
}

TEST(CranePartDadItemsListUi, APointerDraggingAnEntryOutDropsANewPartAndTheListStopsScrolling) {
    PanelApp app;
    ASSERT_TRUE(app.App->Ok());
    CranePartDadItemUi* base = app.Panel->Entry(CranePartType::BaseWheelsStarter);
    ASSERT_NE(base, nullptr);
    const engine::Vec2 at = base->LastRect().Center();
    ASSERT_FALSE(base->LastRect().Empty());
    // Remembered before the gesture, to show at the end that the vertical stretch of the drag did
    // not move the list.
    const float listBefore = app.Panel->List().NormalizedPosition();

    // Press on the entry, go sideways out of the panel, then down, then onto the grid, release.
    const int64_t f = engine::Time().FrameCount;
    std::string script;
    auto line = [&](int64_t frame, const std::string& what, float x, float y) {
        script += std::to_string(frame) + " " + what + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    line(f + 1, "down", at.x, at.y);
    // Six steps of 40 pixels on frames f + 2 to f + 7 end 240 pixels to the left at the same
    // height, so the gesture is purely sideways until the part is out.
    for (int i = 1; i <= 6; ++i) line(f + 1 + i, "move", at.x - 40.f * i, at.y);
    line(f + 8, "move", at.x - 240.f, at.y - 180.f);  // would scroll the list down, were it still dragged
    const engine::Vec2 drop = app.G.PointerFor({21, 16}, {3, 1});
    line(f + 9, "move", drop.x, drop.y);
    line(f + 10, "up", drop.x, drop.y);
    app.App->Script(script);
    // Stops partway through the sideways moves, around frame f + 5 and 160 pixels out, so the part
    // is caught while still held and before the release on f + 10.
    app.App->Frames(5);
    Dad::DadItemController* part = app.G.Drag.DragItem();
    ASSERT_NE(part, nullptr) << "the part came out once the pointer left sideways";
    EXPECT_TRUE(app.G.Drag.IsCreateDrag());
    // Eight more frames carry the script past the release, which ends the drag. The part is then
    // checked through the pointer taken above.
    app.App->Frames(8);

    EXPECT_FALSE(part->IsDead());
    EXPECT_EQ(part->Type(), CranePartType::BaseWheelsStarter);
    EXPECT_EQ(part->PosModel().CellPos(), Vec2Int(21, 16));
    EXPECT_FLOAT_EQ(app.G.PlayerRecord.Money(), 1000 - 30);
    EXPECT_EQ(app.G.Saver.Saves, 1);
    EXPECT_FLOAT_EQ(app.Panel->List().NormalizedPosition(), listBefore)
        << "the list let go of the pointer when the part came out";
}

}  // namespace
