// The springs and ropes of the design the garage loaded, kept exactly as stored until the garage has spring
// and rope objects of its own: every save writes them back unchanged, so a player never loses them by editing
// parts. One per garage scene.
#pragma once
#include <vector>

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

private:
    std::vector<DadSpring> _springs;
    std::vector<DadRope> _ropes;
};

}  // namespace Storage
