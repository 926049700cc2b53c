// The composition container: project, scene and per-object contexts with single bindings (lazy or created at
// start), instances, and the lifecycle bindings -> creation -> Initialize -> Tick/LateTick/FixedTick -> Dispose.
// C++ cannot list a class's bases, so a binding names the interfaces it is also bound to; the lifecycle
// interfaces are found by the compiler.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/lifecycle.hpp"

namespace engine {

class Container;

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string DemangledName(const std::type_info& t);

class Binding {
public:
    // Made while the composition is built, even if nobody asks for it.
    Binding& NonLazy() {
        _nonLazy = true;
        return *this;
    }
    bool IsNonLazy() const { return _nonLazy; }

private:
    friend class Container;
    using Caster = void* (*)(void*);
    std::string _name;
    std::function<std::shared_ptr<void>(Container&)> _make;
    std::shared_ptr<void> _instance;
    void* _raw = nullptr;  // the concrete object
    std::vector<std::pair<std::type_index, Caster>> _exposed;
    IInitializable* (*_asInit)(void*) = nullptr;
    ITickable* (*_asTick)(void*) = nullptr;
    ILateTickable* (*_asLate)(void*) = nullptr;
    IFixedTickable* (*_asFixed)(void*) = nullptr;
    IDisposable* (*_asDispose)(void*) = nullptr;
    bool _nonLazy = false;
    bool _creating = false;
    bool _initialized = false;
    bool IsLifecycle() const { return _asInit || _asTick || _asLate || _asFixed || _asDispose; }
};

class Container {
public:
    explicit Container(Container* parent = nullptr, std::string name = "");
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return _parent; }
    const std::string& Name() const { return _name; }

    // One shared instance per container, made by `make` on first request (or at start with NonLazy()).
    template <typename T, typename... Also>
    Binding& BindSingle(std::function<std::shared_ptr<T>(Container&)> make) {
        Binding& b = NewBinding<T, Also...>();
        b._make = [make = std::move(make)](Container& c) -> std::shared_ptr<void> { return make(c); };
        return b;
    }
    // Shorthand for classes built from the container alone or with no arguments.
    template <typename T, typename... Also>
    Binding& BindSingle() {
        if constexpr (std::is_constructible_v<T, Container&>)
            return BindSingle<T, Also...>([](Container& c) { return std::make_shared<T>(c); });
        else
            return BindSingle<T, Also...>([](Container&) { return std::make_shared<T>(); });
    }
    // An existing value, shared.
    template <typename T, typename... Also>
    Binding& BindInstance(std::shared_ptr<T> instance) {
        Binding& b = NewBinding<T, Also...>();
        b._instance = instance;
        b._raw = instance.get();
        _created.push_back(&b);
        return b;
    }
    // An existing value owned elsewhere (a scene object's component, a settings record of the caller).
    template <typename T, typename... Also>
    Binding& BindInstance(T& instance) {
        return BindInstance<T, Also...>(std::shared_ptr<T>(&instance, [](T*) {}));
    }

    template <typename T>
    T* TryResolve() {
        for (Container* c = this; c; c = c->_parent) {
            auto it = c->_index.find(std::type_index(typeid(T)));
            if (it != c->_index.end() && !it->second.empty()) {
                auto [b, cast] = it->second.front();
                return static_cast<T*>(cast(c->Instantiate(*b)));
            }
        }
        return nullptr;
    }
    template <typename T>
    T& Resolve() {
        if (T* t = TryResolve<T>()) return *t;
        throw ResolveError("Nothing is bound to " + DemangledName(typeid(T)) + " in " + _name);
    }
    // Every binding of T here and in the parents, in binding order (this container first).
    template <typename T>
    std::vector<T*> ResolveAll() {
        std::vector<T*> out;
        for (Container* c = this; c; c = c->_parent) {
            auto it = c->_index.find(std::type_index(typeid(T)));
            if (it == c->_index.end()) continue;
            for (auto [b, cast] : it->second) out.push_back(static_cast<T*>(cast(c->Instantiate(*b))));
        }
        return out;
    }
    template <typename T>
    bool HasBinding() const {
        for (const Container* c = this; c; c = c->_parent)
            if (c->_index.count(std::type_index(typeid(T)))) return true;
        return false;
    }

    // Creates every NonLazy binding, in binding order.
    void Build();
    // Creates every binding with a lifecycle interface and calls Initialize on them, in binding order.
    void Initialize();
    void Tick();
    void LateTick();
    void FixedTick();
    // Disposes in reverse order of creation and releases everything made here. With release false the objects
    // stay alive (scene objects being destroyed afterwards may still call them) until Release or destruction.
    void Dispose(bool release = true);
    void Release();
    bool IsBuilt() const { return _built; }
    bool IsInitialized() const { return _initializedAll; }
    bool IsDisposed() const { return _disposed; }

private:
    template <typename T, typename... Also>
    Binding& NewBinding() {
        _bindings.push_back(std::make_unique<Binding>());
        Binding& b = *_bindings.back();
        b._name = DemangledName(typeid(T));
        Expose<T, T>(b);
        (Expose<T, Also>(b), ...);
        if constexpr (std::is_base_of_v<IInitializable, T>)
            b._asInit = [](void* p) -> IInitializable* { return static_cast<T*>(p); };
        if constexpr (std::is_base_of_v<ITickable, T>)
            b._asTick = [](void* p) -> ITickable* { return static_cast<T*>(p); };
        if constexpr (std::is_base_of_v<ILateTickable, T>)
            b._asLate = [](void* p) -> ILateTickable* { return static_cast<T*>(p); };
        if constexpr (std::is_base_of_v<IFixedTickable, T>)
            b._asFixed = [](void* p) -> IFixedTickable* { return static_cast<T*>(p); };
        if constexpr (std::is_base_of_v<IDisposable, T>)
            b._asDispose = [](void* p) -> IDisposable* { return static_cast<T*>(p); };
        return b;
    }
    template <typename T, typename I>
    void Expose(Binding& b) {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "a binding can only expose a base of its class");
        Binding::Caster cast = [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); };
        b._exposed.emplace_back(std::type_index(typeid(I)), cast);
        _index[std::type_index(typeid(I))].emplace_back(&b, cast);
    }
    void* Instantiate(Binding& b);
    void InitializeBinding(Binding& b);

    Container* _parent;
    std::string _name;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<std::pair<Binding*, Binding::Caster>>> _index;
    std::vector<Binding*> _created;
    bool _built = false;
    bool _initializing = false;
    bool _initializedAll = false;
    bool _disposed = false;
};

}  // namespace engine
