// Puts the player's crane into a stage or the main menu, and builds a crane from a design for tests and tools.
#pragma once
#include <memory>

#include "game/app/scene_type.hpp"
#include "game/crane/crane_generator_model.hpp"
#include "game/storage/dad_save_data.hpp"

namespace engine {
class Application;
struct Clock;
class Container;
class Entity;
class Scene;
}  // namespace engine
namespace Stage {
class IStageStart;
}

namespace Crane {

class CranePartsStaticRepository;
class CraneView;
class CraneModel;

struct CraneBuildArgs {
    Storage::DadSaveData Design;
    const Grid::GridModel* Grid = nullptr;
    const Dad::DadItemsStaticRepository* Garage = nullptr;
    const CranePartsStaticRepository* Stage = nullptr;
    const Rope::RopesStaticRepository* Ropes = nullptr;
    const ::Stage::IStageStart* Start = nullptr;
    ActionCamera::ICameraFollowModel* Follow = nullptr;
    ActionCamera::ICameraModel* Camera = nullptr;
    engine::Application* App = nullptr;  // runs the strength checks after the frame's late tick
    const engine::Clock* Clock = nullptr;
    std::shared_ptr<CraneModel> Model;  // made here when empty
    SpringMaker Springs;
    Rope::RopesFactory* RopeFactory = nullptr;  // ropes with strength; plain ropes without
};

// Makes the crane's root object and its composition in `scene`; Generate() on its controller assembles it.
CraneView& BuildCrane(engine::Scene& scene, CraneBuildArgs args);

struct CraneInstaller {
    // The crane of a stage (Construction) or of the main menu. It is assembled when the scene starts, from the
    // stored design, at the stage's player start; a scene without a stage start gets the development
    // proving ground. Binds CraneModel (also as ICraneCommands) and CraneView; the crane, once built, is told through ICraneSource.
    static void Install(engine::Scene& scene, engine::Container& c, App::SceneType type);
};

}  // namespace Crane
