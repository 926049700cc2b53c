// One fixed step (0.02 s) of eight 12-unit ropes of one kind, each on its own drum with its hook, built as the
// game builds ropes (RopeView through the physics layer) and, side by side, as bare Box2D with the same bodies
// and joints. The layer's ratio is printed per kind. Sleeping is off so every step does the same work.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/rope/rope_generation.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"

namespace {

constexpr int kRopes = 8;
constexpr float kLength = 12;
constexpr float kDrumRadius = 0.35f;
constexpr float kStep = 0.02f;
constexpr int kSubSteps = 4;

const Rope::RopesStaticRepository& Catalogue() {
    static auto result = Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    return *result.Catalogue;
}

// Each rope leaves its drum at 45 degrees so the ropes swing and keep the solver busy.
std::vector<engine::Vec3> PathOf(int rope) {
    const float x = 3.f * float(rope) - kDrumRadius;
    return {{x, 20, 0}, {x + kLength * 0.70710678f, 20 - kLength * 0.70710678f, 0}};
}

void OurLayer(benchmark::State& state, Rope::RopeType type) {
    engine::Log::SetQuiet(true);
    engine::Scene scene("bench");
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    world.SetAllowSleeping(false);
    world.SetSubSteps(kSubSteps);
    const Rope::RopeTemplate& kind = *Catalogue().Get(type);
    for (int r = 0; r < kRopes; ++r) {
        engine::Entity& drum = scene.CreateEntity("Drum");
        drum.GetTransform().SetPosition({3.f * float(r), 20, 0});
        auto& body = drum.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
        drum.AddComponent<engine::CircleCollider>(kDrumRadius);
        Rope::RopeSettings s;
        s.RopeType = type;
        s.AttachTo = &body;
        s.Path = PathOf(r);
        engine::Entity& e = scene.CreateEntity("Rope");
        e.AddComponent<Rope::RopeView>(kind, s, nullptr).Generate();
    }
    for (auto _ : state) world.Step(kStep);
    state.counters["bodies"] = double(world.BodyCount());
}

void BareBox2D(benchmark::State& state, Rope::RopeType type) {
    const Rope::RopeTemplate& kind = *Catalogue().Get(type);
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetAllowSleeping(false);
    b2CircleShape bone;
    bone.m_radius = kind.BoneRadius;
    b2FixtureDef boneFixture;
    boneFixture.shape = &bone;
    boneFixture.density = kind.BoneMass / (b2_pi * kind.BoneRadius * kind.BoneRadius);
    boneFixture.friction = 0.4f;
    b2CircleShape drumShape;
    drumShape.m_radius = kDrumRadius;
    b2PolygonShape hookShape;
    hookShape.SetAsBox(0.15f, 0.15f);
    b2FixtureDef hookFixture;
    hookFixture.shape = &hookShape;
    hookFixture.density = Rope::RopeHookView::kMass / 0.09f;
    hookFixture.friction = 0.4f;
    const float wanted = kind.SegmentLen > 0 ? kind.SegmentLen : Config::ConfigModel::Rope::DefSegmentLen;
    for (int r = 0; r < kRopes; ++r) {
        b2BodyDef drumDef;
        drumDef.type = b2_kinematicBody;
        drumDef.position = {3.f * float(r), 20};
        b2Body* drum = world->CreateBody(&drumDef);
        drum->CreateFixture(&drumShape, 1);
        b2Body* prev = nullptr;
        for (const engine::Vec3& p : Rope::PlanBones(PathOf(r), wanted).Positions) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {p.x, p.y};
            def.angularDamping = 1;
            b2Body* b = world->CreateBody(&def);
            b->CreateFixture(&boneFixture);
            if (!prev) {
                b2RevoluteJointDef j;
                j.bodyA = b;
                j.bodyB = drum;
                j.localAnchorA = {0, 0};
                j.localAnchorB = {-kDrumRadius, 0};
                world->CreateJoint(&j);
            } else {
                b2DistanceJointDef j;
                j.bodyA = b;
                j.bodyB = prev;
                j.length = j.minLength = j.maxLength = (b->GetPosition() - prev->GetPosition()).Length();
                world->CreateJoint(&j);
            }
            prev = b;
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = prev->GetPosition() - b2Vec2(0, Rope::RopeHookView::kHangBelow);
        def.angularDamping = 1;
        b2Body* hook = world->CreateBody(&def);
        hook->CreateFixture(&hookFixture);
        b2RevoluteJointDef j;
        j.bodyA = hook;
        j.bodyB = prev;
        j.localAnchorA = {0, Rope::RopeHookView::kHangBelow};
        j.localAnchorB = {0, 0};
        world->CreateJoint(&j);
    }
    const float h = kStep / float(kSubSteps);
    for (auto _ : state)
        for (int i = 0; i < kSubSteps; ++i) world->Step(h, 8, 3);
    state.counters["bodies"] = double(world->GetBodyCount());
}

void Register() {
    for (Rope::RopeType type : Rope::kAllRopeTypes) {
        const std::string name = ToString(type);
        benchmark::RegisterBenchmark(("OurLayer/" + name).c_str(), OurLayer, type)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BareBox2D/" + name).c_str(), BareBox2D, type)->Unit(benchmark::kMicrosecond);
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs) Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Register();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (Rope::RopeType type : Rope::kAllRopeTypes) {
        auto ours = reporter.Times.find("OurLayer/" + ToString(type));
        auto bare = reporter.Times.find("BareBox2D/" + ToString(type));
        if (ours != reporter.Times.end() && bare != reporter.Times.end() && bare->second > 0)
            std::printf("%s: our layer %.2fx bare Box2D (%.1f us vs %.1f us per fixed step)\n", ToString(type).c_str(),
                        ours->second / bare->second, ours->second, bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
