// Lets other garage features join every part's composition (the settings panel under a tapped part, rope
// catching): each hook bound in the garage's composition runs once per new part.
#pragma once
#include <vector>

namespace engine {
class Container;
class Entity;
}  // namespace engine

namespace Core {
class IMouseUpController;
}

namespace Dad {

class DadItemController;

class IDadItemInstallerHook {
public:
    virtual ~IDadItemInstallerHook() = default;
    // Binds the feature's pieces in the part's composition (`part`, where DadItemController and
    // DadItemDragController are already bound). The release handlers returned hear a release before the drag
    // controller does, so they still see IsOnDrag of the drag being closed.
    virtual std::vector<Core::IMouseUpController*> Install(engine::Entity& root, engine::Container& part,
                                                           DadItemController& controller) = 0;
};

}  // namespace Dad
