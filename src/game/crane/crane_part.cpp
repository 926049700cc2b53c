#include "game/crane/crane_part.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/distance_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/config/tag_helper.hpp"
#include "game/rope/rope_view.hpp"

namespace Crane {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
// Length of a link between two bones the drum has taken in: they wait on top of each other.
constexpr float kParkedLink = 0.01f;
// The air a rope and its hook swing in: without it a chain of rigid links swings for ever, and a crane that has
// just been built would never come to rest.
constexpr float kRopeDamping = 1.5f;

void DampRope(Rope::RopeView& rope, float damping) {
    for (Rope::BoneView* b : rope.Bones()) b->Body().SetLinearDamping(damping);
    if (rope.Hook()) rope.Hook()->Body().SetLinearDamping(damping);
}

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Moves a body at once, with the velocity of `carrier` (the drum), and keeps its object's pose with it.
void Teleport(engine::RigidBody& body, engine::Vec2 to, engine::Vec2 velocity) {
    if (b2Body* b = body.B2Body()) {
        b->SetTransform(engine::ToB2(to), b->GetAngle());
        b->SetLinearVelocity(engine::ToB2(velocity));
    }
    const engine::Vec3 p = body.Owner().GetTransform().Position();
    body.Owner().GetTransform().SetPosition({to.x, to.y, p.z});
}

void SetTriggers(engine::RigidBody& body, bool trigger) {
    for (engine::Collider* c : body.Colliders()) c->SetTrigger(trigger);
}

}  // namespace

engine::RigidBody* CranePartRigidbodyModel::GetRigidbody(engine::Vec2Int) const {
    return _root.GetComponent<engine::RigidBody>();
}

engine::RigidBody* CranePartChildRigidbodyModel::GetRigidbody(engine::Vec2Int) const {
    engine::Entity* e = _root.Find(_path);
    return e ? e->GetComponent<engine::RigidBody>() : nullptr;
}

CranePartController::CranePartController(CranePartSettings settings, engine::Entity& root, int id)
    : _settings(std::move(settings)), _root(root), _id(id) {}

engine::RigidBody* CranePartController::GetRigidbody(engine::Vec2Int cell) const {
    if (_rigidbodyModel) return _rigidbodyModel->GetRigidbody(cell);
    return FrameBody();
}

engine::RigidBody* CranePartController::FrameBody() const { return _root.GetComponent<engine::RigidBody>(); }

void CranePartController::CollectBodies() {
    _allBodies.clear();
    if (auto* rb = _root.GetComponent<engine::RigidBody>()) _allBodies.push_back(rb);
    for (engine::RigidBody* rb : _root.GetComponentsInChildren<engine::RigidBody>())
        if (std::find(_allBodies.begin(), _allBodies.end(), rb) == _allBodies.end()) _allBodies.push_back(rb);
}

CranePartView::CranePartView(std::unique_ptr<CranePartController> controller) : _controller(std::move(controller)) {}
CranePartView::~CranePartView() {
    // The pieces hold subscriptions to the controller's events: they go first.
    while (!_owned.empty()) _owned.pop_back();
}

// --- Drive ---

void WheeledBaseDrive::Drive(float axis, float maxSpeed, float maxTorque) {
    for (engine::WheelJoint* w : _wheels) {
        if (!w->IsAlive()) continue;
        w->SetUseMotor(true);
        w->SetMaxMotorTorque(maxTorque);
        // The wheel joint's motor turns in degrees a second.
        w->SetMotorSpeed(-(maxSpeed * axis) / _radius / kDegToRad);
    }
}

void WheeledBaseDrive::Release() {
    for (engine::WheelJoint* w : _wheels)
        if (w->IsAlive()) w->SetUseMotor(false);
}

float WheeledBaseDrive::GroundSpeed() const { return _frame.Velocity().x; }

BaseMoveController::BaseMoveController(CranePartController& part, CraneBaseMoveModel& model,
                                       const CranePartStageTemplate& origin)
    : _speed(origin.Speed), _torque(origin.MotorTorque) {
    _onMove = model.OnMove.Subscribe([this](float axis) {
        if (_drive) _drive->Drive(std::clamp(axis, -1.f, 1.f), _speed, _torque);
    });
    _onStop = model.OnStopMove.Subscribe([this] {
        if (_drive) _drive->Release();
    });
    // A broken base no longer listens; its motors keep their last state.
    _onDie = part.OnDie.Subscribe([this](Core::DeathReason) {
        _onMove.Reset();
        _onStop.Reset();
    });
}

// --- Winch ---

CranePartLiftModel::CranePartLiftModel() {
    _onHookPickUp = _hooks.OnPickUpCargo.Subscribe([this](Cargo::CargoObject& cargo) { PickUpCargo(&cargo); });
    // The hooks have let go already (the cargo died, or this model asked them to): only the books are kept.
    _onHookDrop = _hooks.OnDropCargo.Subscribe([this] { DropCargo(); });
}

void CranePartLiftModel::PickUpCargo(void* cargo) {
    _isPickedUp = true;
    OnPickUpCargo(cargo);
    _cargos.push_back(cargo);
}

void CranePartLiftModel::DropCargo() {
    if (!_isPickedUp) return;
    _isPickedUp = false;
    OnDropCargo(_cargos);
    _cargos.clear();
    _hooks.DropCargo();  // nothing when the hooks started it: they have forgotten their cargo first
}

void CranePartLiftModel::SetActive(bool isActive, bool force) {
    if (isActive == _isActive && !force) return;
    _isActive = isActive;
    OnSetActive(isActive);
}

CraneLiftView::CraneLiftView(CranePartController& part, CranePartLiftModel& model, engine::HingeJoint& drumJoint,
                             engine::RigidBody& drum, float drumRadius, const CranePartStageTemplate& origin)
    : _part(part),
      _drumJoint(drumJoint),
      _drum(drum),
      _radius(drumRadius),
      _liftForce(origin.LiftForce > 0 ? origin.LiftForce : Config::ConfigModel::Crane::DefLiftForce),
      _torque(origin.WinchTorque > 0 ? origin.WinchTorque : 50) {
    _drumJoint.SetUseMotor(true);
    _drumJoint.SetMaxMotorTorque(_torque);
    _drumJoint.SetMotorSpeed(0);
    _onLift = model.OnLift.Subscribe([this](float axis) {
        _axis = std::clamp(axis, -1.f, 1.f);
        // The drum's hinge sits on the drum and holds the housing, so a positive speed turns the drum clockwise
        // under the housing: the rope's side (the left) rises and the rope winds.
        _drumJoint.SetMotorSpeed(_liftForce * _axis);
    });
    _onStop = model.OnStopLift.Subscribe([this] {
        _axis = 0;
        _drumJoint.SetMotorSpeed(0);
    });
    _onDie = part.OnDie.Subscribe([this](Core::DeathReason) {
        _onLift.Reset();
        _onStop.Reset();
        _axis = 0;
    });
}

float CraneLiftView::RatedRopeSpeed() const { return _liftForce * kDegToRad * _radius; }

void CraneLiftView::AttachRope(Rope::RopeView& rope, Core::IDeathController* life) {
    const auto& bones = rope.Bones();
    if (bones.size() < 3) return;
    _rope = &rope;
    _onRopeCleared = rope.OnCleared.Subscribe([this] { _rope = nullptr; });
    _onRopeDie.Reset();
    if (life)
        _onRopeDie = life->OnDie.Subscribe([this](Core::DeathReason) {
            _rope = nullptr;
            _onRopeCleared.Reset();
        });
    _segment = rope.SegmentLength();
    _minLink = _radius + rope.Origin().BoneRadius + 0.02f;
    const engine::Vec2 centre = _drum.Position();

    // The first bone moves from the drum's rim to its centre and hangs there.
    Rope::BoneView& first = *bones[0];
    for (engine::Joint* j : engine::Joint::OnObject(first.Owner()))
        if (dynamic_cast<engine::HingeJoint*>(j)) j->Destroy();
    Teleport(first.Body(), centre, _drum.Velocity());
    SetTriggers(first.Body(), true);
    engine::HingeJoint::Settings hinge;
    hinge.ConnectedBody = &_drum;
    hinge.AutoConfigureConnectedAnchor = false;
    first.Owner().AddComponent<engine::HingeJoint>(hinge);

    DampRope(rope, kRopeDamping);
    _firstFree = 1;
    const float d = Length(bones[1]->Body().Position() - centre);
    _maxFirstLink = std::max(d, _minLink + _segment);
    SetLinkLength(1, std::max(d, _minLink));
}

float CraneLiftView::LinkLength(int bone) const {
    engine::DistanceJoint* j = _rope->Bones()[size_t(bone)]->DistJoint();
    if (!j || !j->IsAlive()) return 0;
    return static_cast<b2DistanceJoint*>(j->B2Joint())->GetLength();
}

void CraneLiftView::SetLinkLength(int bone, float length) {
    engine::DistanceJoint* j = _rope->Bones()[size_t(bone)]->DistJoint();
    if (!j || !j->IsAlive()) return;
    auto* dj = static_cast<b2DistanceJoint*>(j->B2Joint());
    // Min and max follow the length so the link stays rigid; the order keeps min ≤ max throughout.
    if (length < dj->GetLength()) {
        dj->SetMinLength(length);
        dj->SetLength(length);
        dj->SetMaxLength(length);
    } else {
        dj->SetMaxLength(length);
        dj->SetLength(length);
        dj->SetMinLength(length);
    }
    dj->GetBodyA()->SetAwake(true);
    dj->GetBodyB()->SetAwake(true);
}

float CraneLiftView::PaidOutLength() const {
    if (!_rope) return 0;
    float sum = 0;
    const int n = int(_rope->Bones().size());
    for (int i = _firstFree; i < n; ++i) sum += LinkLength(i);
    return sum;
}

float CraneLiftView::Stretch() const {
    if (!_rope) return 0;
    const auto& bones = _rope->Bones();
    float set = 0, actual = 0;
    const engine::Vec2 centre = _drum.Position();
    for (int i = _firstFree; i < int(bones.size()); ++i) {
        set += LinkLength(i);
        const engine::Vec2 prev = i == _firstFree ? centre : bones[size_t(i - 1)]->Body().Position();
        actual += Length(bones[size_t(i)]->Body().Position() - prev);
    }
    return set > 0 ? (actual - set) / set : 0;
}

void CraneLiftView::Reel(float dl) {
    const auto& bones = _rope->Bones();
    const int n = int(bones.size());
    const engine::Vec2 centre = _drum.Position();
    float len = LinkLength(_firstFree) - dl;
    // Winding: the first free bone is taken in once it reaches the drum; the next one's link then runs to the
    // centre, and what was left of this step's winding comes off it.
    while (dl > 0 && len < _minLink) {
        if (_firstFree >= n - 1) {
            len = _minLink;  // the last bone (the hook's) always stays out
            break;
        }
        const float overshoot = _minLink - len;
        engine::RigidBody& in = bones[size_t(_firstFree)]->Body();
        Teleport(in, centre, _drum.Velocity());
        SetTriggers(in, true);
        SetLinkLength(_firstFree, kParkedLink);
        ++_firstFree;
        // The next link now reaches from the drum's centre: as long as the two links were when set (not as
        // long as the rope happens to be stretched, which the winch would otherwise swallow).
        const float d = Length(bones[size_t(_firstFree)]->Body().Position() - centre);
        len = std::min(d, _minLink + LinkLength(_firstFree)) - overshoot;
    }
    // Paying out: once the free link is a whole segment longer than the shortest, a waiting bone comes out
    // between it and the drum.
    while (dl < 0 && len > _minLink + _segment && _firstFree > 1) {
        const engine::Vec2 toFree = bones[size_t(_firstFree)]->Body().Position() - centre;
        const float d = Length(toFree);
        const engine::Vec2 dir = d > 1e-4f ? toFree * (1.f / d) : engine::Vec2{0, -1};
        const float rest = len - _segment;
        SetLinkLength(_firstFree, _segment);
        --_firstFree;
        engine::RigidBody& out = bones[size_t(_firstFree)]->Body();
        Teleport(out, centre + dir * rest, _drum.Velocity());
        SetTriggers(out, false);
        len = rest;
    }
    if (_firstFree == 1) len = std::min(len, _maxFirstLink);
    SetLinkLength(_firstFree, std::max(len, _minLink));
}

void CraneLiftView::FixedTick(float dt) {
    if (!_rope || _rope->Bones().size() < 3 || _firstFree >= int(_rope->Bones().size())) return;
    // The pull is read one link below the drum: the link the winch shortens itself reads its own jerks.
    const size_t below = std::min(size_t(_firstFree + 1), _rope->Bones().size() - 1);
    engine::DistanceJoint* link = _rope->Bones()[below]->DistJoint();
    const float pull = link && link->IsAlive() ? Length(link->ReactionForce()) : 0;
    _tension += (pull - _tension) * std::min(1.f, dt / 0.3f);
    const float needed = _tension * _radius;
    const float rated = RatedRopeSpeed();
    float speed = _axis * rated;                   // + winds
    if (needed > _torque && speed > 0) speed = 0;  // the drum stalls under a load past its torque
    // Far past its torque the drum slips and pays out whatever the input.
    const float over = needed / _torque - 1.25f;
    if (over > 0) speed = std::min(speed, -rated * std::min(1.f, over));
    if (speed == 0) return;
    Reel(speed * dt);
    // The drum pulls the whole rope at once: every free bone (and the hook) moves along the rope toward the drum
    // at the reeling speed, keeping whatever swing it has across it. Shortening only the link at the drum would
    // leave the chain to stretch until the pull had travelled down it.
    const auto& bones = _rope->Bones();
    const engine::Vec2 carrier = _drum.Velocity();
    auto alongRope = [&](engine::RigidBody& body, engine::Vec2 towards) {
        const engine::Vec2 d = towards - body.Position();
        const float len = Length(d);
        if (len < 1e-4f) return;
        const engine::Vec2 dir = d * (1.f / len);
        const engine::Vec2 v = body.Velocity();
        const engine::Vec2 rel = v - carrier;
        const float along = rel.x * dir.x + rel.y * dir.y;
        body.SetVelocity(v + dir * (speed - along));
    };
    engine::Vec2 previous = _drum.Position();
    for (size_t i = size_t(_firstFree); i < bones.size(); ++i) {
        const engine::Vec2 here = bones[i]->Body().Position();
        alongRope(bones[i]->Body(), previous);
        previous = here;
    }
    if (_rope->Hook()) alongRope(_rope->Hook()->Body(), previous);
}

void CraneLiftView::OnDestroy() {
    _onLift.Reset();
    _onStop.Reset();
    _onDie.Reset();
    _onRopeCleared.Reset();
    _onRopeDie.Reset();
    _rope = nullptr;
}

// --- Strength ---

CranePartStrengthController::CranePartStrengthController(CranePartController& part, const engine::Clock& clock)
    : AHurtableController(clock), _part(part), _peakReaction(part.Item().Strength > 0 ? part.Item().Strength : 1) {
    _contacts.reserve(kMaxContacts);
}

float CranePartStrengthController::ContactImpulse(float tangentImpulse, bool onCargoGround) {
    const float a = std::fabs(tangentImpulse);
    return onCargoGround ? a * 0.01f : a;
}

void CranePartStrengthController::Check() {
    if (_part.IsDead() || !CanHurt()) return;
    if (_cargoGroundLayer == -2) {
        engine::PhysicsWorld* world = engine::PhysicsWorld::Find(_part.Root().GetScene());
        _cargoGroundLayer = world ? world->Layers().IndexOf(Config::TagHelper::CargoGround) : -1;
    }
    float total = 0;
    engine::Vec2 sum{};
    int count = 0;
    for (engine::RigidBody* rb : _part.AllBodies()) {
        rb->GetContacts(_contacts, kMaxContacts);
        for (const engine::ContactInfo& c : _contacts) {
            total += ContactImpulse(c.TangentImpulse, _cargoGroundLayer >= 0 && c.OtherLayer == _cargoGroundLayer);
            sum = sum + c.Point;
            ++count;
        }
    }
    Apply(total, count > 0 ? sum * (1.f / float(count)) : _midPos);
}

void CranePartStrengthController::Apply(float totalImpulse, engine::Vec2 midPos) {
    if (_part.IsDead()) return;
    _midPos = midPos;
    _tension = std::isfinite(totalImpulse) ? totalImpulse / _peakReaction : 0;
    if (_tension > kMinTension) {
        if (_tension >= 1) {
            Break();
            return;
        }
        if (!_sparks) CreateSparks();
        if (!_sparks->IsEmitting()) {
            _sparks->Owner().SetActive(true);
            _sparks->Play();
        }
        _sparks->Owner().GetTransform().SetPosition({midPos.x, midPos.y, 0});
        _sparks->Settings.RateOverTime = kSparksRate * _tension;
    } else if (_sparks && _sparks->IsEmitting()) {
        _sparks->Stop();
    }
}

void CranePartStrengthController::CreateSparks() {
    engine::RigidBody* main = _part.MainBody();
    engine::Entity& host = main ? main->Owner() : _part.Root();
    engine::Entity& e = host.CreateChild("MalfunctionSparks");
    engine::ParticleEmitterSettings s;
    s.Looping = true;
    s.PlayOnStart = false;
    s.StartLifetime = {0.2f, 0.45f};
    s.StartSpeed = {2, 5};
    s.StartSize = {0.05f, 0.1f};
    s.StartColor = {1, 0.8f, 0.3f, 1};
    s.GravityModifier = 1;
    s.RateOverTime = kSparksRate;
    s.SpreadAngle = 70;
    s.MaxParticles = 200;
    _sparks = &e.AddComponent<engine::ParticleEmitter>(s);
    _sparks->SetSortingOrder(200);
}

bool CranePartStrengthController::SparksPlaying() const { return _sparks && _sparks->IsEmitting(); }
float CranePartStrengthController::SparksRate() const { return SparksPlaying() ? _sparks->Settings.RateOverTime : 0; }

void CranePartStrengthController::Break() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Find(_part.Root().GetScene());
    const int defaultLayer = world ? std::max(0, world->Layers().IndexOf(Config::TagHelper::Default)) : 0;
    for (engine::RigidBody* rb : _part.AllBodies()) {
        // One joint per body: further joints on the object and those other parts hold to it stay.
        for (engine::Joint* j : engine::Joint::OnObject(rb->Owner()))
            if (j->IsAlive()) {
                j->Destroy();
                break;
            }
        rb->Owner().SetLayer(defaultLayer);
        int n = 0;
        for (engine::Collider* c : rb->Colliders()) {
            if (n++ >= 3) break;
            c->SetTrigger(false);
        }
    }
    if (_sparks) _sparks->Stop();
    OnBreak();
    if (!_part.IsDead()) _part.Die(Core::DeathReason::Silent);
}

// --- Position saver ---

engine::Vec2 CranePartPositionSaverController::PosOffset() const {
    engine::RigidBody* rb = _part.MainBody();
    return rb && _saved ? rb->Position() - _initPos : engine::Vec2{};
}

void CranePartPositionSaverController::LateTick(float) {
    if (_saved) return;
    if (engine::RigidBody* rb = _part.MainBody()) _initPos = rb->Position();
    _saved = true;
}

}  // namespace Crane
