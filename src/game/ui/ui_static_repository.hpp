// The one access point to a scene's dialogs and panels: finds, creates (from templates, under the main canvas or
// "World UIs Parent") and caches them by type. UiGlobalStaticRepository is the project-wide copy.
#pragma once
#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/type_name.hpp"
#include "game/ui/ui_location.hpp"
#include "game/ui/ui_template.hpp"

namespace engine {
class Container;
}

namespace Ui {

class UiStaticRepository {
public:
    inline static const std::string kWorldUisParent = "World UIs Parent";

    explicit UiStaticRepository(std::string name = "UiStaticRepository") : _name(std::move(name)) {}
    virtual ~UiStaticRepository() = default;
    UiStaticRepository(const UiStaticRepository&) = delete;
    UiStaticRepository& operator=(const UiStaticRepository&) = delete;

    const std::string& Name() const { return _name; }

    // Appends a template whose builder adds a TView to the root it is given; TBases are the other types it can
    // be asked for (the view's base classes). Templates are searched in the order they were added.
    template <typename TView, typename... TBases>
    void AddOrigin(std::string name, UiTemplate::Builder build) {
        static_assert((std::is_base_of_v<TBases, TView> && ...), "a template provides its view and its bases");
        UiTemplate t;
        t.Name = std::move(name);
        t.Type = typeid(TView);
        t.Provides = {std::type_index(typeid(TView)), std::type_index(typeid(TBases))...};
        t.Build = std::move(build);
        _origins.push_back(std::move(t));
    }
    const std::vector<UiTemplate>& Origins() const { return _origins; }

    // Binds the repository to a scene: its container and main canvas (nullptr: the first canvas in the scene).
    // Entries an earlier scene left in the cache are logged and dropped.
    void Compose(engine::Scene& scene, engine::Container& container, engine::Entity* mainCanvas = nullptr);
    engine::Scene* ComposedScene() const { return _scene; }

    // The main canvas object: the one given when composed, else the first canvas in the scene, else a new one.
    engine::Entity* MainCanvas();

    // The cached T, or one made from the first template that has a T (inactive when `silent`).
    template <typename T>
    T* Get(bool silent = false, UiArgs args = {}) {
        if (auto it = _cache.find(typeid(T)); it != _cache.end()) return Cast<T>(it->second);
        const UiTemplate* origin = GetOrigin<T>();
        if (!origin) return nullptr;
        if (auto it = _cache.find(origin->Type); it != _cache.end()) return Cast<T>(it->second);
        engine::Component* view = Create(*origin, args, UiLocation::MainCanvas);
        if (!view) return nullptr;
        if (silent) view->Owner().SetActive(false);
        _cache[origin->Type] = view;
        return dynamic_cast<T*>(view);
    }

    // The cached T, or the first T in the scene (inactive ones included). The result is cached even when
    // nothing was found, so a missing object is reported once per scene.
    template <typename T>
    T* Find() {
        if (auto it = _cache.find(typeid(T)); it != _cache.end()) return Cast<T>(it->second);
        T* found = _scene ? _scene->FindFirst<T>(true) : nullptr;
        if (!found) engine::Log::Info("Can not find {0}!!! Look Here!!!", Core::TypeName<T>());
        _cache[typeid(T)] = found;
        return found;
    }

    // The first template that has a T, not instantiated.
    template <typename T>
    const UiTemplate* GetOrigin() const {
        for (auto& t : _origins)
            if (t.Has(typeid(T))) return &t;
        return nullptr;
    }

    // Always a new T from its template, never cached.
    template <typename T>
    T* Instantiate(const UiArgs& args, UiLocation location) {
        const UiTemplate* origin = GetOrigin<T>();
        if (!origin) {
            engine::Log::Info("Can't find {0} for Instantiate()!!!", Core::TypeName<T>());
            return nullptr;
        }
        return dynamic_cast<T*>(Create(*origin, args, location));
    }
    template <typename T, typename TArg>
    requires(!std::is_same_v<std::decay_t<TArg>, UiArgs>) T* Instantiate(TArg&& arg, UiLocation location) {
        return Instantiate<T>(UiArgs{std::any(std::forward<TArg>(arg))}, location);
    }

    // Every T in the scene, inactive ones included.
    template <typename T>
    std::vector<T*> GetExisting() const {
        return _scene ? _scene->FindAll<T>(true) : std::vector<T*>{};
    }

    // Moves `object` under the main canvas, keeping its local values.
    void AttachToMainCanvas(engine::Entity& object);

    size_t CacheCount() const { return _cache.size(); }

private:
    template <typename T>
    static T* Cast(engine::Component* c) {
        return c ? dynamic_cast<T*>(c) : nullptr;
    }
    engine::Component* Create(const UiTemplate& origin, const UiArgs& args, UiLocation location);
    engine::Entity* WorldUisParent();
    void Forget(engine::Entity& destroyed);

    std::string _name;
    std::vector<UiTemplate> _origins;
    engine::Scene* _scene = nullptr;
    engine::Container* _container = nullptr;
    engine::Entity* _mainCanvas = nullptr;
    std::map<std::type_index, engine::Component*> _cache;
    engine::Subscription _onDestroying;
};

// The project-wide repository; each scene composes it again, which empties its cache.
class UiGlobalStaticRepository : public UiStaticRepository {
public:
    UiGlobalStaticRepository() : UiStaticRepository("UiGlobalStaticRepository") {}
};

}  // namespace Ui
