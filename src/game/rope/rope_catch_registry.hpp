// The catch body of every placed part that holds ropes, so ropes find the body of the part they name. Each part
// with a rope catch in its template gets one when it is placed (RopeCatchInstallerHook).
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/signal.hpp"
#include "game/dad/i_dad_item_installer_hook.hpp"
#include "game/rope/rope_catch_rigidbody_view.hpp"

namespace Dad {
class DadItemController;
}
namespace Ui {
class HighlightModel;
}

namespace Rope {

// Whether a part that holds ropes can be tapped by the rope creator now; a tappable part is highlighted.
class RopeInteractionItemController {
public:
    explicit RopeInteractionItemController(Ui::HighlightModel* highlight) : _highlight(highlight) {}
    bool IsActive() const { return _isActive; }
    void SetActive(bool active);

private:
    Ui::HighlightModel* _highlight;
    bool _isActive = false;
};

class RopeCatchRegistry {
public:
    RopeCatchRigidbodyView* Find(const Dad::DadItemController& part) const {
        auto it = _catches.find(&part);
        return it == _catches.end() ? nullptr : it->second.View;
    }
    // By address only: safe for a part that has gone.
    bool Holds(const Dad::DadItemController* part) const { return _catches.contains(part); }
    RopeInteractionItemController* InteractionOf(const Dad::DadItemController& part) {
        auto it = _catches.find(&part);
        return it == _catches.end() ? nullptr : it->second.Interaction.get();
    }
    // `highlight` (the part's, may be null) shows while the part is tappable.
    void Add(Dad::DadItemController& part, RopeCatchRigidbodyView& view, Ui::HighlightModel* highlight = nullptr);

    // A completed tap on a part that holds ropes (the rope creator listens).
    engine::Signal<Dad::DadItemController&> OnPartTapped;

private:
    struct Entry {
        RopeCatchRigidbodyView* View;
        std::unique_ptr<RopeInteractionItemController> Interaction;
        engine::Subscription OnDie;
    };
    std::map<const Dad::DadItemController*, Entry> _catches;
};

// Gives every part whose template has a rope catch its catch body: a kinematic circle of the catch's radius on
// the cell the rope uses, solid so a rope can lie over a wheel.
class RopeCatchInstallerHook : public Dad::IDadItemInstallerHook {
public:
    explicit RopeCatchInstallerHook(RopeCatchRegistry& registry) : _registry(registry) {}
    std::vector<Core::IMouseUpController*> Install(engine::Entity& root, engine::Container& part,
                                                   Dad::DadItemController& controller) override;

private:
    RopeCatchRegistry& _registry;
};

}  // namespace Rope
