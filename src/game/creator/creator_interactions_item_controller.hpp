// The base of every garage controller that reacts to taps or drags on placed parts, ropes and springs. While a
// creator is shown or collecting a sketch, or the pointer is over the interface, they must not react: the taps
// belong to the creator (or to the panel under the pointer).
#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/creator/i_creator_controller.hpp"
#include "game/dad/i_dad_item_interaction_gate.hpp"

namespace engine {
class Container;
}

namespace Creator {

class CreatorInteractionsItemController : public Dad::IDadItemInteractionGate,
                                          public engine::IInitializable,
                                          public engine::IDisposable {
public:
    using CreatorsSource = std::function<std::vector<ICreatorController*>()>;
    using PointerOverUi = std::function<bool()>;

    // `creators` is asked when needed (creators may be bound after this controller); `overUi` tells whether the
    // pointer is over the interface now.
    CreatorInteractionsItemController(CreatorsSource creators, PointerOverUi overUi)
        : _creators(std::move(creators)), _overUi(std::move(overUi)) {}
    // Every ICreatorController of the composition, and the scene's UiObserver (the engine's UI hit test without
    // one).
    explicit CreatorInteractionsItemController(engine::Container& c);
    ~CreatorInteractionsItemController() override;

    // Listens for any creator showing.
    void Initialize() override;
    void Dispose() override;

    // False over the interface, and while any creator is shown or dragging.
    bool CanInteract() const override;

    // The engine's answer at the pointer, for compositions without a UiObserver.
    static bool EnginePointerOverUi();

protected:
    // Any creator was shown; subclasses close what they show.
    virtual void OnCreatorShow() {}

private:
    CreatorsSource _creators;
    PointerOverUi _overUi;
    std::vector<engine::Subscription> _onShows;
};

}  // namespace Creator
