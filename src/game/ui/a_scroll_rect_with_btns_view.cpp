/*
 * Moves a scroll list by about one viewport per press of a prev or next button and tints both
 * buttons by the position reached. Positions are normalised: prev moves towards 1 and next towards
 * 0. OnStart wires the buttons and schedules Measure, which works out the step; a negative step
 * means it is not known yet. The base class reaches the list through position and size accessors,
 * which AScrollListWithBtnsView forwards to a UiScrollList.
 */
#include "game/ui/a_scroll_rect_with_btns_view.hpp"

#include <algorithm>

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "game/config/config_model.hpp"

namespace Ui {

namespace {
// A list resting almost at 1, say at 0.95, still shows prev as inactive. This affects the tint
// only: a press there still scrolls.
constexpr float kPrevActiveBelow = 0.9f;
}

void AScrollRectWithBtnsView::OnStart() {
    // Either button may be null; the view then works with the other one alone.
    if (_prevBtn) _onPrev = _prevBtn->OnPressed.Subscribe([this] { PrevBtnPressed(); });
    if (_nextBtn) _onNext = _nextBtn->OnPressed.Subscribe([this] { NextBtnPressed(); });
    Recolor();
    // The list knows its viewport and content only once it has been drawn.
    Owner().GetScene().Sequences().Start(&Owner(), engine::Sequence().WaitEndOfFrame().Then([this] { Measure(); }));
}

void AScrollRectWithBtnsView::OnDestroy() {
    _onPrev.Reset();
    _onNext.Reset();
}

void AScrollRectWithBtnsView::Measure() {
    // The step is the viewport's share of the content: 200 of 800 gives 0.25. A viewport of 300
    // over content of 200 gives 1.5, which the clamps in the press handlers cut to a full jump.
    const float content = ContentSize();
    // Content that fits (or nothing at all) scrolls in one step.
    _scrollDelta = content > 0.f ? ViewportSize() / content : 1.f;
    RebuildLayout();
    Recolor();
}

void AScrollRectWithBtnsView::PrevBtnPressed() {
    // Before the list is measured the step is unknown; a press then would move the wrong way.
    if (_scrollDelta < 0.f) return;
    // Clamped at the upper end: from 0.9, a step of 0.25 stops at 1.
    SetNormalizedPosition(std::min(1.f, NormalizedPosition() + _scrollDelta));
    Recolor();
}

void AScrollRectWithBtnsView::NextBtnPressed() {
    if (_scrollDelta < 0.f) return;
    // Clamped at the lower end: from 0.1, a step of 0.25 stops at 0.
    SetNormalizedPosition(std::max(0.f, NormalizedPosition() - _scrollDelta));
    Recolor();
}

engine::Color AScrollRectWithBtnsView::PrevBtnColor() const {
    return NormalizedPosition() < kPrevActiveBelow ? Config::ConfigModel::Ui::Turquoise
                                                   : Config::ConfigModel::Ui::WhiteSemiTransparent;
}

engine::Color AScrollRectWithBtnsView::NextBtnColor() const {
    // There is no margin here as there is for prev: next stays active until the position is 0.
    return NormalizedPosition() > 0.f ? Config::ConfigModel::Ui::Turquoise
                                      : Config::ConfigModel::Ui::WhiteSemiTransparent;
}

void AScrollRectWithBtnsView::Recolor() {
    if (_prevBtn) _prevBtn->IconTint = PrevBtnColor();
    if (_nextBtn) _nextBtn->IconTint = NextBtnColor();
}

AScrollListWithBtnsView::AScrollListWithBtnsView(engine::UiScrollList& list, engine::UiButton* prevBtn,
                                                 engine::UiButton* nextBtn)
    : AScrollRectWithBtnsView(prevBtn, nextBtn), _itemsContentRt(list) {
    _itemsContentRt.Buttons = false;
    _onScrolled = _itemsContentRt.OnScrolled.Subscribe([this](float) { ScrollChanged(); });
}

float AScrollListWithBtnsView::NormalizedPosition() const { return _itemsContentRt.NormalizedPosition(); }
void AScrollListWithBtnsView::SetNormalizedPosition(float position) { _itemsContentRt.SetNormalizedPosition(position); }
float AScrollListWithBtnsView::ViewportSize() const { return _itemsContentRt.ViewportSize(); }
float AScrollListWithBtnsView::ContentSize() const { return _itemsContentRt.ContentSize(); }

void AScrollListWithBtnsView::OnDestroy() {
    // The base call must stay, as it is what releases the two button subscriptions.
    _onScrolled.Reset();
    AScrollRectWithBtnsView::OnDestroy();
}

ScrollRectWithBtnsHorizontalView::ScrollRectWithBtnsHorizontalView(engine::UiScrollList& list,
                                                                   engine::UiButton* prevBtn, engine::UiButton* nextBtn)
    : AScrollListWithBtnsView(list, prevBtn, nextBtn) {
    // Set on construction, so the direction is in place before Measure reads the list's sizes.
    list.Direction = engine::UiDirection::Horizontal;
}

ScrollRectWithBtnsVerticalView::ScrollRectWithBtnsVerticalView(engine::UiScrollList& list, engine::UiButton* prevBtn,
                                                               engine::UiButton* nextBtn)
    : AScrollListWithBtnsView(list, prevBtn, nextBtn) {
    list.Direction = engine::UiDirection::Vertical;
}

}  // namespace Ui
