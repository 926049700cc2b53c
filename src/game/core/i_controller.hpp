// A controller answers for one object and finds the models, views and controllers of its composition.
#pragma once
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "game/core/i_model.hpp"
#include "game/core/i_view.hpp"

namespace Core {

class IController {
public:
    virtual ~IController() = default;

    // The first model of the composition that is a T (a subclass or implementer counts), or nullptr.
    template <typename T>
    T* GetModel() const {
        return static_cast<T*>(LookupModel(typeid(T), &Match<T, IModel>, true));
    }
    // Whether any model is a T.
    template <typename T>
    bool HaveModel() const {
        return LookupModel(typeid(T), &Match<T, IModel>, false) != nullptr;
    }
    template <typename T>
    T* GetView() const {
        return static_cast<T*>(LookupView(typeid(T), &Match<T, IView>));
    }
    template <typename T>
    T* GetController() const {
        return static_cast<T*>(LookupController(typeid(T), &Match<T, IController>));
    }

protected:
    // Each matcher answers the element as a T (converted to void*), or nullptr when it is not one.
    using ModelMatcher = void* (*)(IModel&);
    using ViewMatcher = void* (*)(IView&);
    using ControllerMatcher = void* (*)(IController&);

    virtual void* LookupModel(std::type_index type, ModelMatcher match, bool useCache) const = 0;
    virtual void* LookupView(std::type_index type, ViewMatcher match) const = 0;
    virtual void* LookupController(std::type_index type, ControllerMatcher match) const = 0;

private:
    template <typename T, typename TBase>
    static void* Match(TBase& element) {
        return static_cast<void*>(dynamic_cast<std::remove_cv_t<T>*>(&element));
    }
};

}  // namespace Core
