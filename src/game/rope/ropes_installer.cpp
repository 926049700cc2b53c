/*
 * Registers the objects that a scene's ropes share, each as a single instance in the container.
 * The catalogue's maker reads the assets and logs every error, and the factory's maker resolves
 * the catalogue, the live ropes, the observer and the break effects, so asking for the factory
 * brings up the others it needs.
 */
#include "game/rope/ropes_installer.hpp"

#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "game/grid/grid_model.hpp"
#include "game/rope/rope_break_effects.hpp"
#include "game/rope/rope_observer.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_factory.hpp"

namespace Rope {

namespace {
// The running application's option wins; the search is used when there is no application or its
// option is empty.
std::filesystem::path AssetsDir() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    return assets;
}
}  // namespace

void RopesInstaller::BindCatalogue(engine::Container& c) {
    // A catalogue that is already bound is kept, so this may be called alone and then again
    // through Install.
    if (c.HasBinding<RopesStaticRepository>()) return;
    c.BindSingle<RopesStaticRepository>([](engine::Container&) {
        auto result = RopesCatalogueLoader::LoadFromAssets(AssetsDir());
        for (const std::string& error : result.Errors) engine::Log::Error("Rope catalogue: {}", error);
        // Without a catalogue the scene still opens; its ropes are then left out with a warning each.
        if (!result.Catalogue)
            return std::make_shared<RopesStaticRepository>(std::vector<std::unique_ptr<RopeTemplate>>{});
        // The type is spelled out because both returns of the lambda must deduce the same one; the
        // move hands over the loader's ownership.
        return std::shared_ptr<RopesStaticRepository>(std::move(result.Catalogue));
    });
}

void RopesInstaller::Install(engine::Scene& scene, engine::Container& c) {
    BindCatalogue(c);
    if (!c.HasBinding<RopeRepository>()) c.BindSingle<RopeRepository>();
    if (!c.HasBinding<RopeObserver>()) c.BindSingle<RopeObserver>();
    // The makers below copy this pointer and may run after Install has returned, so the scene must
    // still exist when they do.
    engine::Scene* s = &scene;
    // The check and the binding both use the interface, so another implementation bound earlier is
    // kept. The knock is loaded inside the maker, not during Install.
    if (!c.HasBinding<IRopeBreakEffects>())
        c.BindSingle<RopeBreakEffects, IRopeBreakEffects>([s](engine::Container&) {
            return std::make_shared<RopeBreakEffects>(*s, &engine::AudioSystem::Get(),
                                                      RopeBreakEffects::LoadKnock(AssetsDir()));
        });
    if (!c.HasBinding<RopesFactory>())
        c.BindSingle<RopesFactory>([s](engine::Container& c) {
            // The values follow the field order of Services. The grid may be null, the empty
            // BreakCount leaves the number of breaks random, and no clock is given. Hooks is not
            // listed and stays null until SetHooks is called.
            return std::make_shared<RopesFactory>(RopesFactory::Services{*s,
                                                                         c.Resolve<RopesStaticRepository>(),
                                                                         c.Resolve<RopeRepository>(),
                                                                         c.TryResolve<Grid::GridModel>(),
                                                                         &c.Resolve<RopeObserver>(),
                                                                         &c.Resolve<IRopeBreakEffects>(),
                                                                         {},
                                                                         nullptr});
        });
}

}  // namespace Rope
