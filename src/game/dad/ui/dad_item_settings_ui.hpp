// The small panel that pops up under a placed part when it is tapped: remove it, shrink or stretch it, turn it,
// mirror it. Only the buttons the part's kind allows are kept; remove always is.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_row.hpp"
#include "game/core/small_views.hpp"
#include "game/dad/action_principle.hpp"

namespace engine {
class Container;
class Entity;
class Scene;
}  // namespace engine

namespace Grid {
class GridModel;
}

namespace Ui {
class HighlightModel;
}

namespace Dad {
class DadItemController;
class DadItemEditModel;
}  // namespace Dad

namespace DadUi {

class DadItemSettingsUiObserver;

class DadItemSettingsUi : public Core::Dialog {
public:
    // Reference pixels.
    static constexpr float kButtonSize = 60.f;
    static constexpr float kGapBelowPart = 10.f;

    struct Settings {
        Dad::DadItemController* DadItemController = nullptr;
    };
    // One button: the principles it needs (none for remove) and what it does.
    struct ActionBtn {
        engine::UiButton* Button = nullptr;
        Dad::ActionPrinciple ActionPrinciple = Dad::ActionPrinciple::None;
        std::function<void()> Action;
    };
    // What a panel needs of the garage, shared by every panel.
    struct Collaborators {
        Dad::DadItemEditModel* Edit = nullptr;
        const Grid::GridModel* Grid = nullptr;
        DadItemSettingsUiObserver* Observer = nullptr;
        // World point to screen pixels (the game camera).
        std::function<engine::Vec2(engine::Vec3)> WorldToScreen;
        // The camera's tap on empty space; may be null.
        engine::Signal<>* OnVoidTap = nullptr;
    };

    DadItemSettingsUi(const Settings& settings, Collaborators collaborators, Ui::HighlightModel* highlight);
    ~DadItemSettingsUi() override;

    // None once the part has gone.
    Dad::DadItemController* Part() const { return _part; }
    engine::UiPanel& Panel() { return _panel; }
    // In the order remove, scale minus, scale plus, rotate, mirror; those the part does not allow are gone.
    const std::vector<ActionBtn>& Buttons() const { return _buttons; }
    // The kept button of that principle (None: remove); null when the part does not allow it.
    engine::UiButton* Button(Dad::ActionPrinciple principle) const;

    // The actions of the buttons.
    void Remove();
    void ScaleMinus();
    void ScalePlus();
    void Rotate();
    void Mirror();

    // Under the part: the centre of its box, moved down by half its height.
    engine::Vec3 AnchorWorldPos() const;
    void Reposition();

    // The part's composition is going away: forget it and its highlight, and go with the next end of frame.
    void Die();

    // Expires when the panel's object is gone (the scene may take it down before its part).
    std::weak_ptr<bool> AliveToken() const { return _alive; }

    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnGui() override;

    // Makes a new panel for a part on every call, under the world interface's parent.
    class Factory {
    public:
        // Collaborators from `c`: DadItemEditModel, GridModel, DadItemSettingsUiObserver, and when bound the
        // camera model and its tap dispatcher.
        Factory(engine::Scene& scene, engine::Container& c);
        DadItemSettingsUi* Create(const Settings& settings, Ui::HighlightModel* highlight);

    private:
        engine::Scene& _scene;
        Collaborators _collaborators;
        engine::Entity* _parent = nullptr;
    };

private:
    void KeepAllowedButtons();

    Dad::DadItemController* _part;
    Collaborators _c;
    Ui::HighlightModel* _highlight;
    engine::UiPanel _panel;
    engine::UiRow* _row = nullptr;
    std::vector<ActionBtn> _buttons;
    std::vector<engine::Subscription> _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace DadUi
