// The creators' shared state machine, the rule that parts stop reacting while a creator has the taps, the creator
// buttons' highlight, and the sketch points.
#include "game/creator/creator_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../dad/garage_fixture.hpp"
#include "game/creator/a_creator_btn.hpp"
#include "game/creator/creator_interactions_item_controller.hpp"
#include "game/creator/creator_sketch_point_model.hpp"

namespace {

using Creator::CreatorSketchPointModel;
using Creator::CreatorSketchSidePointsModel;
using Creator::ICreatorController;
using engine::Vec2Int;
using Grid::ContactSideType;

// A creator as the rope and spring creators are, with every event written to a shared log.
class TestCreator : public Creator::CreatorController {
public:
    // The base is given a function that reads the list on each call, so the list may be filled
    // after the creators are built. The list and the log are held by reference and must outlive
    // this object, and the listeners capture this, so the object must stay where it was built.
    TestCreator(std::string name, std::vector<ICreatorController*>& all, std::vector<std::string>& log)
        : CreatorController([&all] { return all; }), _name(std::move(name)) {
        _subs.push_back(OnShow.Subscribe([this, &log] { log.push_back(_name + " show"); }));
        _subs.push_back(OnHide.Subscribe([this, &log] { log.push_back(_name + " hide"); }));
        _subs.push_back(OnStartDrag.Subscribe([this, &log](const CreatorSketchPointModel& p) {
            log.push_back(_name + " start " + p.Corner.ToString());
        }));
        _subs.push_back(OnDrag.Subscribe(
            [this, &log](const CreatorSketchPointModel& p) { log.push_back(_name + " drag " + p.Corner.ToString()); }));
        // The suffix shows up in the log if the event is raised while IsDrag() is still true, and
        // the exact comparison of the log then fails.
        _subs.push_back(OnEndDrag.Subscribe([this, &log] {
            // Listeners already see the sketch as finished.
            log.push_back(_name + " end" + (IsDrag() ? " (still dragging!)" : ""));
        }));
        // A second listener on the same event checks the order inside Show: the event comes first
        // and the flag changes after it. An early change would add an extra line, which breaks the
        // tests that compare the full log.
        _subs.push_back(OnShow.Subscribe([this, &log] {
            if (IsVisible()) log.push_back(_name + " was visible before its OnShow");
        }));
        // The mirror image for Hide: IsVisible() must still be true while the listeners run.
        _subs.push_back(OnHide.Subscribe([this, &log] {
            if (!IsVisible()) log.push_back(_name + " was hidden before its OnHide");
        }));
    }
    using CreatorController::EndDrag;
    using CreatorController::StartDrag;

private:
    std::string _name;
    // Declared after _name, so it is destroyed first and the listeners' handles go before the
    // string they read.
    std::vector<engine::Subscription> _subs;
};

// The list and the log come before the creators because members are built in declaration order and
// both creators bind to them. The list holds the addresses of the struct's own members, so a
// copied or moved Creators would point into the old one.
struct Creators {
    std::vector<ICreatorController*> All;
    std::vector<std::string> Log;
    TestCreator Rope{"rope", All, Log};
    TestCreator Spring{"spring", All, Log};
    Creators() { All = {&Rope, &Spring}; }
};

// The log is compared as a whole, so a repeated or missing event fails as surely as a wrong order
// does.
TEST(CreatorController, OnlyOneCreatorIsShownAndEachChangeIsAnnouncedOnce) {
    Creators c;
    c.Rope.Show();
    c.Rope.Show();    // already shown: nothing
    c.Spring.Show();  // hides the rope first
    EXPECT_EQ(c.Log, (std::vector<std::string>{"rope show", "rope hide", "spring show"}));
    EXPECT_FALSE(c.Rope.IsVisible());
    EXPECT_TRUE(c.Spring.IsVisible());

    c.Log.clear();
    c.Rope.Hide();  // hidden: nothing
    // The spring is still visible from above, so the first Switch hides it and the second shows it
    // again; the Hide that follows therefore has something to do.
    c.Spring.Switch();
    c.Spring.Switch();
    c.Spring.Hide();
    EXPECT_EQ(c.Log, (std::vector<std::string>{"spring hide", "spring show", "spring hide"}));
    EXPECT_FALSE(c.Spring.IsVisible());
}

// The first Drag raises both the start and the drag event for the same point, (3, 4); the next one
// raises just the drag. StartDrag on its own raises the start without a drag, and works again
// after EndDrag with no new Show.
TEST(CreatorController, TheFirstPointStartsTheSketchAndEndingClearsItBeforeTellingAnyone) {
    Creators c;
    c.Rope.Show();
    c.Log.clear();
    EXPECT_TRUE(c.Rope.Drag(CreatorSketchPointModel(Vec2Int{3, 4})));
    EXPECT_TRUE(c.Rope.IsDrag());
    EXPECT_TRUE(c.Rope.Drag(CreatorSketchPointModel(Vec2Int{5, 4})));
    EXPECT_TRUE(c.Rope.EndDrag());
    EXPECT_FALSE(c.Rope.IsDrag());
    EXPECT_TRUE(c.Rope.StartDrag(CreatorSketchPointModel(Vec2Int{1, 1})));
    EXPECT_EQ(c.Log, (std::vector<std::string>{"rope start (3, 4)", "rope drag (3, 4)", "rope drag (5, 4)", "rope end",
                                               "rope start (1, 1)"}));
}

// Three things can close the gate: a visible creator, a creator with an open sketch, and a pointer
// over the interface. Each is switched on in turn and the answer is read again.
TEST(CreatorInteractions, PartsReactOnlyWhenNoCreatorHasTheTapsAndThePointerIsOffThePanels) {
    Creators c;
    bool overUi = false;
    // Counts the show events that reach the gate. The two functions passed in capture by
    // reference, so changing overUi or a creator is seen by the next CanInteract() with nothing to
    // refresh.
    struct Listener : Creator::CreatorInteractionsItemController {
        using CreatorInteractionsItemController::CreatorInteractionsItemController;
        int Shows = 0;
        void OnCreatorShow() override { ++Shows; }
    } gate([&c] { return c.All; }, [&overUi] { return overUi; });
    gate.Initialize();

    EXPECT_TRUE(gate.CanInteract());
    overUi = true;
    EXPECT_FALSE(gate.CanInteract()) << "over a button of the panel, with no creator shown";
    overUi = false;

    c.Rope.Show();
    EXPECT_FALSE(gate.CanInteract()) << "a creator is shown";
    c.Spring.Show();
    // One for the rope and one for the spring; the rope's hide in between does not count.
    EXPECT_EQ(gate.Shows, 2);
    c.Spring.Drag(CreatorSketchPointModel(Vec2Int{1, 1}));
    // Hiding does not end the sketch begun on the line before, so no creator is visible now but
    // one is still dragging.
    c.Spring.Hide();
    EXPECT_FALSE(gate.CanInteract()) << "a hidden creator still collecting its sketch";
    c.Spring.EndDrag();
    EXPECT_TRUE(gate.CanInteract());

    gate.Dispose();
    // A gate that still listened would count this as the third show.
    c.Rope.Show();
    EXPECT_EQ(gate.Shows, 2) << "no longer listening once disposed";
}

// The highlight is visible as the button's style: Primary while it is on, Secondary once it is
// off.
TEST(CreatorBtn, LosesItsHighlightWheneverItsCreatorHides) {
    Creators c;
    engine::UiButton button;
    button.Style = engine::UiButtonStyle::Secondary;
    struct RopeBtn : Creator::ACreatorBtn {
        using ACreatorBtn::ACreatorBtn;
    } btn(button, c.Rope);
    EXPECT_FALSE(btn.IsHighlighted());

    c.Rope.Show();
    btn.SetHighlighted(true);
    EXPECT_EQ(button.Style, engine::UiButtonStyle::Primary);
    // The rope is not told to hide directly. Showing the spring does it, so the button must follow
    // its creator's hide event whatever caused it.
    c.Spring.Show();  // hides the rope
    EXPECT_FALSE(btn.IsHighlighted());
    EXPECT_EQ(button.Style, engine::UiButtonStyle::Secondary);
}

// The contact side starts as Left in the part's own frame and is carried along by its pose: one
// quarter turn takes Left to Bottom, and a mirror takes it to Right.
TEST(CreatorSketchSidePoints, TakeThePartsOwnLeftSideInItsPresentPose) {
    using namespace GarageTest;
    auto catalogue = [] {
        // The templates are held by unique_ptr, which cannot be copied out of an initializer list,
        // so they are pushed one at a time.
        std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
        items.push_back(MakeTemplate(CranePartType::RotatingWheel, CranePartCategory::RotatingWheel, {1, 1},
                                     RuleType::None, ActionPrinciple::Rotate));
        items.push_back(MakeTemplate(CranePartType::LightLiftingEngine, CranePartCategory::LiftingEngine, {2, 1},
                                     RuleType::None, ActionPrinciple::Mirror, WorkAxis::X, 2, 2));
        return std::make_unique<Dad::DadItemsStaticRepository>(std::move(items));
    }();
    Garage g(std::move(catalogue));
    auto& wheel = g.Place(CranePartType::RotatingWheel, {4, 4});
    auto& engine = g.Place(CranePartType::LightLiftingEngine, {8, 4});

    wheel.RotateModel()->Rotate();
    EXPECT_EQ(CreatorSketchSidePointsModel(CreatorSketchPointModel(&wheel, {4, 4})).ContactSideType(),
              ContactSideType::Bottom);
    engine.MirrorModel().Mirror();
    // The engine stands at (8, 4) and is two cells wide, so (9, 4) is its second cell. The corner
    // must stay as given and not fall back to the part's own position.
    const CreatorSketchSidePointsModel onEngine(CreatorSketchPointModel(&engine, {9, 4}));
    EXPECT_EQ(onEngine.ContactSideType(), ContactSideType::Right);
    EXPECT_EQ(onEngine.DadItem, &engine);
    EXPECT_EQ(onEngine.Corner, Vec2Int(9, 4));
    EXPECT_EQ(onEngine.ToString(), "LightLiftingEngine : (9, 4)");

    // A free point keeps Left; a given side wins; the side can be replaced.
    CreatorSketchSidePointsModel free(CreatorSketchPointModel(Vec2Int{2, 2}));
    EXPECT_EQ(free.ContactSideType(), ContactSideType::Left);
    EXPECT_EQ(free.DadItem, nullptr);
    // The wheel is still turned from above, so its pose would give Bottom; getting Top shows that
    // the explicit side takes precedence.
    EXPECT_EQ(CreatorSketchSidePointsModel(CreatorSketchPointModel(&wheel), ContactSideType::Top).ContactSideType(),
              ContactSideType::Top);
    free.SetContactSideType(ContactSideType::Bottom);
    EXPECT_EQ(free.ContactSideType(), ContactSideType::Bottom);
}

}  // namespace
