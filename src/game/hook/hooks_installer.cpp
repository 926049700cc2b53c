/*
 * Binds a single HooksFactory and registers it with the rope factory as it is created; NonLazy has
 * that happen without waiting for someone to resolve it.
 */
#include "game/hook/hooks_installer.hpp"

#include <memory>

#include "engine/di/container.hpp"
#include "game/hook/hooks_factory.hpp"
#include "game/rope/ropes_factory.hpp"

namespace Hook {

void HooksInstaller::Install(engine::Container& c) {
    if (c.HasBinding<HooksFactory>()) return;
    c.BindSingle<HooksFactory>([](engine::Container& c) {
         auto& ropes = c.Resolve<Rope::RopesFactory>();
         auto hooks = std::make_shared<HooksFactory>(ropes);
         ropes.SetHooks(hooks.get());
         return hooks;
     }).NonLazy();
}

}  // namespace Hook
