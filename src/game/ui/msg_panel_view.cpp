#include "game/ui/msg_panel_view.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"

namespace Ui {

MsgPanelView::MsgPanelView() : _rt(engine::UiAnchor::Top, {760.f, 88.f}, {0.f, 20.f}) {
    _rt.Padding = {28.f, 22.f};
    _rt.BackgroundColor = engine::UiTheme::Panel;
    _msgTxt = &_rt.Add<engine::UiText>("", engine::UiFont::Bold);
    _msgTxt->Wrap = true;
    _msgTxt->TextAlign = engine::UiAlign::Center;
    _msgTxt->TextColor = engine::UiTheme::Text;
}

void MsgPanelView::ShowMsg(const std::string& msg) {
    _msgTxt->Text = msg;
    _visibility = 0.f;
    Owner().SetActive(true);
    _pendingAnim.Cancel();
    // Started at the end of the frame, so several messages in one frame end in one slide with the last text.
    _pendingAnim =
        Owner().GetScene().Sequences().Start(&Owner(), engine::Sequence().WaitEndOfFrame().Then([this] { Animate(); }));
}

void MsgPanelView::BringToFront() {
    // UI draws in tree order, later on top: the message goes over every other panel of the scene.
    Owner().SetAsLastSibling();
    engine::Entity* root = &Owner();
    while (root->Parent()) {
        root = root->Parent();
        root->SetAsLastSibling();
    }
}

void MsgPanelView::Animate() {
    BringToFront();
    _showSeq.Kill();
    auto& tweens = Owner().GetScene().GetTweens();
    auto get = [this] { return _visibility; };
    auto set = [this](float v) { _visibility = v; };
    engine::TweenSequence seq = tweens.Sequence();
    seq.Append(tweens.To<float>(get, set, 1.f, kSlideTime))
        .AppendInterval(kShowTime)
        .Append(tweens.To<float>(get, set, 0.f, kSlideTime))
        .AppendCallback([this] { Owner().SetActive(false); });
    // Messages keep moving while the game is paused (they are often about the pause dialog's buttons).
    seq.SetUnscaled().SetTarget(&Owner());
    _showSeq = seq;
}

void MsgPanelView::Dismiss() {
    _pendingAnim.Cancel();
    SlideOut();
}

void MsgPanelView::SlideOut() {
    _showSeq.Kill();
    auto& tweens = Owner().GetScene().GetTweens();
    engine::TweenSequence seq = tweens.Sequence();
    seq.Append(tweens.To<float>([this] { return _visibility; }, [this](float v) { _visibility = v; }, 0.f, kSlideTime))
        .AppendCallback([this] { Owner().SetActive(false); });
    seq.SetUnscaled().SetTarget(&Owner());
    _showSeq = seq;
}

void MsgPanelView::OnGui() {
    const float s = engine::Ui::ScaleFactor();
    // The panel grows with the lines of its message.
    const float inner = std::max(1.f, (_rt.Size.x - 2.f * _rt.Padding.x) * s);
    _rt.Size.y = _msgTxt->Measure(inner).y / s + 2.f * _rt.Padding.y;
    // Offset stays the designed place; the slide moves the panel from just above the screen's top edge to it.
    _rt.SlideOffset.y = (1.f - _visibility) * -(_rt.Size.y + _rt.Offset.y);
    _rt.Draw();

    const engine::UiRect r = _rt.Rect();
    const ImGuiIO& io = ImGui::GetIO();
    if (!r.Empty() && ImGui::IsMouseReleased(0) && r.Contains({io.MouseClickedPos[0].x, io.MouseClickedPos[0].y}) &&
        r.Contains({io.MousePos.x, io.MousePos.y})) {
        std::weak_ptr<bool> alive = _alive;
        engine::Ui::Post([alive, this] {
            if (!alive.expired()) Dismiss();
        });
    }
}

}  // namespace Ui
