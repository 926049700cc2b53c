// A crane on the development proving ground in a headless scene: the real catalogues, a design of the test's
// choosing, and the crane's switchboard to drive it. Frames are 1/60 s; physics steps at 0.02 s.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/paths.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/crane/crane_generator_model.hpp"
#include "game/crane/crane_installer.hpp"
#include "game/crane/crane_model.hpp"
#include "game/crane/crane_part.hpp"
#include "game/crane/crane_parts_catalogue.hpp"
#include "game/crane/dev_proving_ground.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/grid/grid_model.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_static_repository.hpp"
#include "game/storage/dad_save_data.hpp"
#include "game/storage/storage_save_load_model.hpp"
#include "scene_runner.hpp"

namespace support {

// The game's catalogues, read once per test binary.
struct CraneCatalogues {
    std::unique_ptr<Dad::DadItemsStaticRepository> Garage;
    std::unique_ptr<Crane::CranePartsStaticRepository> Stage;
    std::unique_ptr<Rope::RopesStaticRepository> Ropes;
    static const CraneCatalogues& Get() {
        // Built on the first call and kept until the program ends, so the raw pointers a rig takes
        // from it stay valid for every crane. The inner `c` is a separate object that becomes the
        // static one when returned.
        static const CraneCatalogues c = [] {
            CraneCatalogues c;
            const auto assets = engine::FindAssetsDir("");
            c.Garage = Dad::DadItemsCatalogueLoader::LoadFromAssets(assets).Catalogue;
            c.Stage = Crane::CranePartsCatalogueLoader::LoadFromAssets(assets).Catalogue;
            c.Ropes = Rope::RopesCatalogueLoader::LoadFromAssets(assets).Catalogue;
            return c;
        }();
        return c;
    }
};

// A stored design completed from the garage catalogue, as a stage loads it.
inline Storage::DadSaveData Supplemented(Storage::DadSaveData design) {
    // Works on its own copy, so the caller's design is untouched. An item whose part type is not
    // in the catalogue stays as it was stored.
    const auto& garage = *CraneCatalogues::Get().Garage;
    for (Dad::DadItem& item : design.Items)
        if (const Dad::DadItemTemplate* t = garage.Get(item.CranePartType)) Dad::DadItem::Supplement(item, *t);
    return design;
}

class CraneRig {
public:
    // The design is completed before the scene exists and captured by value; `mutable` lets the
    // callback move it on into the build arguments. The callback runs inside the SceneRunner
    // constructor, so View is set by the time the rig is ready. With `generate` false the crane is
    // wired up but the test must call Generate() itself.
    explicit CraneRig(Storage::DadSaveData design, engine::Vec2 start = {0, 0}, bool generate = true)
        : _runner([this, design = Supplemented(std::move(design)), start, generate](engine::Scene& scene,
                                                                                    engine::Container&) mutable {
              Ground.Start = start;
              Ground.Build(scene);
              const auto& cat = CraneCatalogues::Get();
              Crane::CraneBuildArgs args;
              args.Design = std::move(design);
              // From here on the build arguments take addresses of the rig's members and of the
              // shared catalogues, not copies; these must outlive the crane.
              args.Grid = &Grid;
              args.Garage = cat.Garage.get();
              args.Stage = cat.Stage.get();
              args.Ropes = cat.Ropes.get();
              args.Start = &Ground;
              args.App = engine::Application::Current();
              View = &Crane::BuildCrane(scene, std::move(args));
              if (generate) View->Controller().Generate();
          }) {}

    static Storage::DadSaveData DefaultDesign() { return Storage::StorageSaveLoadModel::DefaultDesign(); }

    SceneRunner& Runner() { return _runner; }
    Crane::CraneController& Controller() { return View->Controller(); }
    Crane::CraneGeneratorModel& Generator() { return View->Generator(); }
    Crane::CraneModel& Model() { return View->Model(); }
    engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(_runner.Scene()); }
    // Rounds to whole frames: 0.5 s gives 30, and 0.02 s gives int(1.2 + 0.5) = 1.
    void Seconds(float s) { _runner.Seconds(s); }

    // Fastest body of the crane (parts, wheels, rope bones, hook), m/s.
    float MaxSpeed() {
        float v = 0;
        for (engine::RigidBody* rb : View->Owner().GetComponentsInChildren<engine::RigidBody>()) {
            // Only bodies moved by the simulation count; with none the result is 0. A velocity of
            // (3, 4) gives a speed of 5.
            if (rb->Type() != engine::BodyType::Dynamic) continue;
            const engine::Vec2 u = rb->Velocity();
            v = std::max(v, std::sqrt(u.x * u.x + u.y * u.y));
        }
        return v;
    }
    // False once any body of the crane has a non-finite or far-off pose.
    bool AllFinite(float limit = 1e4f) {
        for (engine::RigidBody* rb : View->Owner().GetComponentsInChildren<engine::RigidBody>()) {
            const engine::Vec2 p = rb->Position(), u = rb->Velocity();
            // The same limit serves for positions and velocities, on either side of zero. The
            // finite test is needed besides it, because a NaN compares false with any limit and
            // would pass.
            for (float f : {p.x, p.y, u.x, u.y})
                if (!std::isfinite(f) || std::fabs(f) > limit) return false;
        }
        return true;
    }
    // Goes by the generator's own order of parts and gives null when the crane has none of the
    // category, so callers must check.
    Crane::CranePartController* FirstOf(Dad::CranePartCategory category) {
        for (Crane::CranePartController* p : Generator().Parts())
            if (p->Item().CranePartCategory == category) return p;
        return nullptr;
    }

    // Grid, Ground and View must stay declared before _runner. Members are built in this order,
    // and the runner's constructor already uses all three; they are destroyed in reverse, so the
    // scene goes while the grid and ground its crane points to still exist.
    Grid::GridModel Grid;
    Crane::DevProvingGround Ground;
    Crane::CraneView* View = nullptr;

private:
    SceneRunner _runner;
};

}  // namespace support
