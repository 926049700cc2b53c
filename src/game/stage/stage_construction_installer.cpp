#include "game/stage/stage_construction_installer.hpp"

#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/stage/stage_builder.hpp"
#include "game/stage/stage_map_reader.hpp"
#include "game/stage/stages_catalogue.hpp"

namespace Stage {

namespace {

std::filesystem::path StagesFolder() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    return assets / "stages";
}

// Looks at the player start once the scene's camera is there.
class StageCameraStart : public engine::IInitializable {
public:
    explicit StageCameraStart(engine::Container& c) : _c(c) {}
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

}  // namespace

bool StageConstructionInstaller::Install(engine::Scene& scene, engine::Container& c, std::string stageName,
                                         std::filesystem::path folder, const ChooseStage& choose) {
    if (folder.empty()) folder = StagesFolder();
    std::vector<std::string> errors;
    auto catalogue = std::make_shared<StagesCatalogue>(StagesCatalogue::Load(folder, {}, errors));
    for (const std::string& e : errors) engine::Log::Error("Stage left out: {}", e);
    c.BindInstance<StagesCatalogue>(catalogue);
    if (stageName.empty() && choose) stageName = choose(*catalogue);
    if (stageName.empty()) stageName = kFirstTimeStartStage;

    const StageEntry* entry = catalogue->FindByName(stageName);
    if (!entry) {
        engine::Log::Error("{}", StageProblem(folder, stageName));
        return false;
    }
    StageMapResult read = LoadStageMap(entry->File);
    if (!read.Layout) {  // changed on disk since the catalogue read it
        engine::Log::Error("Stage '{}' cannot be played: {}", stageName, read.Error);
        return false;
    }
    auto layout = std::make_shared<StageLayout>(std::move(*read.Layout));
    if (layout->Background) scene.BackgroundColor = *layout->Background;
    auto built = std::make_shared<BuiltStage>(StageBuilder(scene).Build(*layout));
    engine::Log::Info("Stage '{}' from {}: {} grounds, start at {}", stageName, layout->File.string(),
                      layout->Grounds.size(), layout->PlayerStart.ToString());
    c.BindInstance<StageLayout>(layout);
    c.BindInstance<BuiltStage>(built);
    c.BindInstance<StagePlayerStart, IStageStart>(std::make_shared<StagePlayerStart>(layout->PlayerStart));
    c.BindSingle<StageCameraStart>([](engine::Container& c) {
         return std::make_shared<StageCameraStart>(c);
     }).NonLazy();
    return true;
}

}  // namespace Stage
