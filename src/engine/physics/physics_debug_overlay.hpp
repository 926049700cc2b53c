// Draws the scene's physics (shapes, joints, contact points) over the frame; a key (F1) shows and hides it.
#pragma once
#include <functional>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class PhysicsDebugOverlay : public Component {
public:
    // Without a mapping the world is drawn 50 px per unit around the screen centre, y up.
    explicit PhysicsDebugOverlay(std::function<Vec2(Vec2)> worldToScreen = {});

    void SetWorldToScreen(std::function<Vec2(Vec2)> worldToScreen) { _toScreen = std::move(worldToScreen); }
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    Key ToggleKey = Key::F1;

    // Draws now (the application calls this after the UI when visible).
    void Draw(RenderContext& ctx) const;

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Tick(float dt) override;

private:
    std::function<Vec2(Vec2)> _toScreen;
    bool _visible = false;
    Subscription _overlay;
};

}  // namespace engine
