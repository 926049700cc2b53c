// One fixed step (0.02 s) of the garage's physics with the default design's rope: the garage as the game builds
// it (headless), stepped through our physics layer, and side by side a bare Box2D world holding copies of the
// same bodies, fixtures and joints. Settled: the rope has come to rest and sleeps, as in an idle garage.
// Awake: sleeping off, the cost while the rope swings or is being looked at.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/app/game.hpp"
#include "game/rope/rope_view.hpp"

namespace {

constexpr float kStep = 0.02f;
// 720 frames, counted as twelve seconds at 60 frames each, which leaves about three seconds of
// margin after the rope falls asleep.
constexpr int kSettleFrames = 12 * 60;  // the default rope sleeps after about nine seconds

// An empty folder of its own for each garage, so no saved design from an earlier run replaces the
// default one. The random number keeps runs apart, and a leftover folder of the same name is
// cleared first.
std::filesystem::path FreshDataDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("winchworks-bench-rope-" + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The garage of a new player, settled.
struct Garage {
    std::filesystem::path Dir = FreshDataDir();
    std::unique_ptr<App::Game> Game;
    // Borrowed from the active scene inside Game, so it must not be used once Game is gone.
    engine::PhysicsWorld* World = nullptr;
    size_t Bones = 0;

    // Builds the game and runs it until the rope has settled. On false, error holds the reason and
    // World may still be null, so callers stop there.
    bool Start(std::string& error) {
        engine::Log::SetQuiet(true);
        engine::AppOptions o;
        o.Headless = true;
        o.Width = 640;
        o.Height = 360;
        o.Scene = "Manufacture";
        o.DataDir = Dir;
        o.Mute = true;
        Game = std::make_unique<App::Game>(o);
        if (!Game->Start(error)) return false;
        for (int i = 0; i < kSettleFrames; ++i) Game->Frame();
        engine::Scene* scene = Game->Scenes().Active();
        // A missing scene and a scene without physics both end as a null World and share one
        // error. Past that check the scene is known to exist.
        World = scene ? engine::PhysicsWorld::Find(*scene) : nullptr;
        if (!World) {
            error = "the garage has no physics world";
            return false;
        }
        for (auto* rope : scene->FindAll<Rope::RopeView>()) Bones += rope->Bones().size();
        // Without a rope the benchmark would still run, but it would time a different and cheaper
        // world.
        if (Bones == 0) {
            error = "the garage has no rope";
            return false;
        }
        return true;
    }
    // The game goes first, while its data folder still exists. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~Garage() {
        Game.reset();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
    }
};

// A bare Box2D world with copies of every body, fixture and joint (distance and revolute) of `from`.
std::unique_ptr<b2World> Copy(b2World& from, bool allowSleeping) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetAllowSleeping(allowSleeping);
    // Maps each source body to its copy. All bodies are copied before the first joint, so both
    // ends of a joint are found here.
    std::map<const b2Body*, b2Body*> bodies;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        // With sleeping allowed, a copy takes over the source's sleep state, so a settled rope
        // starts out asleep. With sleeping off, everything starts awake.
        def.awake = allowSleeping ? b->IsAwake() : true;
        def.enabled = b->IsEnabled();
        b2Body* copy = to->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        // Has to follow the fixtures: each CreateFixture with a density recomputes the body's mass
        // and would overwrite a mass that was set by hand.
        if (b->GetType() == b2_dynamicBody) copy->SetMassData(&mass);
        bodies[b] = copy;
    }
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        b2Body* a = bodies[j->GetBodyA()];
        b2Body* b = bodies[j->GetBodyB()];
        if (j->GetType() == e_distanceJoint) {
            auto* d = static_cast<const b2DistanceJoint*>(j);
            b2DistanceJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            // The anchors are copied instead of calling Initialize, which would take the present
            // pose as the rest pose and lose whatever stretch or error the joint has at this
            // moment.
            def.localAnchorA = d->GetLocalAnchorA();
            def.localAnchorB = d->GetLocalAnchorB();
            def.length = d->GetLength();
            def.minLength = d->GetMinLength();
            def.maxLength = d->GetMaxLength();
            def.stiffness = d->GetStiffness();
            def.damping = d->GetDamping();
            def.collideConnected = d->GetCollideConnected();
            to->CreateJoint(&def);
        } else if (j->GetType() == e_revoluteJoint) {
            auto* r = static_cast<const b2RevoluteJoint*>(j);
            b2RevoluteJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = r->GetLocalAnchorA();
            def.localAnchorB = r->GetLocalAnchorB();
            // Limits are measured from this angle. Were it taken anew from a hinge now turned by
            // 30 degrees, those 30 degrees would count as zero and both limits would shift with
            // them.
            def.referenceAngle = r->GetReferenceAngle();
            def.enableLimit = r->IsLimitEnabled();
            def.lowerAngle = r->GetLowerLimit();
            def.upperAngle = r->GetUpperLimit();
            def.enableMotor = r->IsMotorEnabled();
            def.motorSpeed = r->GetMotorSpeed();
            def.maxMotorTorque = r->GetMaxMotorTorque();
            def.collideConnected = r->GetCollideConnected();
            to->CreateJoint(&def);
        }
    }
    return to;
}

// Times the physics step alone, not the game's frame. Google Benchmark may call this several times
// to find its iteration count, and each call builds and settles a new garage outside the timed
// loop.
void OurLayer(benchmark::State& state, bool awake) {
    Garage g;
    std::string error;
    if (!g.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Switched off only after settling, so the awake run starts from the same resting pose as the
    // settled one.
    if (awake) g.World->SetAllowSleeping(false);
    for (auto _ : state) g.World->Step(kStep);
    state.counters["bodies"] = double(g.World->BodyCount());
    state.counters["bones"] = double(g.Bones);
}

void BareBox2D(benchmark::State& state, bool awake) {
    Garage g;
    std::string error;
    if (!g.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The copy is taken after the same settling, and the garage itself is not stepped any more. It
    // stays alive because the settings below are a reference into its world.
    auto world = Copy(*g.World->B2World(), !awake);
    const engine::PhysicsSettings& settings = g.World->Settings();
    // Sub-steps and iterations are read from the garage's world, so both sides do the same number
    // of solver passes. With 4 sub-steps, h is 0.005 s.
    const float h = kStep / float(settings.SubSteps);
    for (auto _ : state)
        for (int i = 0; i < settings.SubSteps; ++i)
            world->Step(h, settings.VelocityIterations, settings.PositionIterations);
    state.counters["bodies"] = double(world->GetBodyCount());
    state.counters["bones"] = double(g.Bones);
}

// Prints the usual console table and also keeps each run's time by name, so that main can divide
// the pairs afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // A later run of the same name replaces the earlier one. The time is in the unit of its
        // benchmark, so both sides of a pair need the same unit for the ratio to hold.
        for (auto& run : runs) Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
    for (bool awake : {false, true}) {
        const std::string name = awake ? "Awake" : "Settled";
        benchmark::RegisterBenchmark(("OurLayer/DefaultGarageRope/" + name).c_str(), OurLayer, awake)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BareBox2D/DefaultGarageRope/" + name).c_str(), BareBox2D, awake)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"Settled", "Awake"}) {
        // The names must match those registered above letter for letter, or the lookup finds
        // nothing and no ratio is printed.
        const auto ours = reporter.Times.find(std::string("OurLayer/DefaultGarageRope/") + name);
        const auto bare = reporter.Times.find(std::string("BareBox2D/DefaultGarageRope/") + name);
        // A side left out by a command-line filter has no entry, and a zero time cannot be divided
        // by, so such a pair is skipped. With 30 µs for our layer and 20 µs for bare Box2D the
        // line reads 1.50.
        if (ours != reporter.Times.end() && bare != reporter.Times.end() && bare->second > 0)
            std::printf("%s: our layer / bare Box2D = %.2f\n", name, ours->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
