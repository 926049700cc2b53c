/*
 * Keeps the tree of scene objects: each parent owns its children, the scene owns the roots, and
 * each entity owns its components. Moves within the tree go through DetachFromParent, which hands
 * over ownership. Changes of active state compare ActiveInHierarchy before and after, and
 * NotifyActiveChanged passes a difference down to components. Destruction is only queued with the
 * scene here, so objects stay reachable until it handles the queue.
 */
#include "engine/scene/entity.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <sstream>

#include "engine/scene/scene.hpp"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Entity::Entity(Scene& scene, std::string name)
    : _scene(scene), _name(std::move(name)), _id(g_nextId++), _transform(*this) {}

// Children go first, while this entity's components still exist.
Entity::~Entity() {
    _children.clear();
    _components.clear();
}

void Entity::SetLayer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    _scene.OnLayerChanged(*this);
}

Entity& Entity::CreateChild(std::string name) {
    auto e = std::make_unique<Entity>(_scene, std::move(name));
    e->_parent = this;
    Entity& ref = *e;
    _children.push_back(std::move(e));
    return ref;
}

// The caller must keep the returned pointer: it owns this entity, and dropping it deletes the
// object whose method is running.
std::unique_ptr<Entity> Entity::DetachFromParent() {
    auto& list = _parent ? _parent->_children : _scene._roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<Entity> self = std::move(*it);
    list.erase(it);
    _parent = nullptr;
    return self;
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    // Active state and world pose are read before detaching, while the old parent chain still
    // decides them.
    bool wasActive = ActiveInHierarchy();
    Vec3 worldPos = _transform.Position();
    float worldAngle = _transform.Angle();
    Vec2 worldScale = _transform.LossyScale();
    auto self = DetachFromParent();
    _parent = parent;
    (parent ? parent->_children : _scene._roots).push_back(std::move(self));
    _transform.Invalidate();  // the cached world pose was the old parent's
    if (keepWorld) {
        // World scale 6 under a parent of scale 2 becomes local 3. A parent scale near zero cannot
        // be divided by, so the local scale then stays.
        Vec2 ps = parent ? parent->GetTransform().LossyScale() : Vec2{1, 1};
        Vec3 ls = _transform.LocalScale();
        if (std::fabs(ps.x) > 1e-6f && std::fabs(ps.y) > 1e-6f)
            _transform.SetLocalScale({worldScale.x / ps.x, worldScale.y / ps.y, ls.z});
        _transform.SetAngle(worldAngle);
        _transform.SetPosition(worldPos);
    } else {
        _transform.Touch();
    }
    NotifyActiveChanged(wasActive);
}

int Entity::SiblingIndex() const {
    auto& list = _parent ? _parent->_children : _scene._roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

// The index counts positions after removal, clamped to the list: moving A to 2 in A, B, C gives B,
// C, A.
void Entity::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene._roots;
    int cur = SiblingIndex();
    if (cur < 0) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// Follows names separated by slashes, taking the first child that matches at each level. An empty
// path returns this entity.
Entity* Entity::Find(const std::string& path) const {
    std::stringstream ss(path);
    std::string part;
    const Entity* cur = this;
    while (std::getline(ss, part, '/')) {
        const Entity* next = nullptr;
        for (auto& c : cur->_children)
            if (c->_name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Entity*>(cur);
}

bool Entity::IsChildOf(const Entity& other) const {
    for (const Entity* p = _parent; p; p = p->_parent)
        if (p == &other) return true;
    return false;
}

bool Entity::ActiveInHierarchy() const {
    for (const Entity* e = this; e; e = e->_parent)
        if (!e->_activeSelf) return false;
    return true;
}

void Entity::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    NotifyActiveChanged(was);
}

void Entity::NotifyActiveChanged(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    for (auto& c : _components) {
        if (c->_destroyed || !c->_enabled) continue;
        if (now)
            c->OnEnable();
        else
            c->OnDisable();
    }
    // A child switched off itself was inactive before and stays so, hence its branch is skipped;
    // the others shared this entity's old state.
    for (auto& ch : _children)
        if (ch->_activeSelf) ch->NotifyActiveChanged(wasActive);
}

void Entity::Destroy() {
    if (_destroyPending) return;
    _destroyPending = true;
    _scene.QueueDestroy(*this);
}

void Entity::DestroyChildren() {
    for (auto& c : _children) c->Destroy();
}

bool Entity::IsDestroying() const {
    for (const Entity* e = this; e; e = e->_parent)
        if (e->_destroyPending) return true;
    return false;
}

// The owner is set before OnAwake, so the callback can use it. `ref` stays good if OnAwake adds
// more components, since the vector moves only the pointers.
void Entity::Attach(std::unique_ptr<Component> c) {
    c->_owner = this;
    Component& ref = *c;
    _components.push_back(std::move(c));
    ref.OnAwake();
    if (ActiveInHierarchy() && ref._enabled) ref.OnEnable();
}

// The flag takes effect at once: IsActiveAndEnabled turns false and NotifyActiveChanged passes the
// component over, though it is still in the list. A second call does nothing, so it is queued
// once.
void Entity::RemoveComponent(Component& c) {
    if (c._destroyed) return;
    c._destroyed = true;
    _scene._componentDestroyQueue.push_back(&c);
}

}  // namespace engine
