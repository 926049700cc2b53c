// Reuses released objects instead of making new ones (frequent effects).
#pragma once
#include <functional>
#include <vector>

namespace engine {

// Hands out raw pointers it never deletes, so the objects belong to whoever supplied `_create`,
// which must not return null.
template <typename T>
class MemoryPool {
public:
    MemoryPool(std::function<T*()> create, std::function<void(T&)> onSpawn, std::function<void(T&)> onDespawn)
        : _create(std::move(create)), _onSpawn(std::move(onSpawn)), _onDespawn(std::move(onDespawn)) {}

    // Runs the despawn hook on each new object, so it waits in the same state as a returned one.
    void Prefill(int n) {
        for (int i = 0; i < n; ++i) {
            T* t = _create();
            if (_onDespawn) _onDespawn(*t);
            _free.push_back(t);
        }
    }
    T& Spawn() {
        T* t;
        if (_free.empty()) {
            t = _create();
        } else {
            // The last object returned is the first reused.
            t = _free.back();
            _free.pop_back();
        }
        if (_onSpawn) _onSpawn(*t);
        ++_active;
        return *t;
    }
    // Call once per Spawn: a repeat would queue the same pointer twice and hand it to two later
    // callers.
    void Despawn(T& t) {
        if (_onDespawn) _onDespawn(t);
        _free.push_back(&t);
        --_active;
    }
    int NumInactive() const { return int(_free.size()); }
    int NumActive() const { return _active; }

private:
    std::function<T*()> _create;
    std::function<void(T&)> _onSpawn, _onDespawn;
    std::vector<T*> _free;
    int _active = 0;
};

}  // namespace engine
