// Shows a sign's message as a flying prompt at the sign: on every tap, and the first time the crane reaches it.
#pragma once
#include "game/core/i_mouse_up_controller.hpp"
#include "game/core/i_trigger_controller.hpp"
#include "game/ui/flying_prompt_view.hpp"

namespace Ui {

class MsgSignView;
class UiStaticRepository;

class MsgSignController : public Core::ITriggerController, public Core::IMouseUpController {
public:
    static constexpr float kPromptDelay = 5.f;

    MsgSignController(MsgSignView& view, UiStaticRepository& uiStaticRepository)
        : _view(view), _uiStaticRepository(uiStaticRepository) {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider&) override {}
    void OnMouseUp(engine::Vec2 pointer, Core::MouseUpView* tapper) override;

    bool WasTriggered() const { return _wasTriggered; }
    // The prompt the sign shows now (message and button looked up in the string tables).
    FlyingPromptView::Settings PromptSettings() const;

private:
    void ShowPrompt();

    MsgSignView& _view;
    UiStaticRepository& _uiStaticRepository;
    bool _wasTriggered = false;
};

}  // namespace Ui
