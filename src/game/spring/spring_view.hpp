// A spring as a body: a damped spring joint between two bodies, anchored where the player joined them, drawn as
// a coil with a loop at each end that follows the bodies. Design springs show their load from white to red and
// break into loose pieces of rope when it reaches their strength; live springs do neither.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/core/hurt_grace.hpp"
#include "game/spring/spring_settings.hpp"
#include "game/spring/spring_template.hpp"

namespace engine {
struct Clock;
class LineRenderer;
class Scene;
class SpringJoint;
}  // namespace engine

namespace Storage {
struct DadSpring;
}
namespace Rope {
class RopesStaticRepository;
class RopeView;
}  // namespace Rope

namespace Spring {

class SpringLoopView;
class SpringView;
class SpringsStaticRepository;

// The spring's life: its joint and its record. Dying destroys the joint and the spring's object.
class SpringController : public Core::ADeathController {
public:
    SpringController(SpringSettings settings, engine::SpringJoint* joint) : _settings(settings), _joint(joint) {}
    engine::SpringJoint* Joint() const { return _joint; }
    const SpringSettings& Settings() const { return _settings; }

private:
    friend class SpringView;
    SpringSettings _settings;
    engine::SpringJoint* _joint;
};

// Design springs only: load = |reaction| / strength, drawn as a white-to-red tint, breaking at 1.
class SpringStrengthController {
public:
    static constexpr int STRENGTH_SEGMENTS_CNT = 2;
    SpringStrengthController(float strength, float bornTime, float graceTime)
        : _strength(strength), _grace(bornTime, graceTime) {}

    static float Load(float reaction, float strength) { return strength > 0 ? reaction / strength : 1; }
    // White at no load, (1, 1 − t, 1 − t) with t the load clamped to 0..1.
    static engine::Color StrainColor(float load);

    float Strength() const { return _strength; }
    void SetStrength(float strength) { _strength = strength; }
    bool CanHurt(float now) { return _grace.CanHurt(now); }
    Core::HurtGrace& Grace() { return _grace; }

private:
    float _strength;
    Core::HurtGrace _grace;
};

class SpringView : public engine::Component {
public:
    // `origin` is copied; `ropes` (the rope catalogue, for the pieces of a broken spring) may be null, and then a
    // breaking spring just goes.
    SpringView(const SpringTemplate& origin, SpringSettings settings, const Rope::RopesStaticRepository* ropes,
               SpringBreakServices breakServices, const engine::Clock* clock = nullptr);
    ~SpringView() override;

    ::Spring::SpringType SpringType() const { return _origin.SpringType; }
    float Strength() const { return _origin.Strength; }
    float DampingRatio() const;
    float Frequency() const;
    float InitPrice() const { return _origin.InitPrice; }
    const std::string& Icon() const { return _origin.Icon; }
    const std::string& Label() const { return _origin.Label; }
    const SpringTemplate& Origin() const { return _origin; }
    engine::LineRenderer* Lr() const { return _line; }
    SpringController* Controller() const { return _controller.get(); }
    engine::SpringJoint* Joint() const { return _controller ? _controller->Joint() : nullptr; }
    SpringStrengthController* StrengthController() const { return _strength.get(); }
    SpringLoopView* Loop(int i) const { return i == 0 ? _loop0 : _loop1; }
    bool IsBroken() const { return _broken; }
    // The last load measured (|reaction| / strength); 0 for live springs.
    float LastLoad() const { return _lastLoad; }
    engine::Color StrainColor() const { return _strainColor; }
    // The pieces a break made (they are objects of their own and outlive the spring).
    const std::vector<Rope::RopeView*>& Pieces() const { return _pieces; }

    // Puts the line's ends on the anchors and the loops on the ends.
    void Redraw();
    // One physics step's strength check: measures the load, tints the line, breaks at 1 (design springs past
    // their grace time). Runs on every fixed step; tests that step the world by hand call it.
    void CheckStrength();
    // Replaces the spring with 3 or 4 loose rope pieces along its line, the first hanging from the connected
    // body and the last hinged to the first body; then the spring dies.
    void BreakOut();

    engine::Signal<SpringView&> OnBreak;

protected:
    void OnAwake() override;
    void FixedTick(float dt) override;
    void LateTick(float dt) override;
    void OnDestroy() override;

private:
    void ApplyTint(engine::Color tint);
    void ReleaseJoint();

    SpringTemplate _origin;
    SpringSettings _settings;
    const Rope::RopesStaticRepository* _ropes;
    SpringBreakServices _break;
    const engine::Clock* _clock;
    std::shared_ptr<SpringController> _controller;
    std::unique_ptr<SpringStrengthController> _strength;
    engine::LineRenderer* _line = nullptr;
    SpringLoopView* _loop0 = nullptr;
    SpringLoopView* _loop1 = nullptr;
    std::vector<Rope::RopeView*> _pieces;
    engine::Subscription _onDie;
    engine::Color _strainColor{1, 1, 1, 1};
    float _lastLoad = 0;
    float _drawnLength = -1;
    bool _broken = false;
};

// Builds spring bodies of any kind from the catalogue. A kind the catalogue lacks builds nothing and says so.
class SpringFactory {
public:
    SpringFactory(engine::Scene& scene, const SpringsStaticRepository& catalogue,
                  const Rope::RopesStaticRepository* ropes, SpringBreakServices breakServices)
        : _scene(scene), _catalogue(catalogue), _ropes(ropes), _break(std::move(breakServices)) {}

    // Null when the kind is not in the catalogue or the record has no first body.
    SpringView* Create(const SpringSettings& settings);
    // A design spring from its stored record, the anchors already in each body's object frame (the crane's
    // assembly works them out from the corners). Null for a kind the catalogue lacks.
    SpringView* CreateStored(const Storage::DadSpring& stored, engine::RigidBody& from, engine::Vec2 anchor,
                             engine::RigidBody& to, engine::Vec2 connectedAnchor, engine::Entity* parent = nullptr);

private:
    engine::Scene& _scene;
    const SpringsStaticRepository& _catalogue;
    const Rope::RopesStaticRepository* _ropes;
    SpringBreakServices _break;
};

}  // namespace Spring
