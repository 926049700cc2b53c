// Turns a rotatable part's work body to its angle (absolute, about the box's centre).
#pragma once
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/core/i_view.hpp"

namespace Dad {

class DadItemView;
class DadItemAngleModel;

class DadItemRotateView : public engine::Component, public Core::IView {
public:
    explicit DadItemRotateView(DadItemView& view) : _view(view) {}
    void Construct(DadItemAngleModel& angle);
    void OnDestroy() override { _onAngleChanged.Reset(); }

private:
    DadItemView& _view;
    engine::Subscription _onAngleChanged;
};

}  // namespace Dad
