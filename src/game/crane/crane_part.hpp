// One crane part in a stage: its controller (it can die), its view on the part's root, the rule that names its
// bodies, the drive of a base, the winch of a lifting engine, the strength check that breaks it, and the
// position saver ropes are rebuilt from.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"
#include "game/contact/contact_construction.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/core/a_hurtable_controller.hpp"
#include "game/core/a_utils.hpp"
#include "game/crane/crane_parts_catalogue.hpp"
#include "game/crane/i_base_drive.hpp"
#include "game/dad/dad_item.hpp"
#include "game/hook/hook_lift_model.hpp"
#include "game/rope/i_rope_lift_model.hpp"

namespace engine {
class Entity;
class HingeJoint;
class ParticleEmitter;
class RigidBody;
class WheelJoint;
}  // namespace engine
namespace Rope {
class RopeView;
}

namespace Crane {

class CraneController;
class CranePartLiftModel;
class CraneBaseMoveModel;
class CranePartStrengthController;
class CraneLiftView;

// The physics layer of the parts' frames and base wheels: they touch the ground and cargo but not each other
// (joined parts overlap at their joints) nor rope bones (a rope runs over pulleys and drums, which stay on the
// default layer).
inline constexpr const char* kCranePartLayer = "CranePart";

struct CranePartSettings {
    Dad::DadItem DadItem;              // completed from the garage catalogue
    engine::Entity* Parent = nullptr;  // the crane's root
    CraneController* Crane = nullptr;
};

// Which body lies under a cell. Asked for no particular cell (AUtils::NegativeInfinity) it gives the main body.
class CranePartRigidbodyModel {
public:
    explicit CranePartRigidbodyModel(engine::Entity& root) : _root(root) {}
    virtual ~CranePartRigidbodyModel() = default;
    virtual engine::RigidBody* GetRigidbody(engine::Vec2Int cell) const;

protected:
    engine::Entity& _root;
};
// Rotating wheels: the pulley; lifting engines: the drum. Both whatever the cell.
class CranePartChildRigidbodyModel : public CranePartRigidbodyModel {
public:
    CranePartChildRigidbodyModel(engine::Entity& root, const char* path) : CranePartRigidbodyModel(root), _path(path) {}
    engine::RigidBody* GetRigidbody(engine::Vec2Int cell) const override;

private:
    const char* _path;
};
inline constexpr const char* kRotatorPath = "WorkBody/WheelHolder";
inline constexpr const char* kEnginePath = "WorkBody/StaticRotator/WheelHolder";

class CranePartController : public Core::ADeathController, public Contact::IContactCranePart {
public:
    CranePartController(CranePartSettings settings, engine::Entity& root, int id);

    const Dad::DadItem& Item() const override { return _settings.DadItem; }
    const CranePartSettings& Settings() const { return _settings; }
    int Id() const { return _id; }
    engine::Entity& Root() const { return _root; }

    // The body the part's rigid-body model names for `cell`; the main body for AUtils::NegativeInfinity.
    engine::RigidBody* GetRigidbody(engine::Vec2Int cell = Core::AUtils::NegativeInfinity) const;
    engine::RigidBody* MainBody() const { return GetRigidbody(Core::AUtils::NegativeInfinity); }
    // The frame the part's joints hold (the root's body).
    engine::RigidBody* FrameBody() const;
    // Every body under the part's root, gathered once the part is built.
    const std::vector<engine::RigidBody*>& AllBodies() const { return _allBodies; }
    void CollectBodies();

    void SetRigidbodyModel(std::unique_ptr<CranePartRigidbodyModel> model) { _rigidbodyModel = std::move(model); }
    CraneBaseMoveModel* MoveModel() const { return _moveModel; }
    CranePartLiftModel* LiftModel() const { return _liftModel; }
    CraneLiftView* LiftView() const { return _liftView; }
    CranePartStrengthController* Strength() const { return _strength; }
    void SetMoveModel(CraneBaseMoveModel* m) { _moveModel = m; }
    void SetLiftModel(CranePartLiftModel* m, CraneLiftView* v) {
        _liftModel = m;
        _liftView = v;
    }
    void SetStrength(CranePartStrengthController* s) { _strength = s; }

private:
    CranePartSettings _settings;
    engine::Entity& _root;
    int _id;
    std::unique_ptr<CranePartRigidbodyModel> _rigidbodyModel;
    std::vector<engine::RigidBody*> _allBodies;
    CraneBaseMoveModel* _moveModel = nullptr;
    CranePartLiftModel* _liftModel = nullptr;
    CraneLiftView* _liftView = nullptr;
    CranePartStrengthController* _strength = nullptr;
};

// The part's view on its root: the designer-set category and type, and the owner of the part's small
// composition (its controller and models live as long as the root).
class CranePartView : public engine::Component {
public:
    explicit CranePartView(std::unique_ptr<CranePartController> controller);
    ~CranePartView() override;
    CranePartController& Controller() const { return *_controller; }
    Dad::CranePartCategory CranePartCategory() const { return _controller->Item().CranePartCategory; }
    Dad::CranePartType CranePartType() const { return _controller->Item().CranePartType; }
    // Keeps one more piece of the part's composition alive with it.
    template <typename T>
    T& Own(std::unique_ptr<T> piece) {
        T& ref = *piece;
        _owned.push_back(std::shared_ptr<void>(std::move(piece)));
        return ref;
    }

private:
    std::unique_ptr<CranePartController> _controller;
    std::vector<std::shared_ptr<void>> _owned;
};

// A base's drive input.
class CraneBaseMoveModel {
public:
    void Move(float axis) { OnMove(axis); }
    void StopMove() { OnStopMove(); }
    engine::Signal<float> OnMove;
    engine::Signal<> OnStopMove;
};

// Two sprung motor wheels of a wheeled base.
class WheeledBaseDrive : public IBaseDrive {
public:
    WheeledBaseDrive(engine::RigidBody& frame, std::vector<engine::WheelJoint*> wheels, float wheelRadius)
        : _frame(frame), _wheels(std::move(wheels)), _radius(wheelRadius > 0 ? wheelRadius : 1) {}
    // A positive axis (to the right) turns the wheels clockwise, as fast as rolls maxSpeed over the ground.
    void Drive(float axis, float maxSpeed, float maxTorque) override;
    void Release() override;
    float GroundSpeed() const override;
    const std::vector<engine::WheelJoint*>& Wheels() const { return _wheels; }

private:
    engine::RigidBody& _frame;
    std::vector<engine::WheelJoint*> _wheels;
    float _radius;
};

// Turns a base's drive input into its motors while the part lives.
class BaseMoveController {
public:
    BaseMoveController(CranePartController& part, CraneBaseMoveModel& model, const CranePartStageTemplate& origin);
    void SetDrive(std::unique_ptr<IBaseDrive> drive) { _drive = std::move(drive); }
    IBaseDrive* Drive() const { return _drive.get(); }
    float Speed() const { return _speed; }
    float MaxTorque() const { return _torque; }

private:
    std::unique_ptr<IBaseDrive> _drive;
    float _speed, _torque;
    engine::Subscription _onMove, _onStop, _onDie;
};

// Also what a rope the engine winds knows of it: a rope that breaks lets the engine's cargo go.
class CranePartLiftModel : public Rope::IRopeLiftModel {
public:
    CranePartLiftModel();
    CranePartLiftModel(const CranePartLiftModel&) = delete;
    CranePartLiftModel& operator=(const CranePartLiftModel&) = delete;

    // What the engine's ropes are given as their `CraneLiftModel`: their hooks report to it what they catch, and
    // it lets go of everything when the engine drops. Kept in step with this model both ways, so the player's
    // drop reaches the hooks and a hook losing its cargo (delivered, broken) frees the engine.
    Hook::HookLiftModel& Hooks() { return _hooks; }
    void Lift(float axis) { OnLift(axis); }
    void StopLift() { OnStopLift(); }
    // Cargo comes with the hook; the bookkeeping of picking up and dropping is kept here already.
    void PickUpCargo(void* cargo);
    void DropCargo() override;
    bool HaveCargo() const { return !_cargos.empty(); }
    int CargosCnt() const { return int(_cargos.size()); }
    bool IsActive() const { return _isActive; }
    void SetActive(bool isActive, bool force = false);

    engine::Signal<float> OnLift;
    engine::Signal<> OnStopLift;
    engine::Signal<void*> OnPickUpCargo;
    engine::Signal<const std::vector<void*>&> OnDropCargo;
    engine::Signal<bool> OnSetActive;

private:
    std::vector<void*> _cargos;
    bool _isPickedUp = false;
    bool _isActive = false;
    Hook::HookLiftModel _hooks;
    engine::Subscription _onHookPickUp, _onHookDrop;
};

// The winch: the drum's motor and the rope it reels. The rope's first bone hangs at the drum's centre; the bones
// the drum has taken in wait there too (they no longer touch anything), and the link from the first free bone
// to the drum is shortened as the drum winds and lengthened as it pays out, handing bones over one at a time,
// while the free bones are carried along the rope at the reeling speed so the chain does not stretch.
// Winding at full input moves `LiftForce` degrees of drum a second; a load whose pull on the drum's rim needs
// more torque than the motor has stalls the winding and, past a margin, slips the drum.
class CraneLiftView : public engine::Component {
public:
    CraneLiftView(CranePartController& part, CranePartLiftModel& model, engine::HingeJoint& drumJoint,
                  engine::RigidBody& drum, float drumRadius, const CranePartStageTemplate& origin);
    float LiftForce() const { return _liftForce; }
    float WinchTorque() const { return _torque; }
    float DrumRadius() const { return _radius; }
    engine::HingeJoint& DrumJoint() const { return _drumJoint; }
    engine::RigidBody& Drum() const { return _drum; }
    // Rope speed at full input, world units per second.
    float RatedRopeSpeed() const;

    // Takes the rope the engine holds (built after the parts). With `life`, the rope is let go when it dies
    // (it broke or was rebuilt), since its bones go with it.
    void AttachRope(Rope::RopeView& rope, Core::IDeathController* life = nullptr);
    Rope::RopeView* AttachedRope() const { return _rope; }
    // Length of rope between the drum and the hook along its links, as set (what the winch pays out).
    float PaidOutLength() const;
    // How far the free links are stretched past their set lengths, 0.03 = 3 %.
    float Stretch() const;
    // Last smoothed pull of the rope on the drum, N.
    float Tension() const { return _tension; }

protected:
    void FixedTick(float dt) override;
    void OnDestroy() override;

private:
    void Reel(float dl);
    void SetLinkLength(int bone, float length);
    float LinkLength(int bone) const;

    CranePartController& _part;
    engine::HingeJoint& _drumJoint;
    engine::RigidBody& _drum;
    float _radius, _liftForce, _torque;
    float _axis = 0;
    float _tension = 0;
    Rope::RopeView* _rope = nullptr;
    int _firstFree = 1;  // the first bone not yet taken in
    float _minLink = 0, _segment = 0, _maxFirstLink = 0;
    engine::Subscription _onLift, _onStop, _onDie, _onRopeCleared, _onRopeDie;
};

// The strength check of one part: summed contact impulses over its bodies against its strength, every frame
// after all other updates. A quarter of its strength shows sparks; all of it breaks the part.
class CranePartStrengthController : public Core::AHurtableController {
public:
    static constexpr float kMinTension = 0.25f;
    static constexpr int kMaxContacts = 5;

    CranePartStrengthController(CranePartController& part, const engine::Clock& clock);
    // Reads the contacts and applies the result (skipped while dead or in the first seconds).
    void Check();
    // The rule on a measured frame: tension = impulse / strength; sparks above a quarter, a break at 1.
    void Apply(float totalImpulse, engine::Vec2 midPos);
    // Impulse a contact adds: its friction impulse, a hundredth of it against cargo that serves as ground.
    static float ContactImpulse(float tangentImpulse, bool onCargoGround);

    float Tension() const { return _tension; }
    bool SparksPlaying() const;
    float SparksRate() const;  // particles per second now
    engine::Vec2 MidPos() const { return _midPos; }
    static constexpr float kSparksRate = 60;  // the sparks' designed rate at tension 1

    engine::Signal<> OnBreak;

private:
    void CreateSparks();
    void Break();

    CranePartController& _part;
    float _peakReaction;
    float _tension = 0;
    engine::Vec2 _midPos;
    engine::ParticleEmitter* _sparks = nullptr;
    std::vector<engine::ContactInfo> _contacts;
    int _cargoGroundLayer = -2;
};

// Where a part's main body was once the crane was built, so ropes can be rebuilt where the parts are now.
class CranePartPositionSaverController : public engine::Component {
public:
    explicit CranePartPositionSaverController(CranePartController& part) : _part(part) {}
    engine::Vec2 PosOffset() const;
    bool Saved() const { return _saved; }

protected:
    void LateTick(float) override;

private:
    CranePartController& _part;
    engine::Vec2 _initPos;
    bool _saved = false;
};

}  // namespace Crane
