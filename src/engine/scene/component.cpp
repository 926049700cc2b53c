/*
 * Combines a component's own flag with its owner's active state. SetEnabled runs callbacks only
 * under an active owner; Entity runs them when that state changes.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/entity.hpp"

namespace engine {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

void Component::SetEnabled(bool e) {
    if (_enabled == e) return;
    _enabled = e;
    if (_owner && _owner->ActiveInHierarchy()) {
        if (e)
            OnEnable();
        else
            OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _owner && _owner->ActiveInHierarchy(); }

}  // namespace engine
