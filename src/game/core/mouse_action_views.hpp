// Views that turn pointer presses, releases and drags on an object into calls on its controllers.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/component.hpp"
#include "game/core/i_mouse_down_controller.hpp"
#include "game/core/i_mouse_drag_controller.hpp"
#include "game/core/i_mouse_up_controller.hpp"

namespace Core {

class AMouseActionView : public engine::Component {
public:
    struct Settings {
        bool IgnoreUiLayer = true;
    };
    explicit AMouseActionView(int priority = -1, std::optional<Settings> settings = std::nullopt)
        : _priority(priority), _ignoreUiLayer(settings ? settings->IgnoreUiLayer : true) {}
    int Priority() const { return _priority; }
    bool IgnoreUiLayer() const { return _ignoreUiLayer; }
    // Called by the pointer dispatcher when a touch begins (down views) or ends (up views) on this object.
    virtual void TriggerMouseAction() = 0;

protected:
    static engine::Vec2 Pointer() { return engine::Input::Current().MousePosition(); }

private:
    int _priority;
    bool _ignoreUiLayer;
};

class MouseDownView : public AMouseActionView {
public:
    MouseDownView(std::vector<IMouseDownController*> controllers, int priority = -1,
                  std::optional<Settings> settings = std::nullopt)
        : AMouseActionView(priority, settings), _controllers(std::move(controllers)) {}
    void TriggerMouseAction() override;

private:
    std::vector<IMouseDownController*> _controllers;
};

class MouseUpView : public AMouseActionView {
public:
    MouseUpView(std::vector<IMouseUpController*> controllers, int priority = -1,
                std::optional<Settings> settings = std::nullopt)
        : AMouseActionView(priority, settings), _controllers(std::move(controllers)) {}
    void TriggerMouseAction() override;
    void AddController(IMouseUpController* controller) { _controllers.push_back(controller); }

private:
    std::vector<IMouseUpController*> _controllers;
};

// While the pointer that went down on this object stays down, every frame passes its position on.
class MouseDragView : public engine::Component {
public:
    explicit MouseDragView(std::vector<IMouseDragController*> controllers) : _controllers(std::move(controllers)) {}
    // The pointer went down on this object's collider (the pointer router calls it).
    void BeginDrag() { _dragging = true; }
    bool Dragging() const { return _dragging; }
    void Tick(float) override;

private:
    std::vector<IMouseDragController*> _controllers;
    bool _dragging = false;
};

}  // namespace Core
