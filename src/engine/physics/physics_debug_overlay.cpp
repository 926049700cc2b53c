/*
 * Subscribes to the application's overlay signal on waking and draws from that callback, while
 * Tick only flips visibility.
 */
#include "engine/physics/physics_debug_overlay.hpp"

#include "engine/app/application.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

PhysicsDebugOverlay::PhysicsDebugOverlay(std::function<Vec2(Vec2)> worldToScreen)
    : _toScreen(std::move(worldToScreen)) {}

void PhysicsDebugOverlay::OnAwake() {
    if (Application* app = Application::Current())
        _overlay = app->OnRenderOverlay.Subscribe([this](RenderContext& ctx) {
            if (_visible && IsActiveAndEnabled()) Draw(ctx);
        });
}

// The callback captures this, so the subscription must not outlive the component.
void PhysicsDebugOverlay::OnDestroy() { _overlay.Reset(); }

void PhysicsDebugOverlay::Tick(float) {
    if (Input::Current().GetKeyDown(ToggleKey)) _visible = !_visible;
}

void PhysicsDebugOverlay::Draw(RenderContext& ctx) const {
    PhysicsWorld* world = PhysicsWorld::Find(Owner().GetScene());
    // Find may give no world for the scene; then there is nothing to draw.
    if (!world || !ctx.Renderer) return;
    auto map = _toScreen;
    if (!map) {
        float cx = ctx.Width * 0.5f, cy = ctx.Height * 0.5f;
        // On an 800 x 600 target, world point (1, 2) lands at (450, 200).
        map = [cx, cy](Vec2 w) { return Vec2{cx + w.x * 50.f, cy - w.y * 50.f}; };
    }
    world->DrawDebug(ctx.Renderer, map);
}

}  // namespace engine
