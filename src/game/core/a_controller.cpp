/*
 * Answers look-ups by type with a linear scan of the lists given to Construct, remembering each
 * cached hit by its type. The caches hold pointers got from those elements, so Construct empties
 * them whenever it replaces the lists.
 */
#include "game/core/a_controller.hpp"

namespace Core {

namespace {
template <typename TElement, typename TMatcher>
void* Lookup(const std::vector<TElement*>& items, std::unordered_map<std::type_index, void*>* cache,
             std::type_index type, TMatcher match) {
    if (cache) {
        auto it = cache->find(type);
        if (it != cache->end()) return it->second;
    }
    for (TElement* e : items) {
        if (!e) continue;
        if (void* found = match(*e)) {
            // The matcher's own result is stored, not the element's address, since a cast to
            // another base can shift the pointer.
            if (cache) cache->emplace(type, found);
            return found;
        }
    }
    return nullptr;
}
}  // namespace

void AController::Construct(std::vector<IModel*> models, std::vector<IView*> views,
                            std::vector<IController*> controllers) {
    _models = std::move(models);
    _views = std::move(views);
    _controllers = std::move(controllers);
    _modelsCache.clear();
    _viewsCache.clear();
    _controllersCache.clear();
}

void* AController::LookupModel(std::type_index type, ModelMatcher match, bool useCache) const {
    // Without useCache the cache is neither read nor filled, so an earlier hit cannot decide the
    // answer.
    return Lookup(_models, useCache ? &_modelsCache : nullptr, type, match);
}

void* AController::LookupView(std::type_index type, ViewMatcher match) const {
    return Lookup(_views, &_viewsCache, type, match);
}

void* AController::LookupController(std::type_index type, ControllerMatcher match) const {
    return Lookup(_controllers, &_controllersCache, type, match);
}

}  // namespace Core
