#include "game/ui/msg_panel_view.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"

namespace Ui {

namespace {
constexpr float kWidth = 760.f;     // reference pixels, when nothing stands in the way
constexpr float kClearance = 12.f;  // reference pixels kept from a control beside it
}  // namespace

MsgPanelView::MsgPanelView() : _rt(engine::UiAnchor::Top, {kWidth, 88.f}, {0.f, 20.f}) {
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

void MsgPanelView::KeepClearOfControls(float s) {
    const engine::UiRect screen = engine::Ui::ScreenRect();
    const engine::UiRect own = _rt.Rect();  // where it was drawn last: not a control to keep clear of
    const std::vector<engine::UiRect> controls = engine::Ui::BlockingRects();
    const float gap = kClearance * s, centre = screen.Center().x;
    _rt.Size.x = kWidth;
    _rt.Offset.x = 0.f;
    // Twice: a narrower panel wraps into more lines, and a taller band may meet another control.
    for (int pass = 0; pass < 2; ++pass) {
        const float inner = std::max(1.f, (_rt.Size.x - 2.f * _rt.Padding.x) * s);
        _rt.Size.y = _msgTxt->Measure(inner).y / s + 2.f * _rt.Padding.y;
        const float top = screen.Min.y + _rt.Offset.y * s, bottom = top + _rt.Size.y * s;
        float left = screen.Min.x + gap, right = screen.Max.x - gap;
        for (const engine::UiRect& c : controls) {
            const bool self = c.Min == own.Min && c.Max == own.Max;
            if (self || c.Max.y <= top || c.Min.y >= bottom) continue;
            if (c.Center().x < centre)
                left = std::max(left, c.Max.x + gap);
            else
                right = std::min(right, c.Min.x - gap);
        }
        const float width = std::min(kWidth * s, right - left);
        if (width <= 2.f * _rt.Padding.x * s) return;  // no room beside them: keep the designed place
        const float x0 = std::clamp(centre - width * 0.5f, left, right - width);
        _rt.Size.x = width / s;
        _rt.Offset.x = (x0 + width * 0.5f - centre) / s;
    }
    const float inner = std::max(1.f, (_rt.Size.x - 2.f * _rt.Padding.x) * s);
    _rt.Size.y = _msgTxt->Measure(inner).y / s + 2.f * _rt.Padding.y;
}

void MsgPanelView::OnGui() {
    const float s = engine::Ui::ScaleFactor();
    // The panel grows with the lines of its message, beside the controls at the top of the screen.
    KeepClearOfControls(s);
    // Offset stays the designed place; the slide moves the panel from just above the screen's top edge to it.
    _rt.SlideOffset.y = (1.f - _visibility) * -(_rt.Size.y + _rt.Offset.y);
    _rt.Draw();

    const engine::UiRect r = _rt.Rect();
    if (engine::Ui::IsTapEnding(r)) {
        std::weak_ptr<bool> alive = _alive;
        engine::Ui::Post([alive, this] {
            if (!alive.expired()) Dismiss();
        });
    }
}

}  // namespace Ui
