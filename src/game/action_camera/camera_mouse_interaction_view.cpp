#include "game/action_camera/camera_mouse_interaction_view.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/mouse_action_views.hpp"

namespace ActionCamera {

engine::Camera2D* CameraMouseInteractionView::Camera() const {
    if (auto* own = Owner().GetComponent<engine::Camera2D>()) return own;
    return engine::Camera2D::Main(Owner().GetScene());
}

void CameraMouseInteractionView::Tick(float) {
    // Copied: a triggered view may feed the input (scripted taps) while we walk it.
    const std::vector<engine::InputEvent> events = engine::Input::Current().Events();
    for (const engine::InputEvent& e : events) {
        // The primary pointer is the one the mouse-button state follows; its press may start a drag.
        if (e.Type == engine::InputEvent::Kind::Down) MouseDown(e.Position, e.Primary);
        if (e.Type == engine::InputEvent::Kind::Up) MouseUp(e.Position);
    }
}

void CameraMouseInteractionView::MouseDown(engine::Vec2 screen, bool primary) { Query(screen, Kind::Down, primary); }

void CameraMouseInteractionView::MouseUp(engine::Vec2 screen) { Query(screen, Kind::Up, false); }

std::vector<engine::Entity*> CameraMouseInteractionView::ObjectsAt(engine::Vec2 screen) const {
    std::vector<engine::Entity*> objects;
    engine::Camera2D* camera = Camera();
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(Owner().GetScene());
    if (!camera || !world) return objects;
    const engine::Vec3 p = camera->ScreenToWorldPoint(screen);
    for (engine::Collider* c : world->OverlapPoint(p.xy(), engine::kAllLayers, kMaxColliders)) {
        engine::Entity* e = &c->Owner();
        if (std::find(objects.begin(), objects.end(), e) == objects.end()) objects.push_back(e);
    }
    return objects;
}

void CameraMouseInteractionView::Query(engine::Vec2 screen, Kind kind, bool primary) {
    const bool overUi = _overUi && _overUi(screen);
    const std::vector<engine::Entity*> objects = ObjectsAt(screen);
    if (objects.empty()) {
        if (!overUi) (kind == Kind::Down ? OnVoidMouseDown : OnVoidMouseUp)();
        return;
    }

    struct Target {
        engine::Entity* Object;
        Core::AMouseActionView* View;  // may be null: an object that only drags
    };
    std::vector<Target> targets;
    for (engine::Entity* e : objects) {
        Core::AMouseActionView* view = nullptr;
        if (kind == Kind::Down)
            view = e->GetComponent<Core::MouseDownView>();
        else
            view = e->GetComponent<Core::MouseUpView>();
        targets.push_back({e, view});
    }
    // Priority ascending; objects with no view of this kind go last; equal priorities keep the query order.
    std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        if (!a.View || !b.View) return a.View && !b.View;
        return a.View->Priority() < b.View->Priority();
    });

    bool dragStarted = false;
    for (const Target& t : targets) {
        // An earlier handler may have removed or switched off this view.
        const bool usable = t.View && !t.View->Destroyed() && t.View->Enabled();
        const bool blocked = overUi && (t.View ? !t.View->IgnoreUiLayer() : true);
        if (usable && !blocked) t.View->TriggerMouseAction();
        if (kind != Kind::Down || !primary || dragStarted || blocked) continue;
        if (t.Object->IsDestroying()) continue;
        if (auto* drag = t.Object->GetComponent<Core::MouseDragView>(); drag && !drag->Destroyed()) {
            drag->BeginDrag();
            dragStarted = true;
        }
    }
}

}  // namespace ActionCamera
