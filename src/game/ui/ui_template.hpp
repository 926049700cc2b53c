// A UI template: a named builder that makes a dialog or panel's object tree with its components, and the view
// types it provides (its own type first), so the repository can find it by type without building it.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class Container;
class Entity;
}  // namespace engine

namespace Ui {

// Creation arguments handed to a template's builder (a load operation, a prompt's settings, ...).
using UiArgs = std::vector<std::any>;

struct UiTemplate {
    using Builder = std::function<void(engine::Entity& root, engine::Container& container, const UiArgs& args)>;

    std::string Name;
    std::type_index Type = typeid(void);
    std::vector<std::type_index> Provides;
    // Adds the view of `Type` (and whatever else) to `root`, resolving collaborators from `container`.
    Builder Build;

    bool Has(std::type_index type) const {
        for (auto& t : Provides)
            if (t == type) return true;
        return false;
    }
};

// The argument of kind T at `index`, or nullptr when there is none of that kind.
template <typename T>
const T* UiArg(const UiArgs& args, size_t index = 0) {
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

}  // namespace Ui
