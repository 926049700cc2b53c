// The hook bindings of a stage: the hook maker, handed to the scene's rope factory at once so every rope the
// stage builds ends in a hook that catches cargo. Install after Rope::RopesInstaller.
#pragma once

namespace engine {
class Container;
}

namespace Hook {

struct HooksInstaller {
    static void Install(engine::Container& c);
};

}  // namespace Hook
