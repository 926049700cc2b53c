// Stores the garage's design through whichever design store the scene binds, found when the first save comes,
// so the garage works whether or not the store was installed before it.
#pragma once
#include "game/dad/i_design_saver.hpp"

namespace engine {
class Container;
}

namespace Manufacture {

class ManufactureDesignSaver : public Dad::IDesignSaver {
public:
    explicit ManufactureDesignSaver(engine::Container& scene) : _scene(scene) {}
    // False, with one warning per scene, when there is no store.
    bool SaveFromStage() override;

private:
    engine::Container& _scene;
    bool _warned = false;
};

}  // namespace Manufacture
