// Marks the object that holds a scene's screen-space UI: dialogs and panels made from templates live under it,
// and draw in its child order (later children on top).
#pragma once
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Ui {

class UiCanvasView : public engine::Component {
public:
    // Screen pixels per reference pixel; the dialog slide is measured in reference pixels through it.
    float ScaleFactor() const { return engine::Ui::ScaleFactor(); }
};

}  // namespace Ui
