// A sign placed in a stage: tapped, or first reached by the crane, it shows its message as a flying prompt.
// MsgSignGarageBtnView adds a button that takes the player to the garage.
#pragma once
#include <functional>
#include <string>

#include "game/core/physics_routing_views.hpp"

namespace App {
class SceneModel;
}

namespace Ui {

class MsgSignView : public Core::TriggerView {
public:
    explicit MsgSignView(std::string msg = {}) : _msg(std::move(msg)) {}

    // A key of "MsgSignsLocalizationTable", or the text itself.
    const std::string& Msg() const { return _msg; }
    void SetMsg(std::string msg) { _msg = std::move(msg); }

    // A key of the main table, or the text itself; empty for no button.
    std::string BtnTxt;
    std::function<void()> BtnClb;

private:
    std::string _msg;
};

class MsgSignGarageBtnView : public MsgSignView {
public:
    inline static const std::string kGoToGarage = "GoToGarage";

    using MsgSignView::MsgSignView;
    void Construct(App::SceneModel& sceneModel);
};

}  // namespace Ui
