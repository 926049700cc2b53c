// The springs and ropes of the design the garage loaded, kept exactly as stored until the garage has spring
// and rope objects of its own: every save writes them back unchanged, so a player never loses them by editing
// other parts. One per garage scene.
#pragma once
#include <vector>

#include "engine/core/signal.hpp"
#include "game/storage/dad_rope.hpp"
#include "game/storage/dad_spring.hpp"

namespace Storage {

class StorageKeptLinksModel {
public:
    const std::vector<DadSpring>& Springs() const { return _springs; }
    const std::vector<DadRope>& Ropes() const { return _ropes; }

    void Set(std::vector<DadSpring> springs, std::vector<DadRope> ropes) {
        _springs = std::move(springs);
        _ropes = std::move(ropes);
    }
    void Clear() { Set({}, {}); }

    // A save left out a spring or rope whose part the player removed; whoever refunds it listens here.
    engine::Signal<const DadSpring&> OnSpringDropped;
    engine::Signal<const DadRope&> OnRopeDropped;

private:
    std::vector<DadSpring> _springs;
    std::vector<DadRope> _ropes;
};

}  // namespace Storage
