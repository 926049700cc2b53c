/*
 * Answers whether placed parts may react to the pointer, asking the interface test first and the
 * creators after it. Creators are resolved anew at each question, while the observer is looked up
 * once in the constructor. Initialize also ties each creator's show signal to OnCreatorShow, and
 * Dispose drops those ties.
 */
#include "game/creator/creator_interactions_item_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui.hpp"
#include "game/ui/ui_observer.hpp"

namespace Creator {

CreatorInteractionsItemController::CreatorInteractionsItemController(engine::Container& c)
    : _creators([&c] { return c.ResolveAll<ICreatorController>(); }) {
    // The lambda keeps a raw pointer, so the observer must outlive this controller's use of it.
    if (Ui::UiObserver* observer = c.TryResolve<Ui::UiObserver>())
        _overUi = [observer] { return observer->IsPointerOverUi(); };
    else
        _overUi = &EnginePointerOverUi;
}

CreatorInteractionsItemController::~CreatorInteractionsItemController() = default;

bool CreatorInteractionsItemController::EnginePointerOverUi() {
    return engine::Ui::IsPointerOverUi(engine::Input::Current().MousePosition());
}

void CreatorInteractionsItemController::Initialize() {
    // Emptied first, so a repeated Initialize does not hold two subscriptions per creator.
    _onShows.clear();
    if (!_creators) return;
    for (ICreatorController* creator : _creators())
        if (creator) _onShows.push_back(creator->OnShow.Subscribe([this] { OnCreatorShow(); }));
}

void CreatorInteractionsItemController::Dispose() { _onShows.clear(); }

bool CreatorInteractionsItemController::CanInteract() const {
    if (_overUi && _overUi()) return false;
    // One shown or dragging creator is enough to refuse; null entries are passed over.
    if (_creators)
        for (const ICreatorController* creator : _creators())
            if (creator && (creator->IsVisible() || creator->IsDrag())) return false;
    return true;
}

}  // namespace Creator
