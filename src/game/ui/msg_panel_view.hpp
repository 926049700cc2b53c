// The message panel at the top of the screen: slides down with a message, stays five seconds, slides back up and
// deactivates. A new message restarts it; a tap sends it away early.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/scheduler.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_text.hpp"

namespace Ui {

class MsgPanelView : public engine::Component {
public:
    static constexpr float kSlideTime = 2.f;
    static constexpr float kShowTime = 5.f;

    MsgPanelView();

    void ShowMsg(const std::string& msg);
    // What a tap on the panel does: stop, slide away and deactivate.
    void Dismiss();

    const std::string& Msg() const { return _msgTxt->Text; }
    // 0 hidden above the screen, 1 at its designed place.
    float Visibility() const { return _visibility; }
    bool IsAnimating() const { return _showSeq.IsActive(); }
    engine::UiPanel& Panel() { return _rt; }
    engine::UiText& MsgText() { return *_msgTxt; }

    void OnGui() override;

private:
    void Animate();
    void BringToFront();
    void SlideOut();
    // Narrows and moves the panel within its band at the top so that it covers none of the controls there.
    void KeepClearOfControls(float scale);

    engine::UiPanel _rt;
    engine::UiText* _msgTxt = nullptr;  // owned by _rt
    float _visibility = 0.f;
    engine::TweenHandle _showSeq;
    engine::SequenceHandle _pendingAnim;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Ui
