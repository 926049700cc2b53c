/*
 * Makes bound objects on demand and takes them through building, initialising, ticking and
 * disposal. Initialize runs Build first, and the three tick methods do nothing before it has
 * finished or after Dispose. Instantiate records the order of creation, which Dispose and Release
 * walk backwards.
 */
#include "engine/di/container.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {

std::string DemangledName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here; on failure the pointer
    // is null and the raw name is returned.
    std::free(d);
    return out;
}

Container::Container(Container* parent, std::string name) : _parent(parent), _name(std::move(name)) {}

Container::~Container() {
    if (!_disposed) Dispose();
    Release();
}

void* Container::Instantiate(Binding& b) {
    if (b._raw) return b._raw;
    // Still set when a factory, directly or through others, asks for the object it is making: A
    // needs B, B needs A, and the second request for A stops here.
    if (b._creating) throw ResolveError("Circular dependency while making " + b._name + " in " + _name);
    if (_disposed) throw ResolveError("Container " + _name + " is disposed; cannot make " + b._name);
    b._creating = true;
    try {
        b._instance = b._make(*this);
    } catch (...) {
        // Cleared so that a later request can try again instead of reporting a false cycle.
        b._creating = false;
        throw;
    }
    b._creating = false;
    b._raw = b._instance.get();
    // Recorded after the factory returns, so dependencies made inside it come earlier in the list
    // and are disposed later.
    _created.push_back(&b);
    // Made after the composition initialised: it still gets its Initialize.
    if (_initializedAll && !_initializing) InitializeBinding(b);
    return b._raw;
}

void Container::Build() {
    if (_built) return;
    _built = true;
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i]->_nonLazy) Instantiate(*_bindings[i]);
}

void Container::InitializeBinding(Binding& b) {
    if (b._initialized) return;
    // Set before the call, so a nested request cannot initialise the object twice.
    b._initialized = true;
    if (b._asInit) b._asInit(b._raw)->Initialize();
}

void Container::Initialize() {
    if (_initializedAll) return;
    Build();
    _initializing = true;
    // A separate pass, so all these lifecycle objects exist before the first Initialize runs.
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i]->IsLifecycle()) Instantiate(*_bindings[i]);
    for (size_t i = 0; i < _bindings.size(); ++i) {
        Binding& b = *_bindings[i];
        if (b._raw) InitializeBinding(b);
    }
    _initializing = false;
    _initializedAll = true;
}

void Container::Tick() {
    if (!_initializedAll || _disposed) return;
    // A binding whose object has not been made is skipped; ticking never creates one.
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i]->_asTick && _bindings[i]->_raw) _bindings[i]->_asTick(_bindings[i]->_raw)->Tick();
}

void Container::LateTick() {
    if (!_initializedAll || _disposed) return;
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i]->_asLate && _bindings[i]->_raw) _bindings[i]->_asLate(_bindings[i]->_raw)->LateTick();
}

void Container::FixedTick() {
    if (!_initializedAll || _disposed) return;
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i]->_asFixed && _bindings[i]->_raw) _bindings[i]->_asFixed(_bindings[i]->_raw)->FixedTick();
}

void Container::Dispose(bool release) {
    if (_disposed) {
        if (release) Release();
        return;
    }
    // Set before the loop, so a nested Dispose does not start a second round and no new objects
    // can be made meanwhile.
    _disposed = true;
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        Binding& b = **it;
        // An object that has an Initialize but never got it is not disposed; one without that step
        // always qualifies.
        if (b._asDispose && b._raw && (b._initialized || !b._asInit)) {
            try {
                b._asDispose(b._raw)->Dispose();
            } catch (const std::exception& e) {
                // Logged rather than passed on, so the remaining objects still get their Dispose.
                Log::Error("Dispose of {} failed: {}", b._name, e.what());
            }
        }
    }
    if (release) Release();
}

void Container::Release() {
    // Reverse order of creation: later objects may hold references to earlier ones.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        (*it)->_instance.reset();
        (*it)->_raw = nullptr;
    }
    _created.clear();
}

}  // namespace engine
