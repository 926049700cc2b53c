// Why an object ends.
#pragma once

namespace Core {

enum class DeathReason {
    Undefined = 0,
    Silent = 1,   // removed by the game itself (a part taken back, a rope replaced): no effects
    Natural = 2,  // destroyed by damage
};

inline const char* ToString(DeathReason r) {
    switch (r) {
        case DeathReason::Undefined: return "Undefined";
        case DeathReason::Silent: return "Silent";
        case DeathReason::Natural: return "Natural";
    }
    return "?";
}

}  // namespace Core
