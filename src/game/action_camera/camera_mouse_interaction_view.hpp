// The scene's tap dispatcher, on the main camera's object. Each press and release of this frame, in order, is looked up
// in the physics world: the distinct objects under it get their down or up view triggered in priority order, and a tap
// on empty space (not on UI) is announced instead. A touch that begins on an object with a MouseDragView also starts
// that object's drag.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/action_camera/pointer_over_ui.hpp"

namespace engine {
class Camera2D;
class Entity;
}  // namespace engine

namespace ActionCamera {

class CameraMouseInteractionView : public engine::Component {
public:
    // At most this many colliders are looked at under one touch.
    static constexpr int kMaxColliders = 5;

    explicit CameraMouseInteractionView(PointerOverUi overUi = EngineUiProbe()) : _overUi(std::move(overUi)) {}

    engine::Signal<> OnVoidMouseDown;
    engine::Signal<> OnVoidMouseUp;

    void Tick(float dt) override;

    // The queries a press or release at `screen` makes; Tick calls them for every one of the frame's events.
    void MouseDown(engine::Vec2 screen, bool primary = false);
    void MouseUp(engine::Vec2 screen);

private:
    enum class Kind { Down, Up };
    void Query(engine::Vec2 screen, Kind kind, bool primary);
    // The distinct objects under `screen`, in the order the physics world reports their colliders.
    std::vector<engine::Entity*> ObjectsAt(engine::Vec2 screen) const;
    engine::Camera2D* Camera() const;

    PointerOverUi _overUi;
};

}  // namespace ActionCamera
