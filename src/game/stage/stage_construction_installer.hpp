// The stage scene's stage: the catalogue read, the chosen stage's map built into the scene, its background
// colour set, the camera put at the player start. Binds StagesCatalogue, StageLayout, BuiltStage and
// IStageStart (a StagePlayerStart) for the crane and the stage furniture.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace Stage {

class StagesCatalogue;

class StageConstructionInstaller {
public:
    // The stage played when nothing chose one: a first run starts here.
    inline static const std::string kFirstTimeStartStage = "EasyLoading";

    // Names the stage to play once the catalogue is read.
    using ChooseStage = std::function<std::string(const StagesCatalogue&)>;

    // `stageName` empty: the one `choose` names, or the first-time stage; `folder` empty: the game's
    // assets/stages. False when the stage cannot be built (logged with the map's error); the scene then has no
    // stage and binds no IStageStart.
    static bool Install(engine::Scene& scene, engine::Container& c, std::string stageName,
                        std::filesystem::path folder = {}, const ChooseStage& choose = {});
};

}  // namespace Stage
