// Composition of the garage's contacts: the scene-wide pieces and each placed part's contact holder.
#pragma once
#include <vector>

#include "game/dad/i_dad_item_installer_hook.hpp"

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace Contact {

struct ContactsManufactureInstaller {
    // ContactsModel (after the grid's cell bookkeeping), the welding sparks (IContactWeldingEffects), the marker
    // factory (ContactView::Factory, markers under a new "Contacts" root, each built by ContactInstaller) and
    // ContactItemInstaller as a part hook. Needs the garage's parts (DadManufactureInstaller) and grid.
    static void Install(engine::Scene& scene, engine::Container& c);
};

// Joins each new part whose template describes contacts with its ContactItemController.
class ContactItemInstaller : public Dad::IDadItemInstallerHook {
public:
    explicit ContactItemInstaller(engine::Container& scene) : _scene(scene) {}
    std::vector<Core::IMouseUpController*> Install(engine::Entity& root, engine::Container& part,
                                                   Dad::DadItemController& controller) override;

private:
    engine::Container& _scene;
};

}  // namespace Contact
