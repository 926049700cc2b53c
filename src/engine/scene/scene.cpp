/*
 * Runs a tree of entities through its frame phases and takes it down again. The component phases
 * go through ForEachActiveComponent, which first lists the active components and then calls them,
 * so handlers may add or queue objects during a walk. Destruction has two steps: objects and
 * components wait in queues, and FlushDestroyQueue later calls OnDestroy and frees them. A walk
 * holds raw pointers, so that flush must not run inside one.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/render_queue.hpp"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Clear runs before the members are destroyed, so OnDestroy handlers can still reach the scheduler
// and the tweens.
Scene::~Scene() { Clear(); }

Entity& Scene::CreateEntity(std::string name) {
    _roots.push_back(std::make_unique<Entity>(*this, std::move(name)));
    return *_roots.back();
}

Entity* Scene::FindRoot(const std::string& name) const {
    for (auto& r : _roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

template <typename F>
void Scene::ForEachActiveComponent(F&& f) {
    // Each nesting depth keeps its own lists from frame to frame, so a walk allocates nothing once they have
    // grown; a component's handler may start another walk.
    if (_walkDepth == _walkBuffers.size()) _walkBuffers.push_back(std::make_unique<WalkBuffers>());
    // The buffers sit on the heap, so this reference survives when a nested walk grows
    // `_walkBuffers`. The outer walk uses entry 0 and a walk started by one of its handlers uses
    // entry 1.
    WalkBuffers& buffers = *_walkBuffers[_walkDepth];
    struct Depth {
        size_t& d;
        ~Depth() { --d; }
    } depth{++_walkDepth};
    std::vector<Component*>& list = buffers.List;
    std::vector<Entity*>& stack = buffers.Stack;
    list.clear();
    stack.clear();
    // Pushing in reverse makes the stack pop in tree order: roots A and B go in as B, A, so A and
    // then all its descendants are visited before B.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        if (!e->ActiveSelf() || e->_destroyPending) continue;
        for (auto& c : e->_components)
            if (c->_enabled && !c->_destroyed) list.push_back(c.get());
        for (auto it = e->_children.rbegin(); it != e->_children.rend(); ++it) stack.push_back(it->get());
    }
    // The conditions are tested again because an earlier handler in this loop may have disabled,
    // destroyed or deactivated a later component. Components attached meanwhile are not in the
    // list and wait for the next walk.
    for (Component* c : list)
        if (!c->_destroyed && c->_enabled && !c->Owner().IsDestroying() && c->Owner().ActiveInHierarchy()) f(*c);
}

void Scene::StartPending() {
    ForEachActiveComponent([](Component& c) {
        if (!c._started) {
            // Set before the call, so a nested StartPending does not start the same component
            // twice.
            c._started = true;
            c.OnStart();
        }
    });
}

void Scene::Tick(float dt) {
    StartPending();
    ForEachActiveComponent([dt](Component& c) {
        if (c._started) c.Tick(dt);
    });
    // Runs after the components, so a sequence that one of them started in this Tick already
    // receives this frame's time.
    _scheduler.Tick(dt, Time().UnscaledDeltaTime);
    _tweens.Tick(dt, Time().UnscaledDeltaTime);
}

void Scene::FixedTick(float dt) {
    ForEachActiveComponent([dt](Component& c) {
        if (c._started) c.FixedTick(dt);
    });
}

void Scene::LateTick(float dt) {
    ForEachActiveComponent([dt](Component& c) {
        if (c._started) c.LateTick(dt);
    });
}

void Scene::PrepareRender(RenderContext& ctx) {
    if (!ctx.Camera) ctx.Camera = Camera2D::Main(*this);
    if (ctx.Camera) ctx.Camera->SetOutputSize(ctx.Width, ctx.Height);
}

void Scene::Render(RenderContext& ctx) {
    PrepareRender(ctx);
    // World renderers queue while the tree is walked and draw sorted by layer, order and depth.
    {
        RenderQueue::Scope scope(_renderQueue);
        ForEachActiveComponent([&ctx](Component& c) { c.OnRender(ctx); });
    }
    _renderQueue.Flush(ctx);
}

void Scene::Gui() {
    ForEachActiveComponent([](Component& c) { c.OnGui(); });
}

void Scene::EndOfFrame() { _scheduler.EndOfFrame(); }

void Scene::QueueDestroy(Entity& e) { _destroyQueue.push_back(&e); }

// Tears down a subtree without freeing it; the caller deletes the memory afterwards. Listeners are
// told first, while the components are still intact, and sequences and tweens are stopped before
// any OnDestroy.
void Scene::DestroyNow(Entity& e) {
    OnEntityDestroying(e);
    _scheduler.CancelHost(&e);
    _tweens.KillTarget(&e);
    // Children go first so that a parent's handlers still see an intact parent.
    for (auto& ch : e._children) {
        ch->_destroyPending = true;
        DestroyNow(*ch);
    }
    for (auto& c : e._components) {
        // A destroyed component that is still queued has not had its OnDestroy yet and gets it
        // here. One that has left the queue was already told, so it is skipped.
        if (c->_destroyed && std::find(_componentDestroyQueue.begin(), _componentDestroyQueue.end(), c.get()) ==
                                 _componentDestroyQueue.end())
            continue;
        c->_destroyed = true;
        c->OnDestroy();
    }
    // These entries would dangle once the entity is freed.
    std::erase_if(_componentDestroyQueue, [&e](Component* c) { return &c->Owner() == &e; });
}

void Scene::FlushDestroyQueue() {
    // OnDestroy handlers may queue more work, so the flush repeats, but at most 64 rounds;
    // anything left stays queued for the next call.
    for (int guard = 0; guard < 64 && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()); ++guard) {
        // The queue is moved out so that handlers can add to it without disturbing the loop.
        auto comps = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (Component* c : comps) {
            c->OnDestroy();
            auto& list = c->Owner()._components;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        // Only the topmost queued objects are deleted; their queued descendants go with them.
        std::vector<Entity*> tops;
        for (Entity* e : queue) {
            bool underQueued = false;
            for (Entity* p = e->_parent; p; p = p->_parent)
                if (p->_destroyPending) underQueued = true;
            // With A above B and both queued, B finds A pending and is dropped, leaving only A.
            // The find also removes an object queued twice.
            if (!underQueued && std::find(tops.begin(), tops.end(), e) == tops.end()) tops.push_back(e);
        }
        for (Entity* e : tops) DestroyNow(*e);
        // Handlers may have queued objects inside the subtrees about to go; they go with them.
        std::erase_if(_destroyQueue, [&tops](Entity* q) {
            for (Entity* t : tops)
                if (q == t || q->IsChildOf(*t)) return true;
            return false;
        });
        // Deletion waits until DestroyNow has run for all of `tops`, so handlers of one can still
        // reach another.
        for (Entity* e : tops) e->DetachFromParent().reset();
    }
}

void Scene::Clear() {
    if (_clearing) return;
    _clearing = true;
    for (auto& r : _roots) r->Destroy();
    FlushDestroyQueue();
    _roots.clear();
    // Comes after the objects, so sequences started by their OnDestroy handlers are dropped too.
    _scheduler.Clear();
    _tweens.KillAll();
    _clearing = false;
}

}  // namespace engine
