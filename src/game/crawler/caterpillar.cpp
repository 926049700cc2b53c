/*
 * Lays a closed loop of hinged boxes round the crawler's wheels and keeps it there. The controller
 * works out a rectangle from the wheels' current positions, places the cells on its outline and
 * joins them in a ring; physics moves them from then on. Tick checks from time to time whether the
 * loop still goes round the outer wheels, and puts the same cells back on the outline if not. The
 * view draws one closed line through the cells' middles.
 */
#include "game/crawler/caterpillar.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/crawler/caterpillar_geometry.hpp"
#include "game/crawler/wheel.hpp"

namespace Crawler {

namespace {

engine::Vec2 At(const WheelView& w) {
    const engine::Vec3 p = w.Owner().GetTransform().Position();
    return {p.x, p.y};
}

// How far `p` lies outside the rectangle (0 inside it).
float DistanceOutside(const Core::ArbitraryRect& rect, engine::Vec2 p) {
    const engine::Vec3 s = rect.Start(), d = rect.Dir(), size = rect.Size();
    const float px = p.x - s.x, py = p.y - s.y;
    const float u = px * d.x + py * d.y;   // along the track
    const float v = -px * d.y + py * d.x;  // across it
    // Each distance is 0 while the point is within that side's range. For a rectangle of 4 by 1
    // and a point at u 7, v 5, they are 3 and 4, so the result is 5. This relies on Dir being of
    // unit length.
    const float du = std::max({0.f, -u, u - size.x});
    const float dv = std::max({0.f, -v, v - size.y});
    return std::sqrt(du * du + dv * dv);
}

}  // namespace

// The object's origin lies on the outline at the start of the link, not in the middle of the box,
// so the box's offset has to be carried into world space.
engine::Vec2 CaterpillarCellView::Center() const { return Owner().GetTransform().TransformPoint(_box.Offset()); }

CaterpillarController::CaterpillarController(CaterpillarSettings settings) : _s(std::move(settings)) {}

engine::Transform* CaterpillarController::LeftWheel() const {
    return _leftWheel ? &_leftWheel->Owner().GetTransform() : nullptr;
}
engine::Transform* CaterpillarController::RightWheel() const {
    return _rightWheel ? &_rightWheel->Owner().GetTransform() : nullptr;
}

void CaterpillarController::SortWheels() {
    _leftWheel = _rightWheel = nullptr;
    if (!_s.Wheels || _s.Wheels->empty()) return;
    auto& wheels = *_s.Wheels;
    // Sorts the owner's list in place, so the owner sees the new order too. From here on the front
    // of the list is the left wheel and the back is the right one, which IsPutOn relies on.
    std::sort(wheels.begin(), wheels.end(), [](WheelView* a, WheelView* b) { return At(*a).x < At(*b).x; });
    _leftWheel = wheels.front();
    _rightWheel = wheels.back();
}

Core::ArbitraryRect CaterpillarController::CurrentRect() const {
    TrackWheels tw;
    tw.Radius = _wheelRadius;
    tw.CellThickness = _s.Cell.Thickness;
    if (_leftWheel && _rightWheel) {
        tw.Left = At(*_leftWheel);
        tw.Right = At(*_rightWheel);
    }
    if (_s.Wheels)
        for (WheelView* w : *_s.Wheels)
            if (w != _leftWheel && w != _rightWheel) tw.Middle.push_back(At(*w));
    // With a single wheel, left and right are the same point and give no direction, so the
    // carrier's x axis is handed over as well.
    if (_s.Carrier) tw.FallbackDir = _s.Carrier->Owner().GetTransform().TransformDirection({1, 0});
    return GetWheelsRect(tw);
}

void CaterpillarController::GenerateForWheels() {
    // Cells are made only once: a second call with cells present does nothing. Later corrections
    // move the existing cells through FlushCellsPos.
    if (!_cells.empty() || !_s.Wheels || _s.Wheels->empty()) return;
    SortWheels();
    _wheelRadius = _s.Wheels->front()->Radius();
    const CaterpillarCellTemplate& t = _s.Cell;
    _segLen = t.Length;
    const Core::ArbitraryRect rect = CurrentRect();

    // Cells are laid on the rectangle's outline, each box just outside it, so the bottom and rear runs' inner
    // faces rest on the wheels' rims and nothing is laid inside a wheel. The hinges join the boxes' middles.
    const float inset = 0.5f * kScalePerimeterFactor * _wheelRadius;
    // A cell's local x runs along the outline and its local down points out of the loop. With an
    // inset of 0.1 and a thickness of 0.2 the box's middle is at y -0.2, so it reaches from -0.1
    // to -0.3.
    const engine::Vec2 boxOffset{t.Length * 0.5f, -(inset + t.Thickness * 0.5f)};
    int id = 0;
    rect.Go(
        [&](engine::Vec3 point, engine::Vec3, float angle) {
            engine::Entity& e = Owner().CreateChild(fmt::format("CaterpillarCellView ({0})", id));
            e.SetLayer(Owner().Layer());
            e.GetTransform().SetPosition(point);
            e.GetTransform().SetAngle(angle);
            auto& body = e.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
            body.SetMass(t.Mass);
            body.SetLinearDamping(t.LinearDamping);
            body.SetAngularDamping(t.AngularDamping);
            auto& box = e.AddComponent<engine::BoxCollider>(engine::Vec2{t.Length, t.Thickness}, boxOffset);
            box.SetFriction(t.Friction);
            _cells.push_back(&e.AddComponent<CaterpillarCellView>(id, body, box));
            ++id;
        },
        _segLen * (1 + t.Fluctuation));
    if (_cells.empty()) return;

    const int n = int(_cells.size());
    // The gap depends on how many cells fitted on the outline, so it can only be found after they
    // are laid and before the hinges are made.
    _gap = LinkGap(rect);
    // The hinges' limits count from a straight track: a link bends inwards round a wheel and only a little
    // outwards, as a real track's pins allow, so the loop cannot fold into a zigzag that swings for ever.
    for (CaterpillarCellView* c : _cells) c->Owner().GetTransform().SetAngle(0);
    for (int i = 0; i < n; ++i) {
        CaterpillarCellView& cell = *_cells[size_t(i)];
        engine::HingeJoint::Settings hinge;
        // The remainder joins the last cell to the first and closes the ring.
        hinge.ConnectedBody = &_cells[size_t((i + 1) % n)]->Body();
        hinge.AutoConfigureConnectedAnchor = false;
        hinge.Anchor = {t.Length, boxOffset.y};
        // The hinge sits at this cell's far end and a gap before the next cell's start, which
        // spaces the cells by their length plus the gap. Both anchors use the box's y, so the
        // links pivot in the middle of their thickness.
        hinge.ConnectedAnchor = {-_gap, boxOffset.y};
        hinge.UseLimits = true;
        hinge.LowerAngle = t.LowerBend;
        hinge.UpperAngle = t.UpperBend;
        // A motor held at speed 0 resists bending up to BendFriction and so acts as friction in
        // the pin.
        hinge.UseMotor = t.BendFriction > 0;
        hinge.MotorSpeed = 0;
        hinge.MaxMotorTorque = t.BendFriction;
        // A lone cell would otherwise be hinged to itself.
        if (n > 1) cell.Owner().AddComponent<engine::HingeJoint>(hinge);
    }
    // The cells were all turned to angle 0 for the hinges, so they are put back on the outline
    // before physics sees them.
    FlushCellsPos();
    if (_s.World) {
        // The track passes through the crawler's own body; cells two and three links apart meet where the loop
        // bends round a wheel and would lock it.
        for (CaterpillarCellView* c : _cells)
            for (engine::Collider* other : _s.PassThrough)
                if (other) _s.World->IgnoreCollision(c->Box(), *other);
        // In a ring of 20, cell 0 ignores 2 and 3, and cell 19 ignores 1 and 2; looking forward
        // from every cell covers both directions. The bound n - 1 leaves out the neighbour on the
        // other side, which is hinged directly: with 4 cells only k = 2 is used.
        for (int i = 0; i < n; ++i)
            for (int k = 2; k <= 3 && k < n - 1; ++k)
                _s.World->IgnoreCollision(_cells[size_t(i)]->Box(), _cells[size_t((i + k) % n)]->Box());
    }
    OnCellsGenerated();
}

float CaterpillarController::TightLength() const {
    if (!_leftWheel || !_rightWheel) return 0;
    const engine::Vec2 l = At(*_leftWheel), r = At(*_rightWheel);
    const float span = std::sqrt((r.x - l.x) * (r.x - l.x) + (r.y - l.y) * (r.y - l.y));
    // Middle wheels off the line through the outer ones take the track out and back.
    float lo = 0, hi = 0;
    // When the outer wheels coincide there is no line to measure from, and the division by the
    // span below would fail.
    if (span >= 0.00001f && _s.Wheels)
        for (WheelView* w : *_s.Wheels) {
            if (w == _leftWheel || w == _rightWheel) continue;
            const engine::Vec2 p = At(*w);
            // The cross product over the span is the wheel's signed distance from the line through
            // the outer wheels, positive to the left of the direction from left to right.
            const float side = ((r.x - l.x) * (p.y - l.y) - (r.y - l.y) * (p.x - l.x)) / span;
            lo = std::min(lo, side);
            hi = std::max(hi, side);
        }
    const float around = 2 * 3.14159265f * (_wheelRadius + _s.Cell.Thickness * 0.5f);
    // Two straight runs, the half turns at both ends as one full circle through the cells'
    // middles, and the detour. With span 3, radius 0.3 and thickness 0.1 this is 6 + 2.2 = 8.2,
    // and a middle wheel 0.1 off the line adds 0.2.
    return 2 * span + around + 2 * (hi - lo);
}

float CaterpillarController::LinkGap(const Core::ArbitraryRect&) const {
    const float n = float(_cells.size());
    if (n < 2) return 0;
    // The loop is as long as the cells' middles drawn tight round the wheels, plus a little slack, so it neither
    // hangs off the wheels nor strains its hinges.
    const float pitch = TightLength() * (1 + _s.Cell.Slack) / n;
    // A tight length of 8 with slack 0.05 over 20 cells gives a pitch of 0.42, so cells of 0.4 get
    // a gap of 0.02. If the cells are already longer than the pitch, the gap is 0 and they join
    // end to end.
    return std::max(0.f, pitch - _s.Cell.Length);
}

void CaterpillarController::FlushCellsPos() {
    if (_cells.empty() || !_leftWheel) return;
    const Core::ArbitraryRect rect = CurrentRect();
    const size_t n = _cells.size();
    // The step is derived from the number of cells, not their length, because the outline changes
    // as the wheels move on their springs: 21 cells on a perimeter of 10 stand 0.5 apart.
    const float step = n > 1 ? rect.Perimeter() / float(n - 1) : rect.Perimeter();
    const engine::Vec2 carried = _s.Carrier ? _s.Carrier->Velocity() : engine::Vec2{};
    size_t k = 0;
    rect.Go(
        [&](engine::Vec3 point, engine::Vec3, float angle) {
            // The outline may yield more points than there are cells; the extra ones are passed
            // over.
            if (k >= n) return;
            CaterpillarCellView& cell = *_cells[k++];
            engine::Transform& tr = cell.Owner().GetTransform();
            tr.SetPosition(point);
            tr.SetAngle(angle);
            // The cells take on the carrier's speed, so a track laid again on a moving crane does
            // not drag it back. Their old spin is dropped.
            cell.Body().SetVelocity(carried);
            cell.Body().SetAngularVelocity(0);
        },
        step);
}

bool CaterpillarController::IsPutOn() {
    // With nothing to judge the track counts as put on, so no relaying is asked for.
    if (!_leftWheel || !_rightWheel || _cells.empty()) return true;
    // A base that has turned over has its outer wheels the other way round. The ends of the shared
    // list are swapped along with the pointers to keep front as left and back as right.
    if (At(*_leftWheel).x > At(*_rightWheel).x) {
        std::swap(_leftWheel, _rightWheel);
        std::swap(_s.Wheels->front(), _s.Wheels->back());
    }
    const float left = At(*_leftWheel).x, right = At(*_rightWheel).x;
    bool seenLeft = false, seenRight = false;
    for (CaterpillarCellView* c : _cells) {
        const float x = c->Center().x;
        seenLeft = seenLeft || x < left;
        seenRight = seenRight || x > right;
        if (seenLeft && seenRight) break;
    }
    // A loop that goes round the wheels has a cell's middle beyond each outer axle. If either side
    // has none, the track has slipped off that end.
    if (!seenLeft || !seenRight) return false;
    const Core::ArbitraryRect rect = CurrentRect();
    // Reaching past both ends is not enough, since part of the loop may still hang far away, so
    // each cell must also stay near the rectangle.
    for (CaterpillarCellView* c : _cells)
        if (DistanceOutside(rect, c->Center()) > kOffTrackDistance) return false;
    return true;
}

void CaterpillarController::Tick(float dt) {
    bool relay = false;
    _checkPutOnTime += dt;
    // The check walks the cells and is run only at intervals, while the key is looked at on every
    // tick so that no release is missed. Both only raise a flag, so the track is laid at most once
    // a tick.
    if (_checkPutOnTime >= kCheckPutOnFreq) {
        if (!_cells.empty() && !IsPutOn()) relay = true;
        _checkPutOnTime = 0;
    }
    if (_s.Input && _s.Input->GetKeyUp(engine::Key::R)) relay = true;
    if (relay && !_cells.empty()) {
        FlushCellsPos();
        ++_relays;
    }
}

void CaterpillarController::OnDestroy() {
    // Only pointers are dropped here. With the lists empty, IsPutOn and FlushCellsPos return at
    // once if they are still called.
    _cells.clear();
    _leftWheel = _rightWheel = nullptr;
}

void CaterpillarView::OnAwake() {
    // A line renderer already on the object is used again; one is added only when there is none.
    _line = Owner().GetComponent<engine::LineRenderer>();
    if (!_line) _line = &Owner().AddComponent<engine::LineRenderer>();
    // The points are the cells' world positions, so the line must not be moved by its own object
    // as well. The loop setting draws the piece from the last cell to the first.
    _line->SetUseWorldSpace(true);
    _line->SetLoop(true);
    _line->SetSortingOrder(kSortingOrder);
    _line->SetColorGradient(engine::Gradient::Between({0.14f, 0.15f, 0.18f, 1}, {0.14f, 0.15f, 0.18f, 1}));
    _generated = _controller.OnCellsGenerated.Subscribe([this] { Refresh(); });
}

void CaterpillarView::Refresh() {
    const auto& cells = _controller.Cells();
    // The line is as wide as a box is thick, so the drawn track covers what actually collides.
    if (!cells.empty()) _line->SetWidth(cells.front()->Box().Size().y, cells.front()->Box().Size().y);
    std::vector<engine::Vec3> points;
    points.reserve(cells.size());
    for (CaterpillarCellView* c : cells) {
        const engine::Vec2 p = c->Center();
        points.push_back({p.x, p.y, 0});
    }
    _line->SetPositions(std::move(points));
}

// Physics moves the cells all the time, so the line is rebuilt on every late tick, after Tick may
// have laid the track again.
void CaterpillarView::LateTick(float) { Refresh(); }

}  // namespace Crawler
