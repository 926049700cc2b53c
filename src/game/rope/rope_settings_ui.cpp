#include "game/rope/rope_settings_ui.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/dad/i_dad_item_interaction_gate.hpp"
#include "game/dad/ui/garage_icons.hpp"
#include "game/rope/rope_controller.hpp"
#include "game/rope/rope_highlight_view.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_manufacture_controller.hpp"

namespace Rope {

namespace {
// How much wider than the drawn rope a bone's tap area is.
constexpr float kFluctuation = 1.5f;
// A rope is a thin line: its tap area is never narrower than this (world units, about 14 pixels in the garage's
// default framing), or a finger, and even a mouse, keeps missing it.
constexpr float kMinTapWidth = 0.4f;
// The popup stands this far right of the tapped bone (world units).
constexpr float kBesideBone = 1.f;
}  // namespace

RopeSettingsUi::RopeSettingsUi(RopeController& rope, Collaborators c) : _rope(rope), _c(std::move(c)) {
    _panel.Anchor = engine::UiAnchor::Left;
    _panel.Size = {kButtonSize + 2 * engine::UiTheme::Padding, kButtonSize + 2 * engine::UiTheme::Padding};
    _panel.WorldToScreen = _c.WorldToScreen;
    _panel.Visible = false;
    _remove = &_panel.Add<engine::UiButton>();
    _remove->Size = {kButtonSize, kButtonSize};
    _remove->Style = engine::UiButtonStyle::Danger;
    _remove->Icon = DadUi::GarageIcons::Icon("remove.svg", kButtonSize * 0.6f);
    _remove->OnPressed.SubscribeForever([this] { Remove(); });
}

void RopeSettingsUi::OnAwake() {
    // Every bone gets a tap area along its link, a little wider than the line.
    if (RopeView* view = _rope.View()) {
        const float width = view->Lr() ? view->Lr()->WidthMultiplier() : 0.1f;
        for (BoneView* bone : view->Bones()) {
            auto& area = bone->Owner().AddComponent<engine::BoxCollider>(
                engine::Vec2{std::max(kFluctuation * width * 2, kMinTapWidth), std::max(view->SegmentLength(), 0.1f)});
            area.SetTrigger(true);
            bone->Owner().AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{this});
        }
    }
    if (_c.OnVoidTap) _subs.push_back(_c.OnVoidTap->Subscribe([this] { Hide(); }));
    for (engine::Signal<>* other : _c.OthersShown)
        if (other) _subs.push_back(other->Subscribe([this] { Hide(); }));
    if (_c.Observer)
        _subs.push_back(_c.Observer->OnShow.Subscribe([this](RopeController& shown) {
            if (&shown != &_rope) Hide();
        }));
}

void RopeSettingsUi::OnMouseUp(engine::Vec2, Core::MouseUpView* tapper) {
    if (_c.Gate && !_c.Gate->CanInteract()) return;
    const BoneView* bone = tapper ? tapper->Owner().GetComponent<BoneView>() : nullptr;
    if (!bone) return;
    if (IsVisible())
        Hide();
    else
        Show(*bone);
}

void RopeSettingsUi::Show(const BoneView& bone) {
    _bone = &bone;
    if (IsVisible()) return;
    _panel.Visible = true;
    LateTick(0);
    if (auto* highlight = Owner().GetComponent<RopeHighlightView>()) highlight->Highlight().SetHighlighted(true);
    if (_c.Observer) _c.Observer->OnShow(_rope);
}

void RopeSettingsUi::Hide() {
    if (!IsVisible()) return;
    _panel.Visible = false;
    if (auto* highlight = Owner().GetComponent<RopeHighlightView>()) highlight->Highlight().SetHighlighted(false);
    if (_c.Observer) _c.Observer->OnHide(_rope);
}

void RopeSettingsUi::Remove() {
    Hide();
    if (_c.Ropes) _c.Ropes->Remove(_rope);
}

void RopeSettingsUi::LateTick(float) {
    if (!IsVisible() || !_bone) return;
    const engine::Vec2 p = _bone->Body().Position();
    _panel.WorldPosition = {p.x + kBesideBone, p.y};
}

void RopeSettingsUi::OnDestroy() {
    _subs.clear();
    _bone = nullptr;
}

}  // namespace Rope
