// One loaded scene: its object tree, per-frame callbacks in order, the destroy queue and its timed sequences.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scheduler.hpp"
#include "engine/tween/tweens.hpp"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Entity& CreateEntity(std::string name);
    const std::vector<std::unique_ptr<Entity>>& Roots() const { return _roots; }
    Entity* FindRoot(const std::string& name) const;

    // Every component of kind T in the scene, in tree order.
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : _roots) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    template <typename T>
    T* FindFirst(bool includeInactive = false) const {
        auto all = FindAll<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Frame phases, called by the application in this order.
    void StartPending();
    void Tick(float dt);
    void FixedTick(float dt);
    void LateTick(float dt);
    void Render(RenderContext& ctx);
    // What Render does besides drawing: the main camera learns the output size (screen-to-world depends on
    // it). A frame that is not drawn calls this instead.
    void PrepareRender(RenderContext& ctx);
    void Gui();
    void EndOfFrame();
    void FlushDestroyQueue();
    // Destroys every object now (scene unload).
    void Clear();

    Scheduler& Sequences() { return _scheduler; }
    // Tweens of this scene; a tween whose target is a destroyed object is killed with it.
    Tweens& GetTweens() { return _tweens; }
    Color BackgroundColor{0.12f, 0.14f, 0.18f, 1};

    // Raised after an object changed its layer (physics re-filters its colliders).
    Signal<Entity&> OnLayerChanged;
    // Raised when an object is about to be destroyed, before its components' OnDestroy.
    Signal<Entity&> OnEntityDestroying;

private:
    friend class Entity;
    void QueueDestroy(Entity& e);
    void DestroyNow(Entity& e);
    template <typename F>
    void ForEachActiveComponent(F&& f);

    std::string _name;
    std::vector<std::unique_ptr<Entity>> _roots;
    std::vector<Entity*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    Scheduler _scheduler;
    Tweens _tweens;
    bool _clearing = false;
    RenderQueue _renderQueue;
    struct WalkBuffers {
        std::vector<Component*> List;
        std::vector<Entity*> Stack;
    };
    std::vector<std::unique_ptr<WalkBuffers>> _walkBuffers;  // one per nesting depth of component walks
    size_t _walkDepth = 0;
};

}  // namespace engine
