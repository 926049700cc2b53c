// What every creator (the rope and the spring sketchers) offers the rest of the garage.
#pragma once
#include "engine/core/signal.hpp"

namespace Creator {

class CreatorSketchPointModel;

class ICreatorController {
public:
    virtual ~ICreatorController() = default;

    virtual bool IsVisible() const = 0;
    virtual bool IsDrag() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Adds a point to the sketch; true when the creator took it.
    virtual bool Drag(const CreatorSketchPointModel& point) = 0;

    engine::Signal<> OnShow;
    engine::Signal<> OnHide;
    engine::Signal<const CreatorSketchPointModel&> OnStartDrag;
    engine::Signal<const CreatorSketchPointModel&> OnDrag;
    engine::Signal<> OnEndDrag;
};

}  // namespace Creator
