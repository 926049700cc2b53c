// Composition of the garage's parts: the live parts, their event hub, the drag model and the part factories.
#pragma once
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

namespace Dad {

struct DadManufactureInstaller {
    // DadItemsRepository, DadItemObserver, DadItemView::Factory (as IDadItemFactory, one keyed factory per kind
    // of the catalogue, parts made under a new "Parts" root), DadModel, DadItemEditModel and
    // DadItemUiInteractionGate, the gate parts use while no IDadItemInteractionGate is bound. Needs the catalogue,
    // the GridModel, the cell repository, the camera (IScreenToWorldModel), PlayerModel, an IErrorSink and an
    // IDesignSaver.
    static void Install(engine::Scene& scene, engine::Container& c);
};

}  // namespace Dad
