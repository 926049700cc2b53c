#include "engine/ui/ui_fonts.hpp"

namespace engine {
UiFonts& UiFonts::Get() {
    static UiFonts f;
    return f;
}
}  // namespace engine
