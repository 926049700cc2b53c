// The creation record of one garage part, and the composition of a part's object.
#pragma once
#include "game/dad/dad_item.hpp"

namespace engine {
class Container;
class Entity;
}  // namespace engine

namespace Dad {

class DadItemView;

struct DadItemInstaller {
    struct Settings {
        Dad::DadItem DadItem;
    };

    // Gives the part object `root` (already carrying `view`) its own composition under the garage's: the models
    // and DadItemController (DadItemComposition), the settings-panel hooks the garage binds
    // (IDadItemInstallerHook), DadItemDragController, the pointer routing views and the views its principles call
    // for (scale, rotate, mirror); then initialises it, which announces the part.
    static void Install(engine::Entity& root, DadItemView& view, engine::Container& scene, const Settings& settings);
};

}  // namespace Dad
