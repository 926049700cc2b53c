// A scene object: name, layer, active flag, ordered children, components, deferred destroy.
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Scene;

// A parent owns its children through unique_ptr while `_parent` points back without owning, so
// deleting an object takes its whole subtree along. Copying is off because the transform, the
// children and the scene's destroy queue refer to an entity by its address.
class Entity {
public:
    Entity(Scene& scene, std::string name);
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    Scene& GetScene() const { return _scene; }
    uint64_t Id() const { return _id; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    // Children.
    Entity* Parent() const { return _parent; }
    Entity& CreateChild(std::string name);
    // Moves this object under `parent` (nullptr = scene root). keepWorld keeps its world pose.
    void SetParent(Entity* parent, bool keepWorld = true);
    const std::vector<std::unique_ptr<Entity>>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    // An index past the end gives nullptr.
    Entity* Child(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // "a/b/c" below this object, by names.
    Entity* Find(const std::string& path) const;
    bool IsChildOf(const Entity& other) const;

    // Active flags.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Destruction is deferred to the end of the frame; DestroyChildren empties the object.
    void Destroy();
    void DestroyChildren();
    bool IsDestroying() const;

    // Components.
    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        // The component's constructor runs before Attach, so the entity does not hold it yet at
        // that point. `ref` stays valid after the move because only the unique_ptr moves, not the
        // object on the heap.
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // The dynamic_cast also matches when T is a base or interface of the component, and the first
    // hit in list order wins. Components marked destroyed are skipped because they stay in the
    // list until the scene's flush erases them.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Gathers the full subtree before taking the first match, so the cost grows with the subtree
    // even when this object itself has a hit.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The search begins with this object and ignores active flags on the way up.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Entity* e = this; e; e = e->_parent)
            if (auto* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    void RemoveComponent(Component& c);

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    // Adds an object's own components before those of its children, in sibling order. Unless
    // inactive ones are included, an inactive object cuts off its whole branch: with A active, its
    // child B inactive and B's child C active, C is left out. Ancestors above the starting object
    // are not checked.
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeSelf) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
    }
    void NotifyActiveChanged(bool wasActive);
    std::unique_ptr<Entity> DetachFromParent();

    Scene& _scene;
    std::string _name;
    uint64_t _id;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    Entity* _parent = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Entity>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
