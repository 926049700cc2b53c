/*
 * Opens a part's settings panel when a press and its release both count as a tap on that part.
 * Tick notes at the press whether interaction was allowed, and OnMouseUp checks again at the
 * release before creating the panel or switching the existing one. The panel belongs to the scene,
 * so it is held together with a token that tells when it has gone. The hook at the end builds one
 * such controller per part and binds it in the part's container.
 */
#include "game/dad/ui/dad_item_settings_ui_controller.hpp"

#include <memory>

#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/entity.hpp"
#include "game/creator/i_creator_controller.hpp"
#include "game/dad/dad_item_composition.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_drag_controller.hpp"
#include "game/ui/ui_observer.hpp"

namespace DadUi {

DadItemSettingsUiController::DadItemSettingsUiController(DadItemSettingsUi::Factory& factory,
                                                         Dad::DadItemController& part,
                                                         const Dad::DadItemDragController& drag,
                                                         Ui::HighlightModel* highlight, CreatorsSource creators,
                                                         PointerOverUi overUi)
    : CreatorInteractionsItemController(std::move(creators), std::move(overUi)),
      _factory(factory),
      _part(part),
      _drag(drag),
      _highlight(highlight) {}

void DadItemSettingsUiController::OnMouseDown(engine::Vec2) { _canInteractOnDown = CanInteract(); }

// The press is polled each tick, wherever the pointer is; whether it landed on this part is
// decided at the release, through the drag controller.
void DadItemSettingsUiController::Tick() {
    if (engine::Input::Current().GetMouseButtonDown()) OnMouseDown(engine::Input::Current().MousePosition());
}

void DadItemSettingsUiController::OnMouseUp(engine::Vec2, Core::MouseUpView*) {
    const bool allowedOnDown = _canInteractOnDown;
    // The permission is used up by this release, so another release without a new press does
    // nothing.
    _canInteractOnDown = false;
    // Only a press that began on this part is a tap on it: a part dropped here from elsewhere is not.
    if (!allowedOnDown || !_drag.PressedHere() || !CanInteract() || _drag.IsOnDrag() || _part.IsDead()) return;
    // The first tap creates the panel and later taps reuse it. If the scene has taken it down
    // meanwhile, a new one is made.
    if (!Panel()) {
        _panel = _factory.Create({&_part}, _highlight);
        if (_panel) _panelAlive = _panel->AliveToken();
    }
    if (DadItemSettingsUi* panel = Panel()) panel->Switch();
}

void DadItemSettingsUiController::OnCreatorShow() {
    if (DadItemSettingsUi* panel = Panel()) panel->Hide();
}

// Die makes the panel drop its pointer to the part, so this has to run while the part still
// exists. Clearing the pointer and the token leaves nothing for a second call to act on.
void DadItemSettingsUiController::Dispose() {
    CreatorInteractionsItemController::Dispose();
    if (DadItemSettingsUi* panel = Panel()) panel->Die();
    _panel = nullptr;
    _panelAlive.reset();
}

std::vector<Core::IMouseUpController*> DadItemSettingsUiHook::Install(engine::Entity&, engine::Container& part,
                                                                      Dad::DadItemController& controller) {
    auto* drag = part.TryResolve<Dad::DadItemDragController>();
    auto* factory = _scene.TryResolve<DadItemSettingsUi::Factory>();
    // Without a drag controller or a factory the part simply gets no settings panel.
    if (!drag || !factory) return {};
    Ui::HighlightModel* highlight = nullptr;
    if (auto* composition = part.TryResolve<Dad::DadItemComposition>()) highlight = &composition->Highlight();

    engine::Container* scene = &_scene;
    // The creators are resolved at each call, not once here, so those bound after this part are
    // found too.
    DadItemSettingsUiController::CreatorsSource creators = [scene] {
        return scene->ResolveAll<Creator::ICreatorController>();
    };
    // The engine's own pointer test is the fallback; a bound UiObserver replaces it.
    DadItemSettingsUiController::PointerOverUi overUi = &DadItemSettingsUiController::EnginePointerOverUi;
    if (auto* observer = _scene.TryResolve<Ui::UiObserver>())
        overUi = [observer] { return observer->IsPointerOverUi(); };

    auto controller_ = std::make_shared<DadItemSettingsUiController>(*factory, controller, *drag, highlight,
                                                                     std::move(creators), std::move(overUi));
    // The returned pointer does not own the controller. The binding keeps it alive after the local
    // shared pointer ends with this function.
    part.BindInstance<DadItemSettingsUiController>(controller_);
    return {controller_.get()};
}

}  // namespace DadUi
