/*
 * Wires contacts into the garage in two stages. The scene install binds the shared model, the
 * sparks, the marker factory and the part hook; the hook then gives a part its
 * ContactItemController. That controller takes the grid, the factory and ContactsModel from the
 * scene container, so the scene install must come first.
 */
#include "game/contact/contact_installers.hpp"

#include <memory>

#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/contact/contact_item_controller.hpp"
#include "game/contact/contact_view.hpp"
#include "game/contact/contacts_model.hpp"
#include "game/contact/welding_sparks_effects.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/grid/grid_manufactore_model.hpp"

namespace Contact {

void ContactsManufactureInstaller::Install(engine::Scene& scene, engine::Container& c) {
    // The binding lambdas can run after this function has returned, so they capture these entity
    // pointers by value rather than the locals by reference.
    engine::Entity* markers = &scene.CreateEntity("Contacts");
    engine::Entity* sparks = &scene.CreateEntity("WeldingSparks");
    // Built without waiting for a first request, because it is the constructor that subscribes to
    // part changes.
    c.BindSingle<ContactsModel>([](engine::Container& c) {
         // The cells must list a moved part before its contacts are recomputed: the bookkeeping listens first.
         c.Resolve<Grid::GridManufactoreModel>();
         return std::make_shared<ContactsModel>(c.Resolve<Dad::DadItemObserver>(),
                                                c.Resolve<Dad::DadItemsRepository>());
     }).NonLazy();
    c.BindSingle<WeldingSparksEffects, IContactWeldingEffects>(
        [sparks](engine::Container&) { return std::make_shared<WeldingSparksEffects>(*sparks); });
    c.BindSingle<ContactView::Factory>(
        [markers](engine::Container& c) { return std::make_shared<ContactView::Factory>(c, *markers); });
    c.BindSingle<ContactItemInstaller, Dad::IDadItemInstallerHook>(
        [](engine::Container& c) { return std::make_shared<ContactItemInstaller>(c); });
}

std::vector<Core::IMouseUpController*> ContactItemInstaller::Install(engine::Entity&, engine::Container& part,
                                                                     Dad::DadItemController& controller) {
    // A part without descriptions gets no holder and is passed over in updates, but it can still
    // be the partner in another part's contact.
    if (controller.Template().ContactDescs.empty()) return {};
    auto item = std::make_shared<ContactItemController>(controller, _scene.Resolve<Grid::GridModel>(),
                                                        _scene.Resolve<ContactView::Factory>(),
                                                        _scene.Resolve<ContactsModel>());
    // The binding keeps the controller alive after `item` goes out of scope; ContactsModel holds
    // only a raw pointer to it.
    part.BindInstance<ContactItemController>(item);
    return {};
}

}  // namespace Contact
