// Why an object ends.
#pragma once
#include <string>

namespace Core {

enum class DeathReason {
    Undefined = 0,
    Silent = 1,   // removed by the game itself (a part taken back, a rope replaced): no effects
    Natural = 2,  // destroyed by damage
};

inline std::string ToString(DeathReason r) {
    switch (r) {
        case DeathReason::Undefined:
            return "Undefined";
        case DeathReason::Silent:
            return "Silent";
        case DeathReason::Natural:
            return "Natural";
    }
    return std::to_string(static_cast<int>(r));
}

}  // namespace Core
