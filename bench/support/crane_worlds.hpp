// Crane worlds for benchmarks: the heaviest design the garage allows, the default design, built on the
// development proving ground through the game's own assembly; and a copy of any Box2D world body by body,
// fixture by fixture and joint by joint, so the bare side of a comparison is the very same world.
#pragma once
#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/paths.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/crane/crane_generator_model.hpp"
#include "game/crane/crane_installer.hpp"
#include "game/crane/crane_parts_catalogue.hpp"
#include "game/crane/dev_proving_ground.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/grid/grid_model.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/storage/storage_save_load_model.hpp"

namespace bench {

struct Catalogues {
    std::unique_ptr<Dad::DadItemsStaticRepository> Garage;
    std::unique_ptr<Crane::CranePartsStaticRepository> Stage;
    std::unique_ptr<Rope::RopesStaticRepository> Ropes;
    static const Catalogues& Get() {
        static const Catalogues c = [] {
            Catalogues c;
            const auto assets = engine::FindAssetsDir("");
            c.Garage = Dad::DadItemsCatalogueLoader::LoadFromAssets(assets).Catalogue;
            c.Stage = Crane::CranePartsCatalogueLoader::LoadFromAssets(assets).Catalogue;
            c.Ropes = Rope::RopesCatalogueLoader::LoadFromAssets(assets).Catalogue;
            return c;
        }();
        return c;
    }
};

inline Dad::DadItem Part(Dad::CranePartType type, engine::Vec2Int cell, engine::Vec2Int size, bool mirrored = false) {
    Dad::DadItem i;
    i.CranePartType = type;
    i.CellPos = cell;
    i.Size = size;
    i.IsMirrored = mirrored;
    i.Id = Core::SGuid::NewGuid();
    if (const auto* t = Catalogues::Get().Garage->Get(type)) Dad::DadItem::Supplement(i, *t);
    return i;
}

// The heaviest crane the garage allows: the grid's width of heavy bases (10 cells each, the longest), reinforced
// towers of the greatest height on every other column, reinforced booms across them every third row, a heavy
// engine on the left of each tower near its top with a rope of chains hanging from it, and springs from every
// boom to the towers it crosses.
inline Storage::DadSaveData HeaviestDesign() {
    using T = Dad::CranePartType;
    Storage::DadSaveData d;
    const int width = 40, height = 30;
    const int towerH = 10;  // the towers' longest
    for (int x = 0; x + 10 <= width; x += 10) d.Items.push_back(Part(T::BaseWheelsHeavy, {x, 0}, {10, 1}));
    std::vector<Dad::DadItem*> towers;
    for (int x = 4; x < width; x += 8)
        for (int y = 1; y + towerH <= height; y += towerH)
            d.Items.push_back(Part(T::ReinforcedTower, {x, y}, {1, towerH}));
    for (int y = 4; y < height; y += 3)
        for (int x = 0; x + 10 <= width; x += 10) d.Items.push_back(Part(T::ReinforcedBoom, {x, y}, {10, 1}));
    // Engines and their ropes: three cells of engine to the left of each tower, in rows between the booms.
    int engines = 0;
    for (int x = 4; x < width; x += 8) {
        if (x - 3 < 0) continue;
        const int y = 6;
        Dad::DadItem e = Part(T::HeavyLiftingEngine, {x - 3, y}, {3, 1});
        Storage::DadRope r;
        r.RopeType = 17;  // Chains
        r.CellPoints = {{x - 3, y}, {x - 3, 2}};
        r.ContactSideTypes = {Grid::ContactSideType::Left, Grid::ContactSideType::Left};
        r.PointItems = {*e.Id.Value, ""};
        r.AttachToId = e.Id;
        d.Ropes.push_back(r);
        d.Items.push_back(e);
        ++engines;
    }
    (void)engines;
    for (const Dad::DadItem& boom : d.Items) {
        if (boom.CranePartType != T::ReinforcedBoom) continue;
        for (const Dad::DadItem& tower : d.Items) {
            if (tower.CranePartType != T::ReinforcedTower) continue;
            if (tower.CellPos.x < boom.CellPos.x || tower.CellPos.x >= boom.CellPos.x + boom.Size.x) continue;
            if (boom.CellPos.y < tower.CellPos.y || boom.CellPos.y >= tower.CellPos.y + tower.Size.y - 1) continue;
            d.Springs.push_back({10,
                                 {{boom.CellPos.x, boom.CellPos.y + 1}, {tower.CellPos.x, boom.CellPos.y + 2}},
                                 {boom.Id, tower.Id}});
        }
    }
    return d;
}

inline Storage::DadSaveData DefaultDesign() {
    Storage::DadSaveData d = Storage::StorageSaveLoadModel::DefaultDesign();
    for (Dad::DadItem& i : d.Items)
        if (const auto* t = Catalogues::Get().Garage->Get(i.CranePartType)) Dad::DadItem::Supplement(i, *t);
    return d;
}

// A scene with the proving ground and a crane assembled on it.
class CraneScene {
public:
    explicit CraneScene(Storage::DadSaveData design, engine::Vec2 start = {0, 0}) : _scene("bench") {
        _ground.Start = start;
        _ground.Build(_scene);
        const Catalogues& c = Catalogues::Get();
        Crane::CraneBuildArgs args;
        args.Design = std::move(design);
        args.Grid = &_grid;
        args.Garage = c.Garage.get();
        args.Stage = c.Stage.get();
        args.Ropes = c.Ropes.get();
        args.Start = &_ground;
        _view = &Crane::BuildCrane(_scene, std::move(args));
        _view->Controller().Generate();
        World().SetAllowSleeping(false);
    }
    engine::Scene& Scene() { return _scene; }
    engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(_scene); }
    Crane::CraneView& View() { return *_view; }
    // A stage frame with its fixed step: the components' updates (the first one starts them: without it no
    // component ticks at all), their fixed ticks (winches), the physics, and the late ticks, where the crane
    // checks its parts' strength when no application runs the frame.
    void GameStep(float dt) {
        _scene.Tick(dt);
        _scene.FixedTick(dt);
        World().Step(dt);
        _scene.LateTick(dt);
    }

private:
    engine::Scene _scene;
    Grid::GridModel _grid;
    Crane::DevProvingGround _ground;
    Crane::CraneView* _view = nullptr;
};

// The same bodies, fixtures and joints in a new world.
inline std::unique_ptr<b2World> CloneWorld(b2World& from) {
    auto world = std::make_unique<b2World>(from.GetGravity());
    world->SetAllowSleeping(false);
    std::map<const b2Body*, b2Body*> bodies;
    // Box2D keeps its lists newest first; copying in creation order keeps the solver's order the same.
    std::vector<b2Body*> bodyOrder;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodyOrder.push_back(b);
    std::reverse(bodyOrder.begin(), bodyOrder.end());
    for (b2Body* b : bodyOrder) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.gravityScale = b->GetGravityScale();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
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
        if (def.type == b2_dynamicBody) copy->SetMassData(&mass);
        bodies[b] = copy;
    }
    std::vector<b2Joint*> jointOrder;
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) jointOrder.push_back(j);
    std::reverse(jointOrder.begin(), jointOrder.end());
    for (b2Joint* j : jointOrder) {
        b2Body* a = bodies[j->GetBodyA()];
        b2Body* b = bodies[j->GetBodyB()];
        switch (j->GetType()) {
            case e_revoluteJoint: {
                auto* r = static_cast<const b2RevoluteJoint*>(j);
                b2RevoluteJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerAngle = r->GetLowerLimit();
                d.upperAngle = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled();
                d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.collideConnected = j->GetCollideConnected();
                world->CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto* r = static_cast<const b2DistanceJoint*>(j);
                b2DistanceJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.length = r->GetLength();
                d.minLength = r->GetMinLength();
                d.maxLength = r->GetMaxLength();
                d.stiffness = r->GetStiffness();
                d.damping = r->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                world->CreateJoint(&d);
                break;
            }
            case e_weldJoint: {
                auto* r = static_cast<const b2WeldJoint*>(j);
                b2WeldJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.stiffness = r->GetStiffness();
                d.damping = r->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                world->CreateJoint(&d);
                break;
            }
            case e_wheelJoint: {
                auto* r = static_cast<const b2WheelJoint*>(j);
                b2WheelJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.localAxisA = r->GetLocalAxisA();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerTranslation = r->GetLowerLimit();
                d.upperTranslation = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled();
                d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.stiffness = r->GetStiffness();
                d.damping = r->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                world->CreateJoint(&d);
                break;
            }
            default:
                break;
        }
    }
    return world;
}

}  // namespace bench
