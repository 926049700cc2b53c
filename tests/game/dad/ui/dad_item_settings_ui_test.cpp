// The settings panel under a placed part: the buttons each kind keeps, what they do to the part and the money,
// and when a tap opens or closes the panel.
#include "game/dad/ui/dad_item_settings_ui.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../garage_fixture.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/creator/creator_controller.hpp"
#include "game/dad/dad_item_drag_controller.hpp"
#include "game/dad/ui/dad_item_settings_ui_controller.hpp"
#include "game/dad/ui/dad_item_settings_ui_observer.hpp"
#include "game/ui/highlight_model.hpp"

namespace {

using namespace GarageTest;
using Dad::ErrorType;
using DadUi::DadItemSettingsUi;

// Every kind of edit: a base that stretches, a wheel that turns, an engine that mirrors, and a boom that does all.
std::unique_ptr<Dad::DadItemsStaticRepository> EditCatalogue() {
    std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
    // The trailing numbers are the smallest length, the largest length, the starting price and the
    // price of one further cell. This boom runs from 2 to 5 cells and costs 10 at its smallest,
    // plus 3 for each cell beyond that.
    items.push_back(MakeTemplate(CranePartType::Boom, CranePartCategory::Boom, {2, 1}, RuleType::DoNotIntersect,
                                 ActionPrinciple::Scale, WorkAxis::X, 2, 5, 10, 3));
    items.push_back(MakeTemplate(CranePartType::RotatingWheel, CranePartCategory::RotatingWheel, {1, 1},
                                 RuleType::DoNotIntersect, ActionPrinciple::Rotate, WorkAxis::None, 1, 1, 8, 0));
    items.push_back(MakeTemplate(CranePartType::LightLiftingEngine, CranePartCategory::LiftingEngine, {2, 1},
                                 RuleType::DoNotIntersect, ActionPrinciple::Mirror, WorkAxis::X, 2, 2, 25, 0));
    // The principles serve as bit flags, and the casts are needed to join three of them into one
    // value. This kind therefore has to bring up the buttons of stretching, turning and mirroring
    // together.
    items.push_back(MakeTemplate(
        CranePartType::ReinforcedBoom, CranePartCategory::Boom, {2, 1}, RuleType::DoNotIntersect,
        ActionPrinciple(int(ActionPrinciple::Scale) | int(ActionPrinciple::Rotate) | int(ActionPrinciple::Mirror)),
        WorkAxis::X, 2, 5, 40, 6));
    // No action principle is passed, which makes the tower the case where removal is the one thing
    // on offer.
    items.push_back(MakeTemplate(CranePartType::Tower, CranePartCategory::Tower, {1, 2}, RuleType::None));
    return std::make_unique<Dad::DadItemsStaticRepository>(std::move(items));
}

// Panels made here share one garage, one observer and one empty-space signal, which is what lets a
// panel learn that another has opened or that a tap hit nothing. The scene owns the panels, so the
// references handed out are valid while it lives.
struct Panels {
    Garage G{EditCatalogue()};
    engine::Scene Scene{"settings"};
    DadUi::DadItemSettingsUiObserver Observer;
    engine::Signal<> VoidTap;

    DadItemSettingsUi& Make(Dad::DadItemController& part, Ui::HighlightModel* highlight = nullptr) {
        DadItemSettingsUi::Collaborators c;
        c.Edit = &G.Edit;
        c.Grid = &G.GridModel;
        c.Observer = &Observer;
        // Drops z and maps a world unit to a pixel, so no camera is needed.
        c.WorldToScreen = [](engine::Vec3 w) { return engine::Vec2{w.x, w.y}; };
        c.OnVoidTap = &VoidTap;
        return Scene.CreateEntity("DadItemSettingsUi")
            .AddComponent<DadItemSettingsUi>(DadItemSettingsUi::Settings{&part}, c, highlight);
    }
};

// Lists the principles of the remaining buttons in panel order. Duplicates are kept on purpose,
// because minus and plus both carry Scale.
std::vector<ActionPrinciple> Kept(const DadItemSettingsUi& ui) {
    std::vector<ActionPrinciple> kept;
    for (const auto& b : ui.Buttons()) kept.push_back(b.ActionPrinciple);
    return kept;
}

TEST(DadItemSettingsUi, KeepsRemoveAndTheButtonsOfWhatThePartAllows) {
    Panels p;
    const ActionPrinciple None = ActionPrinciple::None, Scale = ActionPrinciple::Scale,
                          Rotate = ActionPrinciple::Rotate, Mirror = ActionPrinciple::Mirror;
    const std::pair<CranePartType, std::vector<ActionPrinciple>> cases[] = {
        {CranePartType::Boom, {None, Scale, Scale}},  // remove, minus, plus
        {CranePartType::RotatingWheel, {None, Rotate}},
        {CranePartType::LightLiftingEngine, {None, Mirror}},
        {CranePartType::ReinforcedBoom, {None, Scale, Scale, Rotate, Mirror}},
        {CranePartType::Tower, {None}},
    };
    int x = 0;
    for (const auto& [type, kept] : cases) {
        auto& ui = p.Make(p.G.Place(type, {x, 0}));
        // Parts start six columns apart, at 0, 6, 12, 18 and 24. The widest is two cells at its
        // placed size, so none gets in the way of the next.
        x += 6;
        EXPECT_EQ(Kept(ui), kept) << Dad::ToString(type);
        EXPECT_EQ(ui.Panel().Size.x > 0, true);
    }
}

TEST(DadItemSettingsUi, ButtonsEditThePartAndItsMoneyAndStoreTheDesignWhereTheyShould) {
    Panels p;
    auto& boom = p.G.Place(CranePartType::Boom, {0, 0});  // 2..5, init 10, extent 3
    // Stands in column 4. A boom starting in column 0 can fill columns 0 to 3, so four cells fit
    // and a fifth does not, although its own limit is 5.
    p.G.Place(CranePartType::Tower, {4, 0});
    auto& ui = p.Make(boom);
    // Enough for one further cell at 3, but not for a second.
    p.G.SetMoney(5);

    // Buttons are pressed by position, 0 for remove, 1 for minus and 2 for plus, because minus and
    // plus cannot be told apart by their principle. A missing button makes at() throw instead of
    // reading past the end.
    auto press = [&](size_t index) { ui.Buttons().at(index).Button->Press(); };
    press(2);  // plus: 2 -> 3 for 3
    EXPECT_EQ(boom.SizeModel().Size(), Vec2Int(3, 1));
    EXPECT_FLOAT_EQ(p.G.PlayerRecord.Money(), 2);
    EXPECT_EQ(p.G.Saver.Saves, 1);

    press(2);  // 2 left of 3: refused with the message, nothing changes
    EXPECT_EQ(boom.SizeModel().Size(), Vec2Int(3, 1));
    EXPECT_FLOAT_EQ(p.G.PlayerRecord.Money(), 2);
    ASSERT_EQ(p.G.Errors.Reports.size(), 1u);
    EXPECT_EQ(p.G.Errors.Reports[0].first, ErrorType::NotEnoughMoney);
    EXPECT_EQ(p.G.Saver.Saves, 1);

    p.G.SetMoney(100);
    press(2);  // 3 -> 4; the tower at column 4 stops the next one without charging
    press(2);
    EXPECT_EQ(boom.SizeModel().Size(), Vec2Int(4, 1));
    // One of the two presses was charged: 100 - 3 = 97. The blocked one must cost nothing even
    // though the money was there.
    EXPECT_FLOAT_EQ(p.G.PlayerRecord.Money(), 97);

    press(1);  // minus: refunds one cell
    EXPECT_EQ(boom.SizeModel().Size(), Vec2Int(3, 1));
    EXPECT_FLOAT_EQ(p.G.PlayerRecord.Money(), 100);
    press(1);
    press(1);  // at its smallest: nothing
    EXPECT_EQ(boom.SizeModel().Size(), Vec2Int(2, 1));
    // Two of the three minus presses gave back 3 each, 97 + 3 + 3 = 103. The third found the boom
    // at its smallest length of 2 and must not refund again.
    EXPECT_FLOAT_EQ(p.G.PlayerRecord.Money(), 103);
    // Taken as a baseline, so the check below counts just the stretch and the removal that follow,
    // one save each.
    const int saves = p.G.Saver.Saves;

    // Remove refunds what the part is worth as it stands, and stores the design.
    EXPECT_TRUE(p.G.Edit.Plus(boom));  // 3 cells: worth 10 + 3
    press(0);
    EXPECT_TRUE(boom.IsDead());
    // The extra cell costs 3, leaving 100, and removal returns the full 13, which ends at 113. The
    // refund follows the current length and not the starting price.
    EXPECT_FLOAT_EQ(p.G.PlayerRecord.Money(), 103 - 3 + 13);
    EXPECT_EQ(p.G.Saver.Saves, saves + 2);
    EXPECT_TRUE(p.G.PartsAt({0, 0}).empty());
    EXPECT_FALSE(ui.IsVisible());
}

TEST(DadItemSettingsUi, TurningAndMirroringChangeThePartAndStoreItAtOnce) {
    Panels p;
    auto& part = p.G.Place(CranePartType::ReinforcedBoom, {0, 0});
    auto& ui = p.Make(part);
    p.G.SetMoney(50);
    std::vector<int> angles;
    std::vector<bool> mirrors;
    // The announced values are collected, not just the final state, so a change announced twice or
    // not at all would show in the lists.
    auto a = part.AngleModel().OnAngleChanged.Subscribe([&](int v) { angles.push_back(v); });
    auto m = part.MirrorModel().OnMirrored.Subscribe([&](bool v) { mirrors.push_back(v); });

    // Looking a button up by its principle is enough here, as turning and mirroring have one
    // button each.
    ui.Button(ActionPrinciple::Rotate)->Press();
    ui.Button(ActionPrinciple::Rotate)->Press();
    ui.Button(ActionPrinciple::Mirror)->Press();
    ui.Button(ActionPrinciple::Mirror)->Press();
    EXPECT_EQ(angles, (std::vector<int>{90, 180}));
    // Mirroring is a switch: the second press puts the part back, while a second turn goes on from
    // 90 to 180.
    EXPECT_EQ(mirrors, (std::vector<bool>{true, false}));
    EXPECT_EQ(p.G.Saver.Saves, 4);  // a turn is stored at once, not lost if the game ends before the next change
    // Turning and mirroring are free, so the four presses leave the money alone.
    EXPECT_FLOAT_EQ(p.G.PlayerRecord.Money(), 50);
}

TEST(DadItemSettingsUi, SitsUnderItsPartHighlightsItAndClosesForAnotherPanelOrATapOnEmptySpace) {
    Panels p;
    auto& tower = p.G.Place(CranePartType::Tower, {3, 4});  // 1 x 2
    auto& wheel = p.G.Place(CranePartType::RotatingWheel, {10, 4});
    // One highlight for each part, so it can be seen which of the two is lit when the panels
    // change over.
    Ui::HighlightModel towerLight, wheelLight;
    auto& a = p.Make(tower, &towerLight);
    auto& b = p.Make(wheel, &wheelLight);
    std::vector<std::string> log;
    auto s1 = p.Observer.OnShow.Subscribe(
        [&](Dad::DadItemController& c) { log.push_back("show " + Dad::ToString(c.Type())); });
    auto s2 = p.Observer.OnHide.Subscribe(
        [&](Dad::DadItemController& c) { log.push_back("hide " + Dad::ToString(c.Type())); });

    // The expected anchor is derived from the grid's own box centre, so the test does not depend
    // on where the grid places its origin.
    const engine::Vec3 centre = p.G.GridModel.GetWorldBoxCenterPos({3, 4}, {1, 2});
    EXPECT_FLOAT_EQ(a.AnchorWorldPos().x, centre.x);
    EXPECT_FLOAT_EQ(a.AnchorWorldPos().y, centre.y - 1.f) << "half the part's two cells below its centre";
    // The part is moved while its panel has not been shown yet, and the panel's position must
    // follow all the same.
    tower.PosModel().SetCellPos({5, 8});
    EXPECT_FLOAT_EQ(a.Panel().WorldPosition.y, p.G.GridModel.GetWorldBoxCenterPos({5, 8}, {1, 2}).y - 1.f);

    a.Show();
    EXPECT_TRUE(towerLight.IsHighlighted());
    // Nothing hides the tower's panel directly. It reacts to the other panel opening through the
    // shared observer, and gives up its highlight as it goes.
    b.Show();
    EXPECT_FALSE(a.IsVisible());
    EXPECT_FALSE(towerLight.IsHighlighted());
    EXPECT_TRUE(wheelLight.IsHighlighted());
    // Raises the signal that stands for a tap on empty space. The panel still open has to close on
    // it.
    p.VoidTap();
    EXPECT_FALSE(b.IsVisible());
    EXPECT_FALSE(wheelLight.IsHighlighted());
    // The wheel's opening closes the tower's panel as it is announced.
    EXPECT_EQ(log, (std::vector<std::string>{"show Tower", "hide Tower", "show RotatingWheel", "hide RotatingWheel"}));
}

// The per-part controller over the real drag controller, with the creators and the panel check of the test.
struct Taps : Panels {
    // Lets the drag controller act at any time, so a refused tap in these tests has some other
    // cause.
    struct Gate : Dad::IDadItemInteractionGate {
        bool CanInteract() const override { return true; }
    } AlwaysGate;
    std::vector<Creator::ICreatorController*> Creators;
    struct Rope : Creator::CreatorController {
        using CreatorController::CreatorController;
        using CreatorController::EndDrag;
    };
    Rope RopeCreator{[this] { return Creators; }};
    // Read through a lambda at the moment of asking, so a test can change it between a press and
    // its release.
    bool OverUi = false;
    // The container and the factory must be declared above Controller: its initialiser calls
    // MakeFactory, which fills both, and members are constructed in order of declaration.
    engine::Container C;
    std::unique_ptr<DadItemSettingsUi::Factory> Factory;
    Dad::DadItemController& Part;
    Dad::DadItemDragController Drag;
    DadUi::DadItemSettingsUiController Controller;

    Taps()
        : Part(G.Place(CranePartType::Boom, {4, 4})),
          Drag(G.Drag, Part, AlwaysGate),
          Controller(
              MakeFactory(), Part, Drag, nullptr, [this] { return Creators; }, [this] { return OverUi; }) {
        // The list is filled before Initialize, so the rope creator is already in it when the
        // controller starts up. The lambdas given out earlier read the list when called and see
        // this value too.
        Creators = {&RopeCreator};
        Controller.Initialize();
    }
    // Binds the fixture's own objects, so that panels made by the factory act on the same garage
    // and report to the same observer as the test. The factory is kept as a member because the
    // controller receives it by reference.
    DadItemSettingsUi::Factory& MakeFactory() {
        C.BindInstance<Dad::DadItemEditModel>(G.Edit);
        C.BindInstance<Grid::GridModel>(G.GridModel);
        C.BindInstance<DadUi::DadItemSettingsUiObserver>(Observer);
        Factory = std::make_unique<DadItemSettingsUi::Factory>(Scene, C);
        return *Factory;
    }
    // Sends the press to the drag controller first and then to the panel's controller, followed by
    // a release at the same point, so it never turns into a drag.
    void Tap() {
        Drag.OnMouseDown({0, 0});
        Controller.OnMouseDown({0, 0});
        Controller.OnMouseUp({0, 0}, nullptr);
    }
    // Also false before the first tap, when no panel exists yet.
    bool Open() const { return Controller.Panel() && Controller.Panel()->IsVisible(); }
};

TEST(DadItemSettingsUiController, ATapOpensAndClosesThePanelOnlyWhenNothingElseHasThePointer) {
    Taps t;
    EXPECT_EQ(t.Controller.Panel(), nullptr) << "made on the first tap";
    t.Tap();
    ASSERT_TRUE(t.Open());
    DadItemSettingsUi* panel = t.Controller.Panel();
    t.Tap();
    EXPECT_FALSE(t.Open());
    EXPECT_EQ(t.Controller.Panel(), panel) << "the same panel each time";

    // Pressed over a panel, released on the part; pressed on the part, released over a panel.
    t.OverUi = true;
    t.Controller.OnMouseDown({0, 0});
    t.OverUi = false;
    t.Controller.OnMouseUp({0, 0}, nullptr);
    EXPECT_FALSE(t.Open());
    t.Controller.OnMouseDown({0, 0});
    t.OverUi = true;
    t.Controller.OnMouseUp({0, 0}, nullptr);
    t.OverUi = false;
    EXPECT_FALSE(t.Open());

    // A creator has the taps.
    t.RopeCreator.Show();
    t.Tap();
    EXPECT_FALSE(t.Open());
    t.RopeCreator.Hide();

    // A press that became a drag moves the part and leaves the panel shut.
    t.Drag.OnMouseDown({0, 0});
    t.Controller.OnMouseDown({0, 0});
    // Moving 60 pixels with the button held turns the press into a drag, which the next line
    // confirms before the release is judged.
    t.Drag.Update({0, 60}, true);
    ASSERT_TRUE(t.Drag.IsOnDrag());
    // The panel's controller gets the release while the drag is still running. The drag
    // controller's own release comes after it and ends the drag, so the other order would hide
    // from the controller that this was a drag.
    t.Controller.OnMouseUp({0, 60}, nullptr);
    t.Drag.OnMouseUp({0, 60}, nullptr);
    EXPECT_FALSE(t.Open());
    EXPECT_FALSE(t.Drag.IsOnDrag());

    // A normal tap works again after the drag, and the second tap shuts the panel so that the last
    // case starts from a closed one.
    t.Tap();
    EXPECT_TRUE(t.Open());
    t.Tap();

    // A press that began elsewhere (another part, moved and dropped here) is no tap on this one.
    engine::Input& in = engine::Input::Current();
    in.BeginFrame();
    in.PointerDown(0, {0, 0});
    // This press reaches the panel's controller without going through the drag controller, while
    // the input reports a fresh press. That is how it looks when the pointer went down on
    // something else.
    t.Controller.OnMouseDown({0, 0});
    t.Controller.OnMouseUp({0, 0}, nullptr);
    EXPECT_FALSE(t.Open());
    // The input object is shared beyond this test, so the pointer is released and a new frame
    // begun to leave no press behind.
    in.BeginFrame();
    in.PointerUp(0, {0, 0});
    in.BeginFrame();
}

TEST(DadItemSettingsUiController, AnOpeningCreatorClosesThePanelAndThePanelGoesWithItsPart) {
    Taps t;
    t.Tap();
    ASSERT_TRUE(t.Open());
    t.RopeCreator.Show();
    EXPECT_FALSE(t.Open());
    t.RopeCreator.Hide();

    // Taken before Dispose, because the controller gives no panel afterwards. The object is marked
    // for destruction and not yet gone, so the reference can still be asked.
    engine::Entity& object = t.Controller.Panel()->Owner();
    t.Controller.Dispose();
    EXPECT_TRUE(object.IsDestroying());
    EXPECT_EQ(t.Controller.Panel(), nullptr);
    t.RopeCreator.Show();  // no longer listening: nothing to close, nothing touched
}

}  // namespace
