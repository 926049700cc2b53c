/*
 * Turns the records of a StageLayout into entities with colliders and controllers, and returns
 * pointers to what it made, grouped by kind. Platforms are built first, because doors look them up
 * by map object id and final-stage cargo is handed a way to list their entities. Platforms and
 * checkpoints are also added to the collections the builder holds. A cargo or cargo type that
 * can't be resolved is logged and left out, so one bad name doesn't stop the rest of the stage.
 */
#include "game/stage/stage_objects_builder.hpp"

#include <map>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/cargo/cargo_factory.hpp"
#include "game/cargo/cargo_generation_area.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/cargo/final_stage_cargo.hpp"
#include "game/config/tag_helper.hpp"
#include "game/platform/checkpoint_controller.hpp"
#include "game/platform/door_view.hpp"
#include "game/platform/money_collectable.hpp"
#include "game/platform/platform_view.hpp"
#include "game/platform/platforms_repository.hpp"

namespace Stage {

namespace {

// Used for each money trigger; the record's own size plays no part.
constexpr float kMoneyRadius = 0.45f;

// Applies position and rotation only; size is left to the caller, which passes it to colliders and
// views instead of scaling the entity. An unnamed door with object id 12 is called "Door #12".
engine::Entity& Place(engine::Entity& parent, const Placed& p, const std::string& kind) {
    engine::Entity& e = parent.CreateChild(p.Name.empty() ? kind + " #" + std::to_string(p.ObjectId) : p.Name);
    e.GetTransform().SetPosition({p.Position.x, p.Position.y, 0});
    e.GetTransform().SetAngle(p.Rotation);
    return e;
}

// A zero size (a point object) gets a usable one.
engine::Vec2 SizeOr(engine::Vec2 size, engine::Vec2 fallback) {
    // Each axis is judged alone: {0, 2} with fallback {3, 1} gives {3, 2}. Negative values are
    // replaced too.
    return {size.x > 0 ? size.x : fallback.x, size.y > 0 ? size.y : fallback.y};
}

// Keeps the record's order and any duplicates. The result is empty when no name is known, so the
// caller has to check for that.
std::vector<Cargo::CargoType> TypesOf(const CargoAreaRecord& r) {
    std::vector<Cargo::CargoType> types;
    for (const std::string& name : r.CargoTypes) {
        if (auto t = Cargo::CargoTypeFromName(name))
            types.push_back(*t);
        else
            engine::Log::Error("Cargo area #{}: unknown cargo type '{}'", r.ObjectId, name);
    }
    return types;
}

}  // namespace

BuiltObjects StageObjectsBuilder::Build(const StageLayout& layout, engine::Entity& root) {
    BuiltObjects built;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(_scene);
    const int groundLayer = world.Layers().Add(Config::TagHelper::Ground);
    const StageType stage = layout.Info.Type;

    // Needed only during this call, to turn the ids in door records into controllers. If two
    // platforms shared an id, the later one would win.
    std::map<int, Platform::PlatformController*> platformsById;
    for (const PlatformRecord& r : layout.Platforms) {
        engine::Entity& e = Place(root, r, "Platform");
        // Worked out once so that the collider and the view agree, also for a point object, which
        // becomes 3 by 1.
        const engine::Vec2 size = SizeOr(r.Size, {3, 1});
        e.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
        auto& platform = e.AddComponent<Platform::PlatformController>(
            _player, stage, Platform::PlatformController::Settings{r.FillMoneyThreshold, r.FillToFinishStage});
        e.AddComponent<Platform::PlatformView>(platform, size, r.Color);
        _platforms.Add(platform);
        platformsById[r.ObjectId] = &platform;
        built.Platforms.push_back(&platform);
    }

    for (const DoorRecord& r : layout.Doors) {
        engine::Entity& e = Place(root, r, "Door");
        if (groundLayer >= 0) e.SetLayer(groundLayer);
        e.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        auto& door = e.AddComponent<Platform::SlidingDoorView>(SizeOr(r.Size, {1, 3}), r.Color);
        auto& observer = e.AddComponent<Platform::DoorPlatformObserver>(door);
        // A door may listen to several platforms. An id with no platform behind it is passed over
        // without a log entry, and the door is still built.
        for (int id : r.Platforms)
            if (auto it = platformsById.find(id); it != platformsById.end()) observer.Subscribe(*it->second);
        built.Doors.push_back(&door);
    }

    // The crane meets the stage through its bounds box on "Crane", which has nothing to do with the default
    // layer: the triggers that wait for the crane get a layer of their own that it meets.
    const int craneTriggers = world.Layers().Add(Platform::CheckpointController::kCraneTriggerLayer);
    for (const CheckpointRecord& r : layout.Checkpoints) {
        engine::Entity& e = Place(root, r, "Checkpoint");
        if (craneTriggers >= 0) e.SetLayer(craneTriggers);
        e.AddComponent<engine::BoxCollider>(SizeOr(r.Size, {1, 3})).SetTrigger(true);
        auto& checkpoint = e.AddComponent<Platform::CheckpointController>(_player, stage, r.Id, r.IsTestTeleport);
        _checkpoints.Add(checkpoint);
        built.Checkpoints.push_back(&checkpoint);
    }

    for (const MoneyRecord& r : layout.Money) {
        engine::Entity& e = Place(root, r, "Money");
        if (craneTriggers >= 0) e.SetLayer(craneTriggers);
        e.AddComponent<engine::CircleCollider>(kMoneyRadius).SetTrigger(true);
        built.Money.push_back(&e.AddComponent<Platform::MoneyCollectController>(_player, r.Money));
    }

    // Captures a copy of the pointer list, not a reference to the local result, so it can still be
    // called after Build returns. The owners are looked up at each call, so the platforms must
    // still exist then.
    auto platformEntities = [platforms = built.Platforms] {
        std::vector<engine::Entity*> out;
        for (auto* p : platforms) out.push_back(&p->Owner());
        return out;
    };
    for (const CargoRecord& r : layout.Cargo) {
        const auto type = Cargo::CargoTypeFromName(r.CargoType);
        // The factory gets the position and rotation directly, so Place and the root aren't used
        // here. An unknown name and a null from the factory both end in the branch below.
        Cargo::CargoObject* cargo = type ? _factory.Create(*type, r.Position, r.Rotation) : nullptr;
        if (!cargo) {
            engine::Log::Error("{}: cargo #{} '{}' is not in the cargo catalogue; left out", layout.File.string(),
                               r.ObjectId, r.CargoType);
            continue;
        }
        // At exactly 1 the cargo keeps the size the factory gave it.
        if (r.Size != 1) cargo->Controller().SetSize(r.Size);
        // Cargo may come from the factory with this controller already in its hierarchy; the
        // search prevents attaching a second one.
        if (r.IsFinalStageCargo && !cargo->Owner().GetComponentInChildren<Cargo::FinalStageCargoController>())
            Cargo::FinalStageCargoController::Attach(*cargo, _factory.Observer());
        // Searches again instead of testing the record's flag, so cargo that came with the
        // controller gets the platforms even when the flag is false.
        if (auto* final = cargo->Owner().GetComponentInChildren<Cargo::FinalStageCargoController>())
            final->SetPlatforms(platformEntities);
        built.Cargo.push_back(cargo);
    }

    for (const CargoAreaRecord& r : layout.CargoAreas) {
        engine::Entity& e = Place(root, r, "CargoArea");
        e.AddComponent<engine::BoxCollider>(SizeOr(r.Size, {2, 2}));
        Cargo::CargoGenerationAreaController::Settings s;
        const std::vector<Cargo::CargoType> types = TypesOf(r);
        const Core::MinMaxFloat sizes{r.SizeMin, r.SizeMax};
        // Without a known type both lists stay empty, but the area is still created.
        if (!types.empty()) {
            // A Count of 5 gives a one-time entry for 5 plus the general entry below; a Count of 0
            // gives only the general one.
            if (r.Count > 0) s.OneTimeGenerateItems.push_back({types, r.Count, sizes});
            s.GenerateItems.push_back({types, 0, sizes});
        }
        s.GenerationFreq = {r.GenerationFreqMin, r.GenerationFreqMax};
        s.UniformDistribution = r.UniformDistribution;
        s.GenerateOnTrigger = r.GenerateOnTrigger;
        s.Delay = r.Delay;
        s.DontHurtTime = r.DontHurtTime;
        built.CargoAreas.push_back(&e.AddComponent<Cargo::CargoGenerationAreaController>(_factory, _rng, s));
    }
    return built;
}

}  // namespace Stage
