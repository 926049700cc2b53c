// "Is the pointer over the UI": reports from elements, and the hit test of drawn panels.
#include "game/ui/ui_observer.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "engine/scene/entity.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "game/ui/a_scroll_rect_with_btns_view.hpp"

namespace {

TEST(GameUiObserver, OnlyTheElementThatEnteredLastClearsTheFlag) {
    Ui::UiObserver observer;
    int a = 0, b = 0;
    EXPECT_FALSE(observer.IsPointerOverUi());
    observer.PointerEnter(&a);
    observer.PointerEnter(&b);
    observer.PointerExit(&a);  // not the last one: still over
    EXPECT_TRUE(observer.IsPointerOverUi());
    observer.PointerExit(&b);
    EXPECT_FALSE(observer.IsPointerOverUi());
}

// A list panel with real items; its buttons are the view's, under the list.
class ListView : public engine::Component {
public:
    engine::UiPanel panel{engine::UiAnchor::Center, {400, 420}};
    engine::UiScrollList* list = nullptr;
    engine::UiButton* prev = nullptr;
    engine::UiButton* next = nullptr;
    ListView() {
        list = &panel.Add<engine::UiScrollList>(engine::UiDirection::Vertical, engine::Vec2{352, 240});
        for (int i = 0; i < 12; ++i) list->Add<engine::UiButton>("Item " + std::to_string(i)).Size = {300, 46};
        prev = &panel.Add<engine::UiButton>("Up");
        next = &panel.Add<engine::UiButton>("Down");
        next->SameLine = true;
    }
    void OnGui() override { panel.Draw(); }
};

TEST(GameUiObserver, APanelUnderThePointerCountsAsUi) {
    ListView* view = nullptr;
    Ui::ScrollRectWithBtnsVerticalView* scroll = nullptr;
    support::SceneRunner app(
        [&](engine::Scene& s, engine::Container&) {
            auto& e = s.CreateEntity("List");
            view = &e.AddComponent<ListView>();
            scroll = &e.AddComponent<Ui::ScrollRectWithBtnsVerticalView>(*view->list, view->prev, view->next);
        },
        support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    const int f = int(engine::Time().FrameCount);
    app.Script(std::to_string(f + 4) + " move 640 360\n" + std::to_string(f + 8) + " move 20 20\n");
    app.Frames(6);
    EXPECT_TRUE(Ui::UiObserver().IsPointerOverUi());
    app.Frames(4);
    EXPECT_FALSE(Ui::UiObserver().IsPointerOverUi());

    // The vertical list with buttons: measured after its first frame, one viewport per press.
    ASSERT_GT(scroll->ContentSize(), scroll->ViewportSize());
    EXPECT_NEAR(scroll->ScrollDelta(), scroll->ViewportSize() / scroll->ContentSize(), 1e-5f);
    EXPECT_FALSE(view->list->Buttons);  // the view's own buttons replace the list's
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 1.f);
    view->next->Press();
    EXPECT_NEAR(scroll->NormalizedPosition(), 1.f - scroll->ScrollDelta(), 1e-5f);
    app.Frames(2);
    EXPECT_NEAR(view->list->NormalizedPosition(), 1.f - scroll->ScrollDelta(), 1e-5f);
}

}  // namespace
