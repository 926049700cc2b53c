// The garage's build check bound as the pause dialog's exit check, with its errors dialog in the UI catalogue.
#pragma once

namespace engine {
class Container;
}

namespace Manufacture {

struct ManufactureErrorsInstaller {
    static void Install(engine::Container& c);
};

}  // namespace Manufacture
