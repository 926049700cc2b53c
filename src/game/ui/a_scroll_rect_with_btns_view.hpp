// A scroll list with previous/next buttons that move it by one viewport and turn turquoise while there is more
// to see that way (dim white otherwise). Horizontal and vertical lists differ only in which axis they read.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class UiButton;
class UiScrollList;
}  // namespace engine

namespace Ui {

class AScrollRectWithBtnsView : public engine::Component {
public:
    // The buttons may be null (a list without one of them).
    AScrollRectWithBtnsView(engine::UiButton* prevBtn, engine::UiButton* nextBtn)
        : _prevBtn(prevBtn), _nextBtn(nextBtn) {}

    virtual float NormalizedPosition() const = 0;
    virtual void SetNormalizedPosition(float position) = 0;
    virtual float ViewportSize() const = 0;
    virtual float ContentSize() const = 0;

    // −1 until measured at the end of the first frame.
    float ScrollDelta() const { return _scrollDelta; }
    void PrevBtnPressed();
    void NextBtnPressed();
    engine::Color PrevBtnColor() const;
    engine::Color NextBtnColor() const;

    void OnStart() override;
    void OnDestroy() override;

protected:
    // Subclasses call this whenever the list scrolled.
    void ScrollChanged() { Recolor(); }
    // Makes the list lay itself out again before it is measured.
    virtual void RebuildLayout() {}

private:
    void Measure();
    void Recolor();

    engine::UiButton* _prevBtn;
    engine::UiButton* _nextBtn;
    float _scrollDelta = -1.f;
    engine::Subscription _onPrev, _onNext;
};

// Over an engine scroll list whose own buttons are off; normalised position and lengths along its axis.
class AScrollListWithBtnsView : public AScrollRectWithBtnsView {
public:
    AScrollListWithBtnsView(engine::UiScrollList& list, engine::UiButton* prevBtn, engine::UiButton* nextBtn);
    float NormalizedPosition() const override;
    void SetNormalizedPosition(float position) override;
    float ViewportSize() const override;
    float ContentSize() const override;
    void OnDestroy() override;

protected:
    engine::UiScrollList& _itemsContentRt;

private:
    engine::Subscription _onScrolled;
};

// Reads the horizontal position (0 left, 1 right) and widths.
class ScrollRectWithBtnsHorizontalView : public AScrollListWithBtnsView {
public:
    ScrollRectWithBtnsHorizontalView(engine::UiScrollList& list, engine::UiButton* prevBtn, engine::UiButton* nextBtn);
};

// Reads the vertical position (1 top, 0 bottom) and heights.
class ScrollRectWithBtnsVerticalView : public AScrollListWithBtnsView {
public:
    ScrollRectWithBtnsVerticalView(engine::UiScrollList& list, engine::UiButton* prevBtn, engine::UiButton* nextBtn);
};

}  // namespace Ui
