/*
 * Creates parts on request and owns their compositions until ReleaseDead removes those whose
 * controller is dead. Both refusals in Create come before anything is stored, so a failed call
 * leaves the list as it was.
 */
#include "game/dad/dad_item_composition_factory.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace Dad {

DadItemController* DadItemCompositionFactory::Create(const DadItemInstaller::Settings& settings) {
    const CranePartType type = settings.DadItem.CranePartType;
    if (std::find(kAllCranePartTypes.begin(), kAllCranePartTypes.end(), type) == kAllCranePartTypes.end()) {
        engine::Log::Info("There are no Factory for {0}", ToString(type));
        return nullptr;
    }
    const DadItemTemplate* origin = _catalogue.Get(type);
    if (!origin) return nullptr;
    _items.push_back(std::make_unique<DadItemComposition>(settings, *origin, _grid, _cells, _repository, _observer));
    _items.back()->Initialize();
    // The list holds pointers to compositions, so this address survives the list growing, but not
    // the part's release by ReleaseDead.
    return &_items.back()->Controller();
}

void DadItemCompositionFactory::ReleaseDead() {
    std::erase_if(_items, [](const std::unique_ptr<DadItemComposition>& c) { return c->Controller().IsDead(); });
}

}  // namespace Dad
