/*
 * Shows a row of action buttons under one placed part and passes each press to the edit model. The
 * constructor makes all the buttons, drops those the part does not allow and sizes the panel to
 * the rest. OnAwake then ties the panel to the part's cell and size, to the shared observer and to
 * taps on empty space. Once Die has cleared the part, the actions do nothing. The nested factory
 * gathers the collaborators once and gives each new panel a copy.
 */
#include "game/dad/ui/dad_item_settings_ui.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/camera_mouse_interaction_view.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_edit_model.hpp"
#include "game/dad/ui/dad_item_settings_ui_observer.hpp"
#include "game/dad/ui/garage_icons.hpp"
#include "game/grid/grid_model.hpp"
#include "game/ui/highlight_model.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace DadUi {

namespace {
constexpr float kPadding = 10.f;
constexpr float kSpacing = 10.f;
constexpr float kIconSize = 36.f;
}  // namespace

DadItemSettingsUi::DadItemSettingsUi(const Settings& settings, Collaborators collaborators,
                                     Ui::HighlightModel* highlight)
    : Core::Dialog(false), _part(settings.DadItemController), _c(std::move(collaborators)), _highlight(highlight) {
    _panel.Anchor = engine::UiAnchor::Top;
    _panel.Offset = {0.f, kGapBelowPart};
    _panel.Padding = {kPadding, kPadding};
    _panel.Rounding = engine::UiTheme::ControlRounding + kPadding;
    _panel.WorldToScreen = _c.WorldToScreen;
    _row = &_panel.Add<engine::UiRow>();
    _row->Spacing = kSpacing;
    // Only records the button with its principle and action. The press is connected in
    // KeepAllowedButtons, once it is known which buttons stay.
    auto button = [&](const char* icon, engine::UiButtonStyle style, Dad::ActionPrinciple principle,
                      void (DadItemSettingsUi::*action)()) {
        auto& btn = _row->Add<engine::UiButton>();
        btn.Size = {kButtonSize, kButtonSize};
        btn.Style = style;
        btn.Icon = GarageIcons::Icon(icon, kIconSize);
        _buttons.push_back({&btn, principle, [this, action] { (this->*action)(); }});
    };
    // None marks the button that needs no permission, so the filter below never drops it.
    button("remove.svg", engine::UiButtonStyle::Danger, Dad::ActionPrinciple::None, &DadItemSettingsUi::Remove);
    button("minus.svg", engine::UiButtonStyle::Secondary, Dad::ActionPrinciple::Scale, &DadItemSettingsUi::ScaleMinus);
    button("plus.svg", engine::UiButtonStyle::Secondary, Dad::ActionPrinciple::Scale, &DadItemSettingsUi::ScalePlus);
    button("rotate.svg", engine::UiButtonStyle::Secondary, Dad::ActionPrinciple::Rotate, &DadItemSettingsUi::Rotate);
    button("mirror.svg", engine::UiButtonStyle::Secondary, Dad::ActionPrinciple::Mirror, &DadItemSettingsUi::Mirror);
    KeepAllowedButtons();
}

DadItemSettingsUi::~DadItemSettingsUi() = default;

// Runs once, from the constructor: a second run would subscribe the kept buttons' actions again.
void DadItemSettingsUi::KeepAllowedButtons() {
    const Dad::ActionPrinciple allowed = _part ? _part->Settings().DadItem.ActionPrinciple : Dad::ActionPrinciple::None;
    std::vector<ActionBtn> kept;
    for (ActionBtn& b : _buttons) {
        if (b.ActionPrinciple != Dad::ActionPrinciple::None && !Dad::HasAll(allowed, b.ActionPrinciple)) {
            // The row gives up the widget here, so the record pointing to it must not reach the
            // kept list.
            _row->Remove(*b.Button);
            continue;
        }
        // The action is copied into the handler because the record it comes from goes away when
        // _buttons is replaced below.
        auto action = b.Action;
        b.Button->OnPressed.SubscribeForever([action] { action(); });
        kept.push_back(b);
    }
    _buttons = std::move(kept);
    const float n = float(_buttons.size());
    // There is one gap fewer than buttons: five give 5 * 60 + 4 * 10 + 20 = 360 wide, remove alone
    // gives 60 + 0 + 20 = 80. The height is 80 either way.
    _panel.Size = {n * kButtonSize + std::max(0.f, n - 1) * kSpacing + 2 * kPadding, kButtonSize + 2 * kPadding};
}

// Returns the first match. Both scale buttons carry Scale, so asking for it gives minus; plus has
// to be found through Buttons().
engine::UiButton* DadItemSettingsUi::Button(Dad::ActionPrinciple principle) const {
    for (const ActionBtn& b : _buttons)
        if (b.ActionPrinciple == principle) return b.Button;
    return nullptr;
}

void DadItemSettingsUi::OnAwake() {
    if (!_part) return;
    if (_c.Observer) {
        // Every panel announces itself through the same observer, this one included. Comparing the
        // parts keeps a panel from hiding itself on its own show, while the others close.
        _subscriptions.push_back(_c.Observer->OnShow.Subscribe([this](Dad::DadItemController& other) {
            if (&other != _part) Hide();
        }));
    }
    _subscriptions.push_back(_part->PosModel().OnCellChanged.Subscribe([this](engine::Vec2Int) { Reposition(); }));
    _subscriptions.push_back(_part->SizeModel().OnSizeChanged.Subscribe([this](engine::Vec2Int) { Reposition(); }));
    _subscriptions.push_back(OnShow.Subscribe([this] {
        if (_c.Observer) _c.Observer->Show(*_part);
        if (_highlight) _highlight->SetHighlighted(true);
    }));
    _subscriptions.push_back(Core::Dialog::OnHide.Subscribe([this] {
        if (_c.Observer) _c.Observer->Hide(*_part);
        if (_highlight) _highlight->SetHighlighted(false);
    }));
    if (_c.OnVoidTap) _subscriptions.push_back(_c.OnVoidTap->Subscribe([this] { Hide(); }));
    // The handlers above react only to changes, so the starting position has to be set here.
    Reposition();
}

void DadItemSettingsUi::OnStart() { Core::Dialog::OnStart(); }

// The order matters. The highlight goes off while its pointer is still held, and the subscriptions
// go before _part is cleared, because the show and hide handlers dereference _part and must not
// run after that.
void DadItemSettingsUi::Die() {
    if (IsVisible() && _highlight) _highlight->SetHighlighted(false);
    _subscriptions.clear();
    _part = nullptr;
    _highlight = nullptr;
    _panel.Visible = false;
    Core::Dialog::Die();
}

void DadItemSettingsUi::OnDestroy() {
    // A panel going with its part leaves no highlight behind.
    if (IsVisible() && _highlight) _highlight->SetHighlighted(false);
    _subscriptions.clear();
}

// Without a part or a grid this is the world origin. World y points up here, so moving down means
// subtracting: a part four cells high has its anchor two cells below its centre, on its bottom
// edge.
engine::Vec3 DadItemSettingsUi::AnchorWorldPos() const {
    if (!_part || !_c.Grid) return {};
    const engine::Vec2Int cell = _part->PosModel().CellPos();
    const engine::Vec2Int size = _part->SizeModel().Size();
    engine::Vec3 p = _c.Grid->GetWorldBoxCenterPos(cell, size);
    p.y -= Grid::GridModel::GetWorldLenStatic(float(size.y)) * 0.5f;
    return p;
}

void DadItemSettingsUi::Reposition() {
    const engine::Vec3 p = AnchorWorldPos();
    _panel.WorldPosition = {p.x, p.y};
}

void DadItemSettingsUi::Remove() {
    if (!_part || !_c.Edit) return;
    // Hiding comes first, as the hide handler still passes the part to the observer, and the part
    // may not outlive the removal.
    Hide();
    _c.Edit->Remove(*_part);
}

void DadItemSettingsUi::ScaleMinus() {
    if (_part && _c.Edit) _c.Edit->Minus(*_part);
}

void DadItemSettingsUi::ScalePlus() {
    if (_part && _c.Edit) _c.Edit->Plus(*_part);
}

void DadItemSettingsUi::Rotate() {
    if (_part && _c.Edit) _c.Edit->Rotate(*_part);
}

void DadItemSettingsUi::Mirror() {
    if (_part && _c.Edit) _c.Edit->Mirror(*_part);
}

void DadItemSettingsUi::OnGui() {
    if (IsVisible()) _panel.Draw();
}

// The edit model, grid and observer are required. The camera and the tap source are optional:
// without them WorldToScreen stays empty and OnVoidTap null, which OnAwake checks before
// subscribing.
DadItemSettingsUi::Factory::Factory(engine::Scene& scene, engine::Container& c) : _scene(scene) {
    _collaborators.Edit = &c.Resolve<Dad::DadItemEditModel>();
    _collaborators.Grid = &c.Resolve<Grid::GridModel>();
    _collaborators.Observer = &c.Resolve<DadItemSettingsUiObserver>();
    if (auto* camera = c.TryResolve<ActionCamera::ICameraModel>()) {
        _collaborators.WorldToScreen = [camera](engine::Vec3 world) {
            return camera->Camera().WorldToScreenPoint(world);
        };
    }
    if (auto* tapper = c.TryResolve<ActionCamera::CameraMouseInteractionView>())
        _collaborators.OnVoidTap = &tapper->OnVoidMouseUp;
}

// Gives null when the settings name no part. Nothing here looks for an existing panel of the same
// part, so the caller has to keep the result and reuse it.
DadItemSettingsUi* DadItemSettingsUi::Factory::Create(const Settings& settings, Ui::HighlightModel* highlight) {
    if (!settings.DadItemController) return nullptr;
    // The parent is kept between calls and looked up again once it is being destroyed. If the root
    // found by name is going away too, a new one is created.
    if (!_parent || _parent->IsDestroying()) {
        // With the other world-space interface, drawn first: the screen's panels and dialogs stay on top of it.
        _parent = _scene.FindRoot(Ui::UiStaticRepository::kWorldUisParent);
        if (!_parent || _parent->IsDestroying())
            _parent = &_scene.CreateEntity(Ui::UiStaticRepository::kWorldUisParent);
        _parent->SetSiblingIndex(0);
    }
    engine::Entity& root = _parent->CreateChild("DadItemSettingsUi");
    return &root.AddComponent<DadItemSettingsUi>(settings, _collaborators, highlight);
}

}  // namespace DadUi
