// The composition of one message sign: its controller, its view (already on the sign) and a tap receiver.
#pragma once

namespace engine {
class Container;
class Entity;
}  // namespace engine

namespace Ui {

class MsgSignController;

class MsgSignInstaller {
public:
    // Builds the sign's own composition under `parent` (the scene's) on an ObjectContext added to `root`, which
    // must hold a MsgSignView; the composition is disposed with the object.
    static MsgSignController& Install(engine::Entity& root, engine::Container& parent);
};

}  // namespace Ui
