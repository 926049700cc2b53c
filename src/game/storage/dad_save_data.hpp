// The player's crane design: placed parts, the springs between them and the ropes over them.
#pragma once
#include <vector>

#include "game/dad/dad_item.hpp"
#include "game/storage/dad_rope.hpp"
#include "game/storage/dad_spring.hpp"

namespace Storage {

struct DadSaveData {
    std::vector<Dad::DadItem> Items;
    std::vector<DadSpring> Springs;
    std::vector<DadRope> Ropes;
};

}  // namespace Storage
