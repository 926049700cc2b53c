// The common creator: hidden, or shown and either idle or collecting a sketch. Only one creator of the garage
// is shown at a time: showing one hides the others first.
#pragma once
#include <functional>
#include <vector>

#include "game/creator/i_creator_controller.hpp"

namespace Creator {

class CreatorController : public ICreatorController {
public:
    // Every creator of the scene, this one included or not. Given lazily, because the creators are made one
    // after another by the same composition.
    using CreatorsSource = std::function<std::vector<ICreatorController*>()>;

    explicit CreatorController(CreatorsSource creators) : _creators(std::move(creators)) {}
    ~CreatorController() override = 0;

    bool IsVisible() const override { return _isVisible; }
    bool IsDrag() const override { return _isDrag; }

    // Nothing when shown; otherwise hides every other shown creator, raises OnShow, then counts as shown.
    void Show() override;
    // Nothing when hidden; otherwise raises OnHide, then counts as hidden.
    void Hide() override;
    void Switch();
    // The first point of a sketch starts it (OnStartDrag); every point raises OnDrag.
    bool Drag(const CreatorSketchPointModel& point) override;

protected:
    bool StartDrag(const CreatorSketchPointModel& point);
    // Clears the dragging state before raising OnEndDrag, so listeners see the sketch as finished.
    bool EndDrag();

private:
    CreatorsSource _creators;
    bool _isVisible = false;
    bool _isDrag = false;
};

}  // namespace Creator
