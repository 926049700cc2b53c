/*
 * Registers the garage's part services in the container, from the list of live parts to the drag
 * and edit models. The factories given here are lambdas that resolve what they need when they run,
 * so Install itself touches neither the catalogue nor the player. Building the release guard
 * resolves DadModel, which in turn resolves the part factory and so walks the catalogue.
 */
#include "game/dad/dad_manufacture_installer.hpp"

#include <algorithm>
#include <memory>

#include "engine/scene/entity.hpp"
#include "engine/ui/ui.hpp"
#include "game/dad/dad_item_edit_model.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_item_ui_interaction_gate.hpp"
#include "game/dad/dad_item_view.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/player/player_model.hpp"

namespace Dad {

void DadManufactureInstaller::Install(engine::Scene& scene, engine::Container& c) {
    // The factory lambda captures this pointer by value and may run after Install has returned, so
    // the entity must outlive the factory and the parts it makes.
    engine::Entity* parts = &scene.CreateEntity("Parts");
    c.BindSingle<DadItemsRepository>();
    c.BindSingle<DadItemObserver>();
    // The fallback gate is bound under its own class only, so the creators' gate may still be bound after this.
    c.BindSingle<DadItemUiInteractionGate>();

    c.BindSingle<DadItemView::Factory, IDadItemFactory>([parts](engine::Container& c) {
        auto factory = std::make_shared<DadItemView::Factory>();
        c.Resolve<DadItemsStaticRepository>().Go([&](const DadItemTemplate& t) {
            // Kinds outside kAllCranePartTypes are skipped, and when two templates share a kind
            // the first in catalogue order wins.
            const bool known = std::find(kAllCranePartTypes.begin(), kAllCranePartTypes.end(), t.CranePartType) !=
                               kAllCranePartTypes.end();
            if (!known || factory->Has(t.CranePartType)) return;
            auto keyed = std::make_shared<DadItemView::TypeFactory>(t, c, *parts);
            // The lambda holds a share of the keyed factory, which keeps it alive as long as the
            // entry that calls it.
            factory->Add(t.CranePartType, [keyed](const DadItemInstaller::Settings& s) { return keyed->Create(s); });
        });
        return factory;
    });
    c.BindSingle<DadModel>([](engine::Container& c) {
        return std::make_shared<DadModel>(c.Resolve<IDadItemFactory>(), c.Resolve<IScreenToWorldModel>(),
                                          c.Resolve<Grid::GridModel>(), c.Resolve<DadItemsStaticRepository>(),
                                          c.Resolve<DadItemObserver>(), c.Resolve<Player::PlayerModel>(),
                                          c.Resolve<IErrorSink>(), c.Resolve<IDesignSaver>(),
                                          [](engine::Vec2 screen) { return engine::Ui::IsPointerOverUi(screen); });
    });
    // No release leaves a drag open, whatever it landed on.
    c.BindSingle<DadDragReleaseGuard>([](engine::Container& c) {
         // Nothing here resolves the guard, so it is marked non-lazy to exist without being asked
         // for.
         return std::make_shared<DadDragReleaseGuard>(c.Resolve<DadModel>());
     }).NonLazy();
    c.BindSingle<DadItemEditModel>([](engine::Container& c) {
        return std::make_shared<DadItemEditModel>(c.Resolve<Player::PlayerModel>(), c.Resolve<IErrorSink>(),
                                                  c.Resolve<IDesignSaver>(), &c.Resolve<DadItemObserver>());
    });
}

}  // namespace Dad
