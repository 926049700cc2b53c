// Tap versus drag on a placed part, through the garage's real pointer routing and through the controller alone.
#include "game/dad/dad_item_drag_controller.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../manufacture/garage_scene_fixture.hpp"
#include "game/core/i_mouse_up_controller.hpp"
#include "game/dad/i_dad_item_installer_hook.hpp"

namespace {

using namespace GarageSceneTest;

// Stands in for the settings panel: hears every release on a part before the drag controller and notes whether
// a drag was still open then (the panel opens only when it was not).
class ReleaseRecorder : public Dad::IDadItemInstallerHook {
public:
    struct Release {
        Dad::DadItemController* Part;
        bool WasOnDrag;
    };
    std::vector<Core::IMouseUpController*> Install(engine::Entity&, engine::Container& part,
                                                   Dad::DadItemController& controller) override {
        _listeners.push_back(std::make_unique<Listener>(*this, controller, part.Resolve<Dad::DadItemDragController>()));
        return {_listeners.back().get()};
    }
    std::vector<Release> Releases;

private:
    struct Listener : Core::IMouseUpController {
        Listener(ReleaseRecorder& r, Dad::DadItemController& p, Dad::DadItemDragController& d)
            : Recorder(r), Part(p), Drag(d) {}
        void OnMouseUp(engine::Vec2, Core::MouseUpView*) override {
            Recorder.Releases.push_back({&Part, Drag.IsOnDrag()});
        }
        ReleaseRecorder& Recorder;
        Dad::DadItemController& Part;
        Dad::DadItemDragController& Drag;
    };
    std::vector<std::unique_ptr<Listener>> _listeners;
};

class SwitchGate : public Dad::IDadItemInteractionGate {
public:
    bool CanInteract() const override { return Open; }
    bool Open = true;
};

GarageScene::Extra WithRecorder() {
    return [](engine::Scene&, engine::Container& c) { c.BindSingle<ReleaseRecorder, Dad::IDadItemInstallerHook>(); };
}

TEST(DadItemDrag, APressThatTravelsFiftyPixelsDragsAndAShorterOneIsATap) {
    struct Case {
        float Travel;
        bool Drags;
    };
    for (const Case c : {Case{49, false}, Case{50, true}, Case{120, true}}) {
        // The threshold is in window pixels: a window large enough to travel 120 of them over the part.
        GarageScene garage(WithRecorder(), support::kLayoutWidth, support::kLayoutHeight);
        ASSERT_TRUE(garage.Ok());
        auto& boom = garage.Place(CranePartType::Boom, {10, 10}, {4, 1});
        const engine::Vec2 p = garage.ScreenOfBox({10, 10}, {4, 1});
        std::string script = "3 down " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        for (int i = 1; i <= 4; ++i)
            script += std::to_string(3 + i) + " move " + std::to_string(p.x + c.Travel * float(i) / 4) + " " +
                      std::to_string(p.y) + "\n";
        script += "10 up " + std::to_string(p.x + c.Travel) + " " + std::to_string(p.y) + "\n";
        garage.App().Script(script);
        garage.Frames(12);

        const std::string what = std::to_string(c.Travel) + " px";
        auto& releases = garage.Get<ReleaseRecorder>().Releases;
        ASSERT_EQ(releases.size(), 1u) << what;
        EXPECT_EQ(releases[0].Part, &boom) << what;
        // The panel hears the release first; it sees the drag still open exactly when the press was a drag.
        EXPECT_EQ(releases[0].WasOnDrag, c.Drags) << what;
        EXPECT_FALSE(GarageScene::DragOf(boom).IsOnDrag()) << what;
        EXPECT_EQ(garage.Get<Dad::DadModel>().DragItem(), nullptr) << what;
        EXPECT_EQ(boom.PosModel().CellPos() != (Vec2Int{10, 10}), c.Drags) << what;
        if (c.Drags) {
            // Centred on where the pointer let go, snapped to cells.
            const engine::Vec3 at =
                garage.Get<ActionCamera::ICameraModel>().ScreenToWorldPoint({p.x + c.Travel, p.y, 0});
            EXPECT_EQ(boom.PosModel().CellPos(), garage.Get<Grid::GridModel>().GetCell({at.x - 1.5f, at.y, 0})) << what;
        }
    }
}

TEST(DadItemDrag, EveryReleaseSettlesTheDragEvenOneThePartMayNotInteractWith) {
    GarageScene garage(
        [](engine::Scene&, engine::Container& c) { c.BindSingle<SwitchGate, Dad::IDadItemInteractionGate>(); });
    ASSERT_TRUE(garage.Ok());
    auto& gate = garage.Get<SwitchGate>();
    auto& tower = garage.Place(CranePartType::Tower, {5, 5}, {1, 4});
    auto& drag = GarageScene::DragOf(tower);
    auto& dad = garage.Get<Dad::DadModel>();
    const engine::Vec2 p = garage.ScreenOfBox({5, 5}, {1, 4});

    gate.Open = false;
    drag.OnMouseDown(p);
    EXPECT_FALSE(drag.IsTap()) << "a press over the interface is no press on the part";
    gate.Open = true;

    drag.OnMouseDown(p);
    drag.Update(p + engine::Vec2{0, -30}, true);
    EXPECT_FALSE(drag.IsOnDrag());
    drag.Update(p + engine::Vec2{0, -80}, true);
    ASSERT_TRUE(drag.IsOnDrag());
    EXPECT_EQ(dad.DragItem(), &tower);

    gate.Open = false;  // released over a panel: the part is not left hanging with the cells coloured
    drag.OnMouseUp(p, nullptr);
    EXPECT_FALSE(drag.IsOnDrag());
    EXPECT_EQ(dad.DragItem(), nullptr);
}

TEST(DadItemDrag, APressReleasedElsewhereCannotStartADragLater) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    auto& wheel = garage.Place(CranePartType::RotatingWheel, {8, 8});
    auto& drag = GarageScene::DragOf(wheel);
    const engine::Vec2 p = garage.ScreenOfBox({8, 8}, {1, 1});
    drag.OnMouseDown(p);
    drag.Update(p + engine::Vec2{20, 0}, false);  // let go off the part: no release reached it
    drag.Update(p + engine::Vec2{200, 0}, true);
    EXPECT_FALSE(drag.IsOnDrag());
    EXPECT_EQ(wheel.PosModel().CellPos(), (Vec2Int{8, 8}));
}

TEST(DadItemDrag, ADragTakenOverByAnotherPartNoLongerMovesThisOne) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    auto& first = garage.Place(CranePartType::RotatingWheel, {8, 8});
    auto& second = garage.Place(CranePartType::RotatingWheel, {14, 8});
    auto& drag = GarageScene::DragOf(first);
    const engine::Vec2 p = garage.ScreenOfBox({8, 8}, {1, 1});
    drag.OnMouseDown(p);
    drag.Update(p + engine::Vec2{60, 0}, true);
    ASSERT_TRUE(drag.IsOnDrag());
    auto& dad = garage.Get<Dad::DadModel>();
    dad.BeginDrag(second, garage.ScreenOfBox({14, 8}, {1, 1}));  // settles the first drag
    const Vec2Int firstCell = first.PosModel().CellPos();
    drag.OnMouseDrag(garage.ScreenOfBox({3, 3}, {1, 1}));
    EXPECT_EQ(first.PosModel().CellPos(), firstCell);
    EXPECT_EQ(second.PosModel().CellPos(), (Vec2Int{14, 8}));
    drag.OnMouseUp(p, nullptr);
    EXPECT_EQ(dad.DragItem(), &second) << "the other drag stays open";
}

}  // namespace
