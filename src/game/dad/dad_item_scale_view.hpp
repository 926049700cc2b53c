// Shows a stretchable part's size: on every size change the tap collider covers the box, the end caps sit at
// the two ends, the tiled middle fills the cells between them and the work body stays at the box's centre along
// the work axis. The X view stretches to the right, the Y view upwards.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/core/i_view.hpp"
#include "game/dad/action_principle.hpp"

namespace Dad {

class DadItemView;
class DadItemSizeModel;

class ADadItemScaleView : public engine::Component, public Core::IView {
public:
    ADadItemScaleView(DadItemView& view, WorkAxis axis) : _view(view), _axis(axis) {}
    void Construct(DadItemSizeModel& size);
    void OnDestroy() override { _onSizeChanged.Reset(); }

    // The layout for `size` along `axis`; what the views do on a size change, and how a template is first laid out.
    static void Apply(DadItemView& view, WorkAxis axis, engine::Vec2Int size);

private:
    DadItemView& _view;
    WorkAxis _axis;
    engine::Subscription _onSizeChanged;
};

class DadItemScaleXView : public ADadItemScaleView {
public:
    explicit DadItemScaleXView(DadItemView& view) : ADadItemScaleView(view, WorkAxis::X) {}
};

class DadItemScaleYView : public ADadItemScaleView {
public:
    explicit DadItemScaleYView(DadItemView& view) : ADadItemScaleView(view, WorkAxis::Y) {}
};

}  // namespace Dad
