// A crawler base on ground built in code: a plain box body as the base, the shipped wheel catalogue, and frames
// stepped by hand at the fixed step.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "../../engine/physics/physics_fixture.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/config/tag_helper.hpp"
#include "game/crawler/base_crawler_generator.hpp"
#include "game/crawler/caterpillar.hpp"
#include "game/crawler/wheel.hpp"
#include "game/crawler/wheels_catalogue_loader.hpp"

namespace crawler_test {

using namespace engine;

class CrawlerFixture : public physics_test::PhysicsFixture {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        auto loaded = Crawler::WheelsCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
        ASSERT_TRUE(loaded.Errors.empty());
        wheels = std::move(loaded.Catalogue);
        groundLayer = world.Layers().Add(Config::TagHelper::Ground);
    }

    // A static body of box colliders, each given by its lower left corner and size.
    Entity& GroundOf(std::initializer_list<std::pair<Vec2, Vec2>> boxes) {
        Entity& e = scene.CreateEntity("Ground");
        made.push_back(&e);
        e.SetLayer(groundLayer);
        e.AddComponent<RigidBody>(BodyType::Static);
        for (const auto& [corner, size] : boxes) {
            auto& box = e.AddComponent<BoxCollider>(size, Vec2{corner.x + size.x * 0.5f, corner.y + size.y * 0.5f});
            box.SetFriction(0.9f);
        }
        return e;
    }
    Entity& FlatGround() { return GroundOf({{{-30, -2}, {120, 2}}}); }

    // A base `width` cells wide whose lower left corner stands at `corner`, with its crawler.
    Crawler::BaseCrawlerGeneratorController& MakeCrawler(
        int width, Vec2 corner, float mass = 30, const std::function<void(Crawler::CrawlerBaseSettings&)>& tweak = {}) {
        Entity& root = scene.CreateEntity("Base");
        made.push_back(&root);
        root.GetTransform().SetPosition({corner.x, corner.y, 0});
        baseBody = &root.AddComponent<RigidBody>(BodyType::Dynamic);
        baseBody->SetMass(mass);
        // The body over the track: the upper half of the base's cells, as the base's picture draws it.
        root.AddComponent<BoxCollider>(Vec2{float(width), 0.5f}, Vec2{width * 0.5f, 0.75f});
        Crawler::CrawlerBaseSettings s;
        s.Root = &root;
        s.BaseBody = baseBody;
        s.Width = width;
        if (tweak) tweak(s);
        crawler = &Crawler::BaseCrawlerGeneratorController::Generate(world, *wheels, s);
        return *crawler;
    }

    // Removes the ground and crawlers made so far (the world stays), for the next case of a table.
    void Reset() {
        for (Entity* e : made) e->Destroy();
        made.clear();
        scene.FlushDestroyQueue();
        baseBody = nullptr;
        crawler = nullptr;
    }

    // One frame at the fixed step: ticks (the watchdog), the physics step, late ticks, the destroy queue.
    void Frame() {
        scene.Tick(kDt);
        world.Step(kDt);
        scene.LateTick(kDt);
        scene.FlushDestroyQueue();
        time += kDt;
    }
    void Seconds(float s) {
        for (int i = 0, n = int(std::lround(s / kDt)); i < n; ++i) Frame();
    }

    bool AllFinite() const {
        auto ok = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
        if (!ok(baseBody->Position()) || !ok(baseBody->Velocity())) return false;
        bool good = true;
        crawler->GoWheels([&](Crawler::WheelView& w) { good = good && ok(w.Body().Position()); });
        for (auto* c : crawler->Caterpillar()->Cells())
            good = good && ok(c->Body().Position()) && ok(c->Body().Velocity());
        return good;
    }

    // The largest distance of a cell's middle from the rectangle around the wheels, as the watchdog measures it.
    float WorstCellOffTrack() const {
        const Core::ArbitraryRect rect = crawler->Caterpillar()->CurrentRect();
        const Vec3 st = rect.Start(), d = rect.Dir(), size = rect.Size();
        float worst = 0;
        for (auto* c : crawler->Caterpillar()->Cells()) {
            const Vec2 p = c->Center();
            const float px = p.x - st.x, py = p.y - st.y;
            const float u = px * d.x + py * d.y, v = -px * d.y + py * d.x;
            const float du = std::max({0.f, -u, u - size.x}), dv = std::max({0.f, -v, v - size.y});
            worst = std::max(worst, std::sqrt(du * du + dv * dv));
        }
        return worst;
    }

    std::unique_ptr<Crawler::WheelsStaticRepository> wheels;
    int groundLayer = 0;
    RigidBody* baseBody = nullptr;
    Crawler::BaseCrawlerGeneratorController* crawler = nullptr;
    float time = 0;
    std::vector<Entity*> made;
};

}  // namespace crawler_test
