/*
 * Builds the chosen stage into a scene and binds the results for whatever is made after it. The
 * cargo catalogue is loaded first because reading a map checks cargo names against it; the stage
 * catalogue then gives the map's file, which is read again and turned into grounds, and after them
 * the platforms, checkpoints and cargo. Catalogue, random source, observer and factory live in one
 * shared StageCargo, kept alive through the factory's binding. If the stage can't be found or
 * read, Install returns before it changes the scene.
 */
#include "game/stage/stage_construction_installer.hpp"

#include <functional>
#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/cargo/cargo_catalogue_loader.hpp"
#include "game/cargo/cargo_factory.hpp"
#include "game/platform/checkpoint_controller.hpp"
#include "game/platform/platforms_repository.hpp"
#include "game/ground/crane_link.hpp"
#include "game/ground/grounds_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/stage/stage_builder.hpp"
#include "game/stage/stage_map_reader.hpp"
#include "game/stage/stage_objects_builder.hpp"
#include "game/stage/stages_catalogue.hpp"

namespace Stage {

namespace {

// The running application's setting wins; without an application, or with the setting left empty,
// the folder is searched for.
std::filesystem::path AssetsFolder() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    return assets;
}

// The stage's cargo: the catalogue, and the factory with the random source and observer it needs, kept as long
// as the scene's container.
struct StageCargo {
    // Members are destroyed in reverse order, so Factory, declared last, goes before the
    // catalogue, random source and observer it was made with. Keep it last.
    std::unique_ptr<Cargo::CargosStaticRepository> Catalogue;
    engine::Rng Rng;
    Cargo::CargoObserver Observer;
    std::unique_ptr<Cargo::CargoFactory> Factory;

    // False for a name that is no cargo type, for a type with no template in the catalogue, and
    // for any name when there is no catalogue.
    bool Has(std::string_view name) const {
        const auto type = Cargo::CargoTypeFromName(name);
        bool found = false;
        if (type && Catalogue) Catalogue->Go([&](const Cargo::CargoTemplate& t) { found = found || t.Type == *type; });
        return found;
    }
};

// Looks at the player start once the scene's camera is there.
class StageCameraStart : public engine::IInitializable {
public:
    explicit StageCameraStart(engine::Container& c) : _c(c) {}
    // Looks the two up only now, not in the constructor, and leaves the camera alone if either is
    // unbound. The z is read back from the camera, so only x and y change.
    void Initialize() override {
        auto* camera = _c.TryResolve<ActionCamera::ICameraModel>();
        auto* start = _c.TryResolve<IStageStart>();
        if (!camera || !start) return;
        const engine::Vec2 at = start->PlayerStart();
        camera->SetPosition({at.x, at.y, camera->RealPosition().z}, true);
    }

private:
    engine::Container& _c;
};

// The repositories are bound before the player is looked up, so they can be resolved, though
// empty, even when a missing player ends this early; CargoFactory and BuiltObjects are then not
// bound.
void BuildObjects(engine::Scene& scene, engine::Container& c, const StageLayout& layout, const BuiltStage& built,
                  const std::shared_ptr<StageCargo>& cargo) {
    auto platforms = std::make_shared<Platform::PlatformsRepository>();
    auto checkpoints = std::make_shared<Platform::CheckpointsRepository>();
    c.BindInstance<Platform::PlatformsRepository>(platforms);
    c.BindInstance<Platform::CheckpointsRepository>(checkpoints);
    auto* player = c.TryResolve<Player::PlayerModel>();
    if (!player) {
        engine::Log::Error("Stage '{}': no player record, so no cargo or platforms", layout.Info.Name);
        return;
    }
    // The same stage lays out its cargo the same way every time.
    cargo->Rng.Seed(std::hash<std::string>{}(layout.Info.Name));
    cargo->Factory = std::make_unique<Cargo::CargoFactory>(scene, cargo->Catalogue.get(), cargo->Rng, engine::Time(),
                                                           cargo->Observer, Cargo::CargoFactory::Options{});
    // Shares ownership of the whole StageCargo while pointing at the factory inside it. Owning the
    // factory alone would let the catalogue, random source and observer die when Install returns.
    c.BindInstance<Cargo::CargoFactory>(std::shared_ptr<Cargo::CargoFactory>(cargo, cargo->Factory.get()));
    auto objects = std::make_shared<BuiltObjects>(
        StageObjectsBuilder(scene, *cargo->Factory, cargo->Rng, *player, *platforms, *checkpoints)
            .Build(layout, *built.Root));
    c.BindInstance<BuiltObjects>(objects);
}

}  // namespace

bool StageConstructionInstaller::Install(engine::Scene& scene, engine::Container& c, std::string stageName,
                                         std::filesystem::path folder, const ChooseStage& choose) {
    if (folder.empty()) folder = AssetsFolder() / "stages";
    auto cargo = std::make_shared<StageCargo>();
    {
        auto loaded = Cargo::CargoCatalogueLoader::LoadFromAssets(AssetsFolder());
        for (const std::string& e : loaded.Errors) engine::Log::Error("Cargo catalogue: {}", e);
        cargo->Catalogue = std::move(loaded.Catalogue);
    }
    StageMapOptions options;
    // Without a catalogue any cargo name passes here; the builder then leaves out what it cannot make.
    if (cargo->Catalogue) options.IsCargoType = [cargo = cargo.get()](std::string_view n) { return cargo->Has(n); };
    std::vector<std::string> errors;
    auto catalogue = std::make_shared<StagesCatalogue>(StagesCatalogue::Load(folder, options, errors));
    for (const std::string& e : errors) engine::Log::Error("Stage left out: {}", e);
    // Bound before the stage is looked up, so the catalogue stays bound even when this returns
    // false.
    c.BindInstance<StagesCatalogue>(catalogue);
    // A name passed in wins and `choose` is not asked; if `choose` answers with an empty name, the
    // first-time stage follows.
    if (stageName.empty() && choose) stageName = choose(*catalogue);
    if (stageName.empty()) stageName = kFirstTimeStartStage;

    const StageEntry* entry = catalogue->FindByName(stageName);
    if (!entry) {
        engine::Log::Error("{}", StageProblem(folder, stageName));
        return false;
    }
    StageMapResult read = LoadStageMap(entry->File, options);
    if (!read.Layout) {  // changed on disk since the catalogue read it
        engine::Log::Error("Stage '{}' cannot be played: {}", stageName, read.Error);
        return false;
    }
    auto layout = std::make_shared<StageLayout>(std::move(*read.Layout));
    if (layout->Background) scene.BackgroundColor = *layout->Background;
    // The grounds receive a bare pointer to this link, so it has to stay alive as long as they use
    // it.
    auto craneLink = std::make_shared<Ground::CraneLink>();
    auto built = std::make_shared<BuiltStage>(StageBuilder(scene, craneLink.get()).Build(*layout));
    engine::Log::Info("Stage '{}' from {}: {} grounds, start at {}", stageName, layout->File.string(),
                      layout->Grounds.size(), layout->PlayerStart.ToString());
    BuildObjects(scene, c, *layout, *built, cargo);
    // The grounds meet the crane only once it is built, after the stage.
    Ground::GroundsInstaller::Install(c, craneLink);
    c.BindInstance<Ground::BuiltGrounds>(std::make_shared<Ground::BuiltGrounds>(
        Ground::GroundsInstaller::Build(scene, c, *layout, *built, *craneLink)));
    c.BindInstance<StageLayout>(layout);
    c.BindInstance<BuiltStage>(built);
    // One object bound under both types: IStageStart to read the start, the concrete type to call
    // MoveTo.
    c.BindInstance<StagePlayerStart, IStageStart>(std::make_shared<StagePlayerStart>(layout->PlayerStart));
    c.BindSingle<StageCameraStart>([](engine::Container& c) {
         return std::make_shared<StageCameraStart>(c);
     }).NonLazy();
    return true;
}

}  // namespace Stage
