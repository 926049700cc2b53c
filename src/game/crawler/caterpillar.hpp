// A caterpillar track: a closed loop of small hinged cells laid around a crawler's wheels, a watchdog that lays
// it again when it has slid off them, and the line it is drawn with.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/core/arbitrary_rect.hpp"

namespace engine {
class BoxCollider;
class Collider;
class Input;
class LineRenderer;
class PhysicsWorld;
class RigidBody;
class Transform;
}  // namespace engine

namespace Crawler {

class WheelView;

// The cell template: designer data of every track cell.
struct CaterpillarCellTemplate {
    float Length = 0.28f;     // along the track
    float Thickness = 0.16f;  // across it
    float Mass = 0.08f;
    float LinearDamping = 0;
    float AngularDamping = 0.5f;
    float Friction = 1.1f;  // on the ground and on the wheels' rims
    // Spacing of the cells when they are counted out along the rectangle, a share of their length.
    float Fluctuation = 0.1f;
    // How much longer than tight round the wheels the loop is: room to bend, not enough to snag on a step.
    float Slack = 0.01f;
    // How far one link may turn against the next, degrees: outwards (negative) and inwards, round a wheel.
    float LowerBend = -10;
    float UpperBend = 60;
    // Torque (N·m) a pin resists bending with, as a real track's grit and grease do: it damps the loop's
    // swinging, which nothing else would stop while the wheels roll freely.
    float BendFriction = 2;
};

struct CaterpillarSettings {
    engine::PhysicsWorld* World = nullptr;
    // The crawler's wheels; the same array the crawler holds, sorted here by world x (left to right).
    std::vector<WheelView*>* Wheels = nullptr;
    // The body that carries the wheels: re-laid cells take its velocity, and its frame's x axis is the track's
    // direction when the outer wheels coincide.
    engine::RigidBody* Carrier = nullptr;
    // Colliders of the crawler the cells pass through (its body, its sections): the track only meets the
    // wheels and the world.
    std::vector<engine::Collider*> PassThrough;
    CaterpillarCellTemplate Cell;
    // Releasing R lays the track again; may be none (tests, the main menu's demonstration).
    const engine::Input* Input = nullptr;
};

// One track cell: a small box body hinged to the next cell.
class CaterpillarCellView : public engine::Component {
public:
    CaterpillarCellView(int id, engine::RigidBody& body, engine::BoxCollider& box) : _id(id), _body(body), _box(box) {}
    int Id() const { return _id; }
    engine::RigidBody& Body() const { return _body; }
    engine::BoxCollider& Box() const { return _box; }
    // The middle of the cell's box in the world (the line is drawn through these).
    engine::Vec2 Center() const;

private:
    int _id;
    engine::RigidBody& _body;
    engine::BoxCollider& _box;
};

class CaterpillarController : public engine::Component {
public:
    // How often the watchdog looks, seconds.
    static constexpr float kCheckPutOnFreq = 0.01f;
    // A cell farther than this from the rectangle the track belongs on has come off the wheels, even when the
    // rest of the loop still straddles them.
    static constexpr float kOffTrackDistance = 1.0f;

    explicit CaterpillarController(CaterpillarSettings settings);

    // Makes the cells around the wheels, hinges them into a loop and raises OnCellsGenerated. Once.
    void GenerateForWheels();
    // Puts every cell back on the rectangle around the wheels' current places.
    void FlushCellsPos();
    // A wheel went away: the outer wheels are found again among those left (no track is laid round none).
    void WheelsChanged() { SortWheels(); }
    // Whether the track still sits on its wheels; swaps the outer wheels first when the crawler has turned over.
    bool IsPutOn();

    const std::vector<CaterpillarCellView*>& Cells() const { return _cells; }
    engine::Transform* LeftWheel() const;
    engine::Transform* RightWheel() const;
    float WheelRadius() const { return _wheelRadius; }
    float SegLen() const { return _segLen; }
    // The gap the hinges leave between two cells.
    float Gap() const { return _gap; }
    // Length of the loop of the cells' middles drawn tight round the wheels as they stand now.
    float TightLength() const;
    // How many times the track has been laid again since it was made.
    int RelayCount() const { return _relays; }
    // The rectangle around the wheels as they stand now.
    Core::ArbitraryRect CurrentRect() const;

    engine::Signal<> OnCellsGenerated;

protected:
    void Tick(float dt) override;
    void OnDestroy() override;

private:
    void SortWheels();
    float LinkGap(const Core::ArbitraryRect& rect) const;

    CaterpillarSettings _s;
    std::vector<CaterpillarCellView*> _cells;
    WheelView* _leftWheel = nullptr;
    WheelView* _rightWheel = nullptr;
    float _wheelRadius = 0;
    float _segLen = 0;
    float _gap = 0;
    float _checkPutOnTime = 0;
    int _relays = 0;
};

// The track's picture: a thick line through the cells, closed round the loop.
class CaterpillarView : public engine::Component {
public:
    static constexpr int kSortingOrder = 13;  // over the base's picture, under its wheels

    explicit CaterpillarView(CaterpillarController& controller) : _controller(controller) {}

protected:
    void OnAwake() override;
    void LateTick(float dt) override;

private:
    void Refresh();
    CaterpillarController& _controller;
    engine::LineRenderer* _line = nullptr;
    engine::Subscription _generated;
};

}  // namespace Crawler
