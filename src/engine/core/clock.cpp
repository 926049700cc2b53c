/*
 * Holds the single process-wide Clock, made on the first call.
 */
#include "engine/core/clock.hpp"

namespace engine {
Clock& Time() {
    static Clock c;
    return c;
}
}  // namespace engine
