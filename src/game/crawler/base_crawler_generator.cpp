/*
 * Builds the crawler's sections, wheels, axles and track once, then drives them through the axle
 * motors. Generate adds the controller to the root and runs Build, which fills the lists that the
 * other methods walk. The track holds a pointer to the controller's own wheel list, so sorting by
 * the track and removals on a wheel's death are seen by both. Drive and Release set the same
 * motors, and the last call wins.
 */
#include "game/crawler/base_crawler_generator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "engine/scene/entity.hpp"
#include "game/crawler/wheel.hpp"
#include "game/crawler/wheels_static_repository.hpp"

namespace Crawler {

namespace {
using Config::ConfigModel;
}  // namespace

engine::WheelJoint& CraneBaseSectionView::JointWheel(WheelView& wheel, engine::Vec2 anchor, float frequency,
                                                     float dampingRatio) {
    // Only the first wheel and axle are remembered. In a one-cell base the second call still makes
    // a joint, but Wheel() and Joint() go on naming the first.
    if (!_wheel) _wheel = &wheel;
    engine::WheelJoint::Settings s;
    s.ConnectedBody = &wheel.Body();
    s.AutoConfigureConnectedAnchor = false;
    s.Anchor = anchor;
    // The axle goes through the wheel body's own origin, so the wheel turns about its centre. The
    // automatic anchor is off because it would replace this point.
    s.ConnectedAnchor = {0, 0};
    s.SuspensionFrequency = frequency;
    s.SuspensionDampingRatio = dampingRatio;
    // 90 degrees points the spring along the section's y axis, so the wheel gives up and down but
    // not along the base.
    s.SuspensionAngle = 90;
    auto& joint = Owner().AddComponent<engine::WheelJoint>(s);
    if (!_joint) _joint = &joint;
    return joint;
}

BaseCrawlerGeneratorController& BaseCrawlerGeneratorController::Generate(engine::PhysicsWorld& world,
                                                                         const WheelsStaticRepository& wheels,
                                                                         const CrawlerBaseSettings& settings) {
    // The component keeps its own copy of the settings. Root is dereferenced here without a check,
    // so it must be set.
    auto& self = settings.Root->AddComponent<BaseCrawlerGeneratorController>(world, settings);
    self.Build(wheels);
    return self;
}

BaseCrawlerGeneratorController::BaseCrawlerGeneratorController(engine::PhysicsWorld& world,
                                                               CrawlerBaseSettings settings)
    : _world(world), _s(std::move(settings)) {
    // The garage allows twelve cells; a stored design that claims more is held to the grid's width, so a broken
    // file cannot ask for thousands of wheels and track cells.
    _s.Width = std::clamp(_s.Width, 1, kMaxWidth);
}

void BaseCrawlerGeneratorController::Build(const WheelsStaticRepository& catalogue) {
    engine::Entity& root = *_s.Root;
    const WheelFactory factory(catalogue);
    const float cell = ConfigModel::Grid::CellSize;
    // A crawler one cell wide would stand on a single axle and topple like a unicycle: its one section holds two
    // wheels, a quarter of the cell in from either side, so the track has a flat run on the ground.
    const std::vector<float> oneCell{0.25f, 0.75f}, perCell{0.5f};
    const std::vector<float>& axles = _s.Width == 1 ? oneCell : perCell;
    for (int i = 0; i < _s.Width; ++i) {
        engine::Entity& e = root.CreateChild(fmt::format("CraneBaseSectionView ({0})", i));
        e.SetLayer(root.Layer());
        // Sections stand one cell apart from the root's origin, and the axle positions below are
        // relative to them: with a cell of 1, section 2 starts at x 2 and its single wheel stands
        // at 2.5.
        e.GetTransform().SetLocalPosition({cell * float(i), 0, 0});
        auto& section = e.AddComponent<CraneBaseSectionView>(i);
        _sections.push_back(&section);
        for (float x : axles) {
            WheelSettings ws;
            ws.WheelType = _s.Wheel;
            ws.Parent = &e;
            ws.LocalPosition = {cell * x, cell * 0.5f, 0};
            // The id is the number of wheels made so far, so ids run on without holes even when a
            // wheel could not be made.
            ws.Id = int(_wheels.size());
            WheelView* wheel = factory.Create(root.GetScene(), ws);
            if (!wheel) continue;  // the kind cannot be made: no wheel and no axle here
            wheel->Owner().SetLayer(root.Layer());
            _joints.push_back(&section.JointWheel(*wheel, {cell * x, cell * 0.5f}, _s.SuspensionFrequency,
                                                  _s.SuspensionDampingRatio));
            _wheels.push_back(wheel);
            // A dead wheel leaves the shared list before the track is told, so the track never
            // counts it again. The track is still null while Build is making wheels, hence the
            // check.
            _wheelDeaths.push_back(wheel->Controller().OnDie.Subscribe([this, wheel](Core::DeathReason) {
                std::erase(_wheels, wheel);
                if (_caterpillar) _caterpillar->WheelsChanged();
            }));
        }
    }
    // Without wheels there is nothing to lay a track round. The radius stays 0, which makes Drive
    // fall back to Release.
    if (_wheels.empty()) return;
    _wheelRadius = _wheels.front()->Radius();
    for (WheelView* w : _wheels) {
        if (_s.BaseBody)
            for (engine::Collider* c : _s.BaseBody->Colliders())
                for (engine::Collider* own : w->Body().Colliders()) _world.IgnoreCollision(*own, *c);
        // Neighbouring wheels nearly touch; rubbing rims would brake each other.
        for (WheelView* other : _wheels)
            if (other != w)
                for (engine::Collider* a : w->Body().Colliders())
                    for (engine::Collider* b : other->Body().Colliders()) _world.IgnoreCollision(*a, *b);
    }

    engine::Entity& track = root.CreateChild("CaterpillarView");
    track.SetLayer(root.Layer());
    CaterpillarSettings cs;
    cs.World = &_world;
    cs.Wheels = &_wheels;
    cs.Carrier = _s.BaseBody;
    if (_s.BaseBody) cs.PassThrough.assign(_s.BaseBody->Colliders().begin(), _s.BaseBody->Colliders().end());
    cs.Cell = _s.Cell;
    cs.Input = _s.Input;
    _caterpillar = &track.AddComponent<CaterpillarController>(std::move(cs));
    // The view listens for the signal that the cells are generated, so it is added before they are
    // laid.
    track.AddComponent<CaterpillarView>(*_caterpillar);
    _caterpillar->GenerateForWheels();
    // Starts the base with the rolling resistance on, so it is held before the first call to
    // Drive.
    Release();
}

void BaseCrawlerGeneratorController::Drive(float axis, float maxSpeed, float maxTorque) {
    // A radius of 0 is turned away here as well, and the negated comparison also catches NaN.
    if (!std::isfinite(axis) || !std::isfinite(maxSpeed) || !std::isfinite(maxTorque) || !(_wheelRadius > 0)) {
        Release();
        return;
    }
    axis = std::clamp(axis, -1.f, 1.f);
    // Counter-clockwise is positive: driving to the right turns the wheels clockwise.
    // The wheels roll on the track's cells, which ride a little way out on their rims: measured, the base runs
    // at the wheels' turn times their radius plus half a cell's thickness.
    const float rolling = _wheelRadius + 0.5f * _s.Cell.Thickness;
    // Speed over rolling radius gives radians per second. With axis 1, maxSpeed 2 and a rolling
    // radius of 0.5 that is 4 rad/s, so the motor is set to about -229 degrees per second.
    const float degreesPerSecond = -(axis * maxSpeed / rolling) * engine::kRad2Deg;
    for (engine::WheelJoint* j : _joints) {
        // Axles stay in _joints after their wheel has died, so each is asked whether it is alive
        // before it is used.
        if (!j->IsAlive()) continue;
        j->SetMaxMotorTorque(std::max(0.f, maxTorque));
        j->SetMotorSpeed(degreesPerSecond);
        j->SetUseMotor(true);
    }
}

void BaseCrawlerGeneratorController::Release() {
    for (engine::WheelJoint* j : _joints) {
        if (!j->IsAlive()) continue;
        j->SetMotorSpeed(0);
        // A motor that aims at speed 0 with little torque works as a weak brake. With a resistance
        // of 0 or less the motor is switched off and the wheels turn freely.
        j->SetMaxMotorTorque(std::max(0.f, _s.RollingResistance));
        j->SetUseMotor(_s.RollingResistance > 0);
    }
}

float BaseCrawlerGeneratorController::GroundSpeed() const {
    if (!_s.BaseBody) return 0;
    const engine::Vec2 v = _s.BaseBody->Velocity();
    const engine::Vec2 x = _s.Root->GetTransform().TransformDirection({1, 0});
    const float len = std::sqrt(x.x * x.x + x.y * x.y);
    // Projects the body's velocity on the base's x axis, so climbing a slope counts in full:
    // velocity (3, 4) along the direction (0.6, 0.8) gives 1.8 + 3.2 = 5. Dividing by the length
    // takes out any scale, and a zero length falls back to the world's x speed.
    return len > 0 ? (v.x * x.x + v.y * x.y) / len : v.x;
}

// Sets the pairs only for the wheels and cells that exist at the time of the call, so it has to
// come after the track is laid.
void BaseCrawlerGeneratorController::PassThrough(const engine::Collider& other) {
    for (WheelView* w : _wheels)
        for (engine::Collider* own : w->Body().Colliders()) _world.IgnoreCollision(*own, other);
    if (_caterpillar)
        for (CaterpillarCellView* c : _caterpillar->Cells()) _world.IgnoreCollision(c->Box(), other);
}

void BaseCrawlerGeneratorController::PassThroughAllUnder(const engine::Entity& craneRoot) {
    std::vector<engine::Collider*> all = craneRoot.GetComponentsInChildren<engine::Collider>(true);
    // The crawler's own colliders must be left out. Otherwise the cells would ignore the wheels
    // and the track would fall through them.
    auto ours = [&](const engine::Collider* c) {
        for (WheelView* w : _wheels)
            if (c->AttachedBody() == &w->Body()) return true;
        if (_caterpillar)
            for (CaterpillarCellView* cell : _caterpillar->Cells())
                if (c == &cell->Box()) return true;
        return false;
    };
    for (engine::Collider* c : all)
        if (!ours(c)) PassThrough(*c);
}

CraneBaseSectionView* BaseCrawlerGeneratorController::GetSection(int id) const {
    // Build adds the sections in the order of their ids, so the id is also the index.
    return id >= 0 && id < int(_sections.size()) ? _sections[size_t(id)] : nullptr;
}

void BaseCrawlerGeneratorController::GoSections(const std::function<void(CraneBaseSectionView&)>& f) const {
    for (CraneBaseSectionView* s : _sections) f(*s);
}

void BaseCrawlerGeneratorController::GoWheels(const std::function<void(WheelView&)>& f) const {
    // The callback must not kill a wheel, because the death handler erases from the list being
    // walked here.
    for (WheelView* w : _wheels) f(*w);
}

void BaseCrawlerGeneratorController::OnDestroy() {
    // The subscriptions go first, so a wheel that dies during the teardown no longer calls back
    // into this controller. The other lists hold plain pointers and clearing them destroys
    // nothing.
    _wheelDeaths.clear();
    _wheels.clear();
    _sections.clear();
    _joints.clear();
    _caterpillar = nullptr;
}

}  // namespace Crawler
