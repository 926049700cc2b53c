// One per placed part: a tap on the part (press and release on it, no drag, nothing else taking the taps) opens
// its settings panel, a second tap closes it. The panel is made on the first tap and goes with the part.
#pragma once
#include <cstdint>
#include <memory>

#include "game/core/i_mouse_down_controller.hpp"
#include "game/core/i_mouse_up_controller.hpp"
#include "game/creator/creator_interactions_item_controller.hpp"
#include "game/dad/i_dad_item_installer_hook.hpp"
#include "game/dad/ui/dad_item_settings_ui.hpp"

namespace Dad {
class DadItemDragController;
}

namespace DadUi {

class DadItemSettingsUiController : public Creator::CreatorInteractionsItemController,
                                    public Core::IMouseDownController,
                                    public Core::IMouseUpController,
                                    public engine::ITickable {
public:
    DadItemSettingsUiController(DadItemSettingsUi::Factory& factory, Dad::DadItemController& part,
                                const Dad::DadItemDragController& drag, Ui::HighlightModel* highlight,
                                CreatorsSource creators, PointerOverUi overUi);

    // Remembers whether the press may interact.
    void OnMouseDown(engine::Vec2 pointer) override;
    // Opens or closes the panel when both the press and the release may interact and the part is not dragged.
    void OnMouseUp(engine::Vec2 pointer, Core::MouseUpView* tapper) override;
    // Hears every press of the pointer (the part's press view serves its drag controller), so a release on the
    // part knows how its press began, wherever that was.
    void Tick() override;
    void Dispose() override;

    // Null before the first tap, and once the panel's object is gone.
    DadItemSettingsUi* Panel() const { return _panelAlive.expired() ? nullptr : _panel; }

protected:
    void OnCreatorShow() override;

private:
    DadItemSettingsUi::Factory& _factory;
    Dad::DadItemController& _part;
    const Dad::DadItemDragController& _drag;
    Ui::HighlightModel* _highlight;
    DadItemSettingsUi* _panel = nullptr;
    std::weak_ptr<bool> _panelAlive;
    bool _canInteractOnDown = false;
};

// Joins every new part's composition with its settings-panel controller.
class DadItemSettingsUiHook : public Dad::IDadItemInstallerHook {
public:
    explicit DadItemSettingsUiHook(engine::Container& scene) : _scene(scene) {}
    std::vector<Core::IMouseUpController*> Install(engine::Entity& root, engine::Container& part,
                                                   Dad::DadItemController& controller) override;

private:
    engine::Container& _scene;
};

}  // namespace DadUi
