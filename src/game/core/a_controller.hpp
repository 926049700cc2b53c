// The usual controller: holds its composition's models, views and controllers and caches what it found.
#pragma once
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/i_controller.hpp"

namespace Core {

class AController : public IController {
public:
    // Given by the composition before any Initialize: everything of each kind bound in the object's
    // sub-composition, this controller among the controllers. Elements are not owned.
    void Construct(std::vector<IModel*> models, std::vector<IView*> views, std::vector<IController*> controllers);

protected:
    const std::vector<IModel*>& Models() const { return _models; }
    const std::vector<IView*>& Views() const { return _views; }
    const std::vector<IController*>& Controllers() const { return _controllers; }

    // A found instance is cached under its class and answered from then on; a miss is not cached, so a later
    // call scans again.
    void* LookupModel(std::type_index type, ModelMatcher match, bool useCache) const override;
    void* LookupView(std::type_index type, ViewMatcher match) const override;
    void* LookupController(std::type_index type, ControllerMatcher match) const override;

private:
    std::vector<IModel*> _models;
    std::vector<IView*> _views;
    std::vector<IController*> _controllers;
    mutable std::unordered_map<std::type_index, void*> _modelsCache;
    mutable std::unordered_map<std::type_index, void*> _viewsCache;
    mutable std::unordered_map<std::type_index, void*> _controllersCache;
};

}  // namespace Core
