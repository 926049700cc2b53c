// Tells a tap on a placed part from a drag: a press that travels DragDiffSqr (50 pixels) while held starts moving
// the part through the garage's DadModel; the release then settles it. A shorter press is a tap, which the
// part's other release handlers (its settings panel) act on.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/core/i_mouse_down_controller.hpp"
#include "game/core/i_mouse_drag_controller.hpp"
#include "game/core/i_mouse_up_controller.hpp"
#include "game/dad/i_dad_item_interaction_gate.hpp"

namespace Dad {

class DadItemController;
class DadModel;

class DadItemDragController : public Core::IMouseDownController,
                              public Core::IMouseDragController,
                              public Core::IMouseUpController,
                              public engine::ITickable {
public:
    DadItemDragController(DadModel& dad, DadItemController& part, const IDadItemInteractionGate& gate)
        : _dad(dad), _part(part), _gate(gate) {}

    void OnMouseDown(engine::Vec2 pointer) override;
    void OnMouseDrag(engine::Vec2 pointer) override;
    // Closes an open drag, wherever the pointer is.
    void OnMouseUp(engine::Vec2 pointer, Core::MouseUpView* tapper) override;
    // Reads the engine's pointer.
    void Tick() override;
    // One frame with the pointer at `pointer`, its button held or not.
    void Update(engine::Vec2 pointer, bool held);

    bool IsOnDrag() const { return _isOnDrag; }
    bool IsTap() const { return _isTap; }
    // The pointer's latest press began on this part (and could interact); stays so until the next press.
    bool PressedHere() const;

private:
    bool OwnsDrag();

    DadModel& _dad;
    DadItemController& _part;
    const IDadItemInteractionGate& _gate;
    bool _isTap = false;
    std::optional<uint64_t> _press;  // the pointer press that began on the part
    engine::Vec2 _tapStart;
    bool _isOnDrag = false;
};

}  // namespace Dad
