// The ground switch post as the player sees it: a post at the bottom of its trigger area, a lamp per side (only
// the chosen side's lamp lit; all of them blinking while the crane stands at the post) and a handle that slides
// to the chosen side in one second.
#pragma once
#include <map>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "game/ground/ground_switch_controller.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Ground {

// A lamp on the post.
class SideLightView : public engine::Component {
public:
    SideLightView(SwitchSide side, engine::SpriteRenderer& sr);
    SwitchSide Side() const { return _side; }
    void SetLit(bool lit);
    bool IsLit() const { return _lit; }
    // Fades to nothing and back, BlinkTime each way, until stopped; stopping brings back its own colour.
    void SetBlinking(bool blinking);
    bool IsBlinking() const { return _blinking; }
    static constexpr engine::Color kOffColor{0.22f, 0.24f, 0.28f, 1};

protected:
    void Tick(float dt) override;

private:
    engine::Color Current() const { return _lit ? _initColor : kOffColor; }
    SwitchSide _side;
    engine::SpriteRenderer& _sr;
    engine::Color _initColor;
    bool _lit = true, _blinking = false;
    float _time = 0;
};

// The post's handle: at its start position for the top side, `bottomPos` for the bottom.
class GroundSwitchHandler : public engine::Component {
public:
    explicit GroundSwitchHandler(engine::Vec2 bottomPos) : _bottomPos(bottomPos) {}
    static constexpr float kMoveTime = 1;
    void MoveTo(SwitchSide side);
    SwitchSide Side() const { return _side; }
    bool IsMoving() const { return _moving; }

protected:
    void OnAwake() override;
    void Tick(float dt) override;

private:
    engine::Vec2 _bottomPos;
    std::map<SwitchSide, engine::Vec2> _positions;
    SwitchSide _side = SwitchSide::Top;
    bool _moving = false;
    engine::Vec2 _from, _to;
    float _time = 0;
};

class GroundSwitchView : public engine::Component {
public:
    // `areaHeight`: the trigger area's height; the post stands on its bottom edge.
    GroundSwitchView(GroundSwitchController& controller, float areaHeight)
        : _controller(controller), _areaHeight(areaHeight) {}
    GroundSwitchHandler* Handler() const { return _handler; }
    SideLightView* Light(SwitchSide side) const;
    static constexpr int kSortingOrder = 12;  // over the grounds, under the crane

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    GroundSwitchController& _controller;
    float _areaHeight;
    GroundSwitchHandler* _handler = nullptr;
    std::vector<SideLightView*> _sideLights;
    engine::Subscription _onSwitch, _onInArea;
};

}  // namespace Ground
