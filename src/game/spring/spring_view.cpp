/*
 * Builds a spring between two bodies, keeps its picture on the joint's anchors and takes it apart
 * again. The factory turns a record into SpringSettings and adds a view to a new object; the
 * view's OnAwake then makes the line, the loops, the joint and the controller. Each fixed step may
 * break the spring by its load, and each late tick redraws it. Every death goes through the
 * controller's Die, whose OnDie handler releases the joint and destroys the object. The joint
 * pointer lives in the controller and is cleared before anything that could destroy the joint a
 * second time.
 */
#include "game/spring/spring_view.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/rng.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/spring_joint.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_static_repository.hpp"
#include "game/spring/spring_look.hpp"
#include "game/spring/springs_static_repository.hpp"
#include "game/storage/dad_spring.hpp"

namespace Spring {

namespace {

// On the first body's object: the joint itself. It tells the spring when that object goes (a part removed or
// broken off), so the spring never touches a joint that is gone.
class SpringJointHolder : public engine::Component {
public:
    explicit SpringJointHolder(std::function<void()> onGone) : _onGone(std::move(onGone)) {}
    // ReleaseJoint calls this before it destroys the holder object itself; otherwise that
    // destruction would report back as if the first body's object had gone.
    void Forget() { _onGone = nullptr; }

protected:
    void OnDestroy() override {
        // The callback is moved into a local first, so the call does not run out of the member,
        // which the callback's own effects may reach.
        if (auto gone = std::move(_onGone)) gone();
    }

private:
    std::function<void()> _onGone;
};

// Turns a world point into the frame of the body's object, the frame in which both anchors are
// kept.
engine::Vec2 ObjectPoint(const engine::RigidBody& body, engine::Vec2 world) {
    return body.Owner().GetTransform().InverseTransformPoint(world);
}

}  // namespace

// Both corners come in as world points and are stored in body frames, so the anchors stay right
// however the bodies move afterwards. IsLive is left at its default.
SpringSettings SpringSettings::ForDesign(::Spring::SpringType type, engine::RigidBody& from,
                                         engine::Vec2 fromCornerWorld, engine::RigidBody& to,
                                         engine::Vec2 toCornerWorld) {
    SpringSettings s;
    s.SpringType = type;
    s.FromBody = &from;
    s.Anchor = ObjectPoint(from, fromCornerWorld);
    s.ToBody = &to;
    s.ConnectedAnchor = ObjectPoint(to, toCornerWorld);
    return s;
}

// Either object may be a child of the one that carries the body, so a missing body is looked for
// on the parents. An anchor given on such a child goes through world space into the body's frame.
// FromBody can still end up null, and then SpringFactory::Create refuses the record.
SpringSettings SpringSettings::ForLive(::Spring::SpringType type, engine::Entity& fromLive, engine::Entity& toLive,
                                       engine::Vec2 anchor, engine::Vec2 connectedAnchor) {
    SpringSettings s;
    s.SpringType = type;
    s.IsLive = true;
    s.FromBody = fromLive.GetComponent<engine::RigidBody>();
    if (!s.FromBody) s.FromBody = fromLive.GetComponentInParent<engine::RigidBody>();
    // The anchor is given on the live object; the joint sits on its body's object.
    if (s.FromBody) s.Anchor = ObjectPoint(*s.FromBody, fromLive.GetTransform().TransformPoint(anchor));
    s.ToBody = toLive.GetComponent<engine::RigidBody>();
    if (!s.ToBody) s.ToBody = toLive.GetComponentInParent<engine::RigidBody>();
    const bool unset = connectedAnchor == engine::Vec2{0, 0};
    const engine::Vec2 world = toLive.GetTransform().TransformPoint(connectedAnchor);
    // With a second body the anchor is in that body's frame; without one it is a fixed world
    // point, as Redraw also reads it.
    if (s.ToBody)
        s.ConnectedAnchor = ObjectPoint(*s.ToBody, world);
    else
        s.ConnectedAnchor = unset ? toLive.GetTransform().Position().xy() : world;
    return s;
}

engine::Color SpringStrengthController::StrainColor(float load) {
    // A load that is infinite or not a number counts as full strain, because clamp would let a NaN
    // through into the colour. A load of 0.25 gives (1, 0.75, 0.75), and anything from 1 up gives
    // pure red.
    const float t = std::clamp(std::isfinite(load) ? load : 1.f, 0.f, 1.f);
    return {1, 1 - t, 1 - t, 1};
}

// A null clock means the engine's global one. The grace period starts from, and is checked
// against, this same clock.
SpringView::SpringView(const SpringTemplate& origin, SpringSettings settings, const Rope::RopesStaticRepository* ropes,
                       SpringBreakServices breakServices, const engine::Clock* clock)
    : _origin(origin),
      _settings(settings),
      _ropes(ropes),
      _break(std::move(breakServices)),
      _clock(clock ? clock : &engine::Time()) {}

SpringView::~SpringView() = default;

// A negative value in the settings means "not set", and the template's value is used; zero is a
// real override. Frequency follows the same rule.
float SpringView::DampingRatio() const {
    return _settings.DampingRatio >= 0 ? _settings.DampingRatio : _origin.DampingRatio;
}
float SpringView::Frequency() const { return _settings.Frequency >= 0 ? _settings.Frequency : _origin.Frequency; }

// The joint has to exist before the controller that records it, and the controller before the
// first Redraw, which reaches the joint through it. Without a first body there is no joint, and
// the controller holds null.
void SpringView::OnAwake() {
    _line = &Owner().AddComponent<engine::LineRenderer>();
    _line->SetUseWorldSpace(true);
    _line->SetSortingOrder(kSpringSortingOrder);
    _loop0 = &SpringLoopView::Create(Owner(), _origin.Look.Width);
    _loop1 = &SpringLoopView::Create(Owner(), _origin.Look.Width);

    engine::SpringJoint* joint = nullptr;
    if (_settings.FromBody) {
        // The joint binds the nearest body on or above its object: a child of the first body's object at no
        // offset, so the anchor is in that object's space.
        engine::Entity& holder = _settings.FromBody->Owner().CreateChild("SpringJoint");
        engine::SpringJoint::Settings js;
        js.ConnectedBody = _settings.ToBody;
        js.Anchor = _settings.Anchor;
        js.ConnectedAnchor = _settings.ConnectedAnchor;
        // Both anchors are already worked out in the settings, so the joint must not replace the
        // second one with its own.
        js.AutoConfigureConnectedAnchor = false;
        js.Frequency = Frequency();
        js.DampingRatio = DampingRatio();
        joint = &holder.AddComponent<engine::SpringJoint>(js);
        // The first body's object going (its part removed or broken off) takes the spring along.
        holder.AddComponent<SpringJointHolder>([this] {
            if (!_controller) return;
            // Cleared before Die, so that the OnDie handler's ReleaseJoint finds nothing left to
            // destroy: the joint is already going with its object.
            _controller->_joint = nullptr;
            _controller->Die(Core::DeathReason::Silent);
        });
    }
    _controller = std::make_shared<SpringController>(_settings, joint);
    // The one place where a death of any reason turns into the end of the joint and of this
    // object.
    _onDie = _controller->OnDie.Subscribe([this](Core::DeathReason) {
        ReleaseJoint();
        Owner().Destroy();
    });
    // A live spring gets no strength controller, and CheckStrength returns at once when there is
    // none. That alone keeps live springs from being tinted or broken.
    if (!_settings.IsLive)
        _strength = std::make_unique<SpringStrengthController>(_origin.Strength, _clock->Time,
                                                               Config::ConfigModel::Helthable::DontHurtTime);
    // The tint comes first and is made for a line without points, so it records a drawn length of
    // 0. Redraw then sets the points and, for a spring of visible length, tints again for the real
    // length.
    ApplyTint({1, 1, 1, 1});
    Redraw();
}

// Does nothing when there is no joint or it was released before, so both the death handler and
// OnDestroy may call it.
void SpringView::ReleaseJoint() {
    engine::SpringJoint* joint = _controller ? _controller->_joint : nullptr;
    if (!joint) return;
    // The pointer goes first and the holder's callback next; only then is the joint destroyed, so
    // nothing set off by the destruction finds it through the controller.
    _controller->_joint = nullptr;
    if (auto* holder = joint->Owner().GetComponent<SpringJointHolder>()) holder->Forget();
    joint->Destroy();
    joint->Owner().Destroy();
}

// Lays the coil look on the line for its present length and remembers both length and tint, which
// Redraw compares and reuses. A line with fewer than two points counts as length 0. The loops take
// the line's start colour after the look has been applied, so they match the wire.
void SpringView::ApplyTint(engine::Color tint) {
    if (!_line) return;
    const engine::Vec2 a = _line->PositionCount() >= 2 ? _line->GetPosition(0).xy() : engine::Vec2{};
    const engine::Vec2 b = _line->PositionCount() >= 2 ? _line->GetPosition(1).xy() : engine::Vec2{};
    _drawnLength = (b - a).Magnitude();
    ApplyCoilLook(*_line, _origin.Look, _drawnLength, tint);
    _strainColor = tint;
    const engine::Color start = _line->StartColor();
    if (_loop0) _loop0->SetColor(start);
    if (_loop1) _loop1->SetColor(start);
}

void SpringView::Redraw() {
    if (!_line) return;
    engine::Vec2 p0, p1;
    if (engine::SpringJoint* joint = Joint(); joint && joint->IsAlive()) {
        p0 = joint->WorldAnchor();
        p1 = joint->WorldConnectedAnchor();
    } else if (_settings.FromBody && _line->PositionCount() < 2) {
        // Without a living joint the ends are placed once from the settings; a line that already
        // has its points keeps them. A missing second body means the connected anchor is a world
        // point.
        p0 = _settings.FromBody->Owner().GetTransform().TransformPoint(_settings.Anchor);
        p1 = _settings.ToBody ? _settings.ToBody->Owner().GetTransform().TransformPoint(_settings.ConnectedAnchor)
                              : _settings.ConnectedAnchor;
    } else {
        return;
    }
    _line->SetPositions({{p0.x, p0.y, 0}, {p1.x, p1.y, 0}});
    const engine::Vec2 d = p0 - p1;
    // Ends closer than about 0.00001 have no usable direction, so the loops get a zero vector
    // instead of a division by almost nothing. Otherwise each loop's vector points away from the
    // other end.
    const engine::Vec2 up = d.SqrMagnitude() < 1e-10f ? engine::Vec2{} : d.Normalized();
    if (_loop0) _loop0->Place(p0, up);
    if (_loop1) _loop1->Place(p1, up * -1.f);
    // The coil keeps its turns per unit length as the spring stretches.
    const float length = d.Magnitude();
    // The look is rebuilt only when the length has changed by more than half a coil since the last
    // time. With a coil length of 0.2, stretching from 1.00 to 1.08 keeps the look and 1.11 renews
    // it, in the tint last used.
    if (std::abs(length - _drawnLength) > _origin.Look.CoilLength * 0.5f) ApplyTint(_strainColor);
}

void SpringView::CheckStrength() {
    if (!_strength || _broken) return;
    engine::SpringJoint* joint = Joint();
    if (!joint || !joint->IsAlive()) return;
    // The load is measured even during the grace time, so LastLoad is current, but tint and break
    // wait until CanHurt allows them.
    _lastLoad = SpringStrengthController::Load(joint->ReactionForce().Magnitude(), _strength->Strength());
    if (!_strength->CanHurt(_clock->Time)) return;
    ApplyTint(SpringStrengthController::StrainColor(_lastLoad));
    if (_lastLoad >= 1) BreakOut();
}

// Builds the pieces while the joint still gives its end points, then announces the break and dies.
// Without the rope template, a living joint or a first body, the spring goes without pieces; only
// the missing template is logged.
void SpringView::BreakOut() {
    if (_broken) return;
    // Set before anything else, so neither a repeated call nor a later strength check can break
    // the spring twice.
    _broken = true;
    engine::SpringJoint* joint = Joint();
    const Rope::RopeTemplate* piece = _ropes ? _ropes->Get(Rope::RopeType::Rope1) : nullptr;
    if (joint && joint->IsAlive() && piece && _settings.FromBody) {
        // The pieces look like the spring they were.
        Rope::RopeTemplate look = *piece;
        look.Look.Width = _origin.Look.Width * 0.6f;
        look.Look.Color = _origin.Look.Color;
        look.Look.Accent = _origin.Look.Accent;
        look.Look.Pattern = Rope::RopePattern::Twisted;
        look.Look.PatternLength = std::max(0.05f, _origin.Look.CoilLength);
        look.Look.WidthCurve = engine::Curve::Constant(1);

        // The pieces run from the connected body's end S to the first body's end E, which is why
        // the first piece attaches to ToBody and the last one to FromBody.
        const engine::Vec2 s2 = joint->WorldConnectedAnchor(), e2 = joint->WorldAnchor();
        const engine::Vec3 S{s2.x, s2.y, 0}, E{e2.x, e2.y, 0};
        const engine::Vec3 d = E - S;
        engine::Rng& rng = engine::Rng::Global();
        // The upper bound is left out, so c is 2 or 3. The loop runs up to and including c, which
        // makes 3 or 4 pieces.
        const int c = rng.RangeInt(2, 4);
        engine::Scene& scene = Owner().GetScene();
        engine::Vec3 from = S;
        for (int i = 0; i <= c; ++i) {
            engine::Vec3 to = E;
            if (i < c) {
                const float r = rng.Range(-0.1f, 0.1f);
                // Each inner piece is an even share of the line, varied by up to a tenth in the
                // divisor. With c = 2 a share is between 0.303 and 0.370 of the length, so two of
                // them cover at most 0.741. With c = 3, three cover at most 0.833. The last piece
                // therefore always has some length left to reach E.
                to = from + d * (1.f / (float(c + 1) * (1 + r)));
                const engine::Vec2 dir = (to - from).xy().Normalized();
                // The vector handed over is the piece's direction turned by 90 degrees, so it
                // stands across the spring.
                if (_break.Sparks) _break.Sparks(to, engine::Vec2{-dir.y, dir.x} * 100.f);
            }
            Rope::RopeSettings rs;
            rs.RopeType = Rope::RopeType::Rope1;
            rs.CreateBroken = true;
            rs.CreateHook = false;
            rs.SceneType = _break.SceneType;
            rs.Path = {from, to};
            if (i == 0) {
                rs.AttachTo = _settings.ToBody;
                rs.AttachToAnchor = _settings.ConnectedAnchor;
            }
            if (i == c) {
                rs.FinalAttachTo = _settings.FromBody;
                rs.FinalAttachToAnchor = _settings.Anchor;
            }
            engine::Entity& e = _break.RopeParent ? _break.RopeParent->CreateChild("SpringPiece " + std::to_string(i))
                                                  : scene.CreateEntity("SpringPiece " + std::to_string(i));
            auto& rope = e.AddComponent<Rope::RopeView>(look, std::move(rs), nullptr);
            rope.Generate();
            // Only the pointer is kept; the piece's object belongs to the rope parent or to the
            // scene.
            _pieces.push_back(&rope);
            from = to;
        }
    } else if (!piece) {
        engine::Log::Warning("The {} spring breaks without pieces: the rope catalogue has no Rope1",
                             ToString(SpringType()));
    }
    // Raised before Die, while the view, its joint and the list of pieces can still be read by the
    // listeners.
    OnBreak(*this);
    if (_controller) _controller->Die(Core::DeathReason::Silent);
}

void SpringView::FixedTick(float) { CheckStrength(); }

void SpringView::LateTick(float) {
    // The connected body went away: the joint is gone and the spring with it.
    if (engine::SpringJoint* joint = Joint(); joint && !joint->IsAlive() && _controller) {
        _controller->Die(Core::DeathReason::Silent);
        return;
    }
    // Drawn in the late tick because the bodies, and with them the anchors, may have moved since
    // the last one.
    Redraw();
}

void SpringView::OnDestroy() {
    // The subscription is dropped first: the Die below would otherwise run the handler that
    // destroys this object, which is already being destroyed. Other listeners of the controller
    // still hear the death.
    _onDie = {};
    ReleaseJoint();
    if (_controller && !_controller->IsDead()) _controller->Die(Core::DeathReason::Silent);
    _pieces.clear();
}

// The stored kind is a plain number, so it is checked against the real kinds before it becomes a
// SpringType. The anchors are taken as they are, without conversion.
SpringView* SpringFactory::CreateStored(const Storage::DadSpring& stored, engine::RigidBody& from, engine::Vec2 anchor,
                                        engine::RigidBody& to, engine::Vec2 connectedAnchor, engine::Entity* parent) {
    auto kind = SpringTypeFromNumber(stored.SpringType);
    if (!kind) {
        engine::Log::Warning("You forgot to implement Factory for Spring View with Type {} !!!", stored.SpringType);
        return nullptr;
    }
    SpringSettings s;
    s.SpringType = *kind;
    s.FromBody = &from;
    s.Anchor = anchor;
    s.ToBody = &to;
    s.ConnectedAnchor = connectedAnchor;
    s.Parent = parent;
    return Create(s);
}

// Refuses a record before any object is made, so a failure leaves nothing behind in the scene.
SpringView* SpringFactory::Create(const SpringSettings& settings) {
    const SpringTemplate* origin = _catalogue.Get(settings.SpringType);
    if (!origin) {
        engine::Log::Warning("You forgot to implement Factory for Spring View with Type {} !!!",
                             int(settings.SpringType));
        return nullptr;
    }
    if (!settings.FromBody) {
        engine::Log::Warning("A {} spring without a first body is not built", ToString(settings.SpringType));
        return nullptr;
    }
    engine::Entity& e = settings.Parent ? settings.Parent->CreateChild("Spring " + ToString(settings.SpringType))
                                        : _scene.CreateEntity("Spring " + ToString(settings.SpringType));
    // No clock is passed, so a spring built here runs on the engine's global time.
    return &e.AddComponent<SpringView>(*origin, settings, _ropes, _break);
}

}  // namespace Spring
