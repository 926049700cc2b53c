// The crawler base: one section per cell of the base's width, each holding a small metal road wheel on a sprung
// axle, and a caterpillar track laid round them. It is also the base's drive: the wheel motors turn the track.
//
// The sections are rigid with the base's body (they carry no body of their own): the body spans every cell and
// carries the crane, so sections hinged to each other under it would close loops of joints that fight. The
// wheels' suspension gives the track its give over uneven ground instead. A base one cell wide gets two wheels
// in its one section, so it does not balance on a single axle.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/config/config_model.hpp"
#include "game/crane/i_base_drive.hpp"
#include "game/crawler/caterpillar.hpp"
#include "game/crawler/wheel_type.hpp"

namespace engine {
class Collider;
class Entity;
class Input;
class PhysicsWorld;
class RigidBody;
class WheelJoint;
}  // namespace engine

namespace Crawler {

class WheelView;
class WheelsStaticRepository;

struct CrawlerBaseSettings {
    // The base part's root object. Its local frame is the base's: (0, 0) is the lower left corner of its first
    // cell, one cell is one unit, x along the base. Everything made here goes under it.
    engine::Entity* Root = nullptr;
    // The base's own body (on the root or above it): the sections' axles are fixed to it.
    engine::RigidBody* BaseBody = nullptr;
    int Width = 4;  // cells; held to 1 .. BaseCrawlerGeneratorController::kMaxWidth
    WheelType Wheel = WheelType::SmallMetall;
    float SuspensionFrequency = Config::ConfigModel::Crane::DefWheelFrequency;  // Hz
    float SuspensionDampingRatio = 0.7f;
    CaterpillarCellTemplate Cell;
    // Torque (N·m per wheel) the track's own friction holds a wheel with when no motor drives it: a track rolls
    // hard, so a released crawler stops instead of drifting for ever on frictionless axles. A slope steeper than
    // about torque × wheels / (rolling radius × weight) still rolls it down.
    float RollingResistance = 8;
    // Releasing R lays the track again; may be none.
    const engine::Input* Input = nullptr;
};

// One section of the crawler: the part of the base over one cell, holding that cell's wheel and its axle.
class CraneBaseSectionView : public engine::Component {
public:
    explicit CraneBaseSectionView(int id) : _id(id) {}
    int Id() const { return _id; }
    // The section's (first) wheel and its axle.
    WheelView* Wheel() const { return _wheel; }
    engine::WheelJoint* Joint() const { return _joint; }
    // An axle for `wheel`: a sprung wheel joint at `anchor` in the section's frame (the centre of its cell).
    engine::WheelJoint& JointWheel(WheelView& wheel, engine::Vec2 anchor, float frequency, float dampingRatio);

private:
    int _id;
    WheelView* _wheel = nullptr;
    engine::WheelJoint* _joint = nullptr;
};

class BaseCrawlerGeneratorController : public engine::Component, public Crane::IBaseDrive {
public:
    static constexpr int kMaxWidth = Config::ConfigModel::Grid::Size.x;

    // Builds the sections, wheels and track under `settings.Root` and adds the controller to it.
    static BaseCrawlerGeneratorController& Generate(engine::PhysicsWorld& world, const WheelsStaticRepository& wheels,
                                                    const CrawlerBaseSettings& settings);

    BaseCrawlerGeneratorController(engine::PhysicsWorld& world, CrawlerBaseSettings settings);

    // Turns every wheel so the base runs at axis × maxSpeed world units per second over the ground (+ = right),
    // with at most maxTorque (N·m) on each wheel. A NaN or infinite value lets the motors go slack instead.
    void Drive(float axis, float maxSpeed, float maxTorque) override;
    // The motors let go; the wheels are held only by the track's own rolling resistance.
    void Release() override;
    float GroundSpeed() const override;

    // The track and the wheels pass through this collider (another part of the crane lying over the base).
    void PassThrough(const engine::Collider& other);
    // PassThrough for every collider under `craneRoot` that is not the track's or a wheel's: called once the
    // whole crane is built.
    void PassThroughAllUnder(const engine::Entity& craneRoot);

    int WheelsCnt() const { return int(_wheels.size()); }
    int SectionsCnt() const { return int(_sections.size()); }
    // Section `id` (0 = the leftmost cell of the unturned base), or null when there is none.
    CraneBaseSectionView* GetSection(int id) const;
    void GoSections(const std::function<void(CraneBaseSectionView&)>& f) const;
    // In the track's order: left to right as the wheels stood when the track was laid.
    void GoWheels(const std::function<void(WheelView&)>& f) const;
    // Every axle made, section by section: what a base's move controller drives.
    const std::vector<engine::WheelJoint*>& WheelJoints() const { return _joints; }
    CaterpillarController* Caterpillar() const { return _caterpillar; }
    const CrawlerBaseSettings& Settings() const { return _s; }

protected:
    void OnDestroy() override;

private:
    void Build(const WheelsStaticRepository& wheels);

    engine::PhysicsWorld& _world;
    CrawlerBaseSettings _s;
    std::vector<WheelView*> _wheels;
    std::vector<CraneBaseSectionView*> _sections;
    std::vector<engine::WheelJoint*> _joints;
    std::vector<engine::Subscription> _wheelDeaths;
    CaterpillarController* _caterpillar = nullptr;
    float _wheelRadius = 0;
};

}  // namespace Crawler
