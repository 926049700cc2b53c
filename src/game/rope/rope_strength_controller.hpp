// A stage rope's strength: every frame (after its grace time) it reads the pull in its links as eight segment
// loads, tints each segment from white to red as its load nears its share of the strength, and breaks the rope
// into pieces once the loads together pass the strength.
#pragma once
#include <functional>

#include "engine/core/clock.hpp"
#include "engine/render/gradient.hpp"
#include "engine/scene/component.hpp"
#include "game/core/a_hurtable_controller.hpp"
#include "game/rope/rope_breaking.hpp"

namespace Rope {

class IRopeBreakEffects;
class RopeController;
class RopeObserver;
class RopeView;
class RopesFactory;

class RopeStrengthController : public engine::Component, public Core::AHurtableController {
public:
    struct Services {
        RopesFactory* Factory = nullptr;  // builds the pieces; without it a broken rope just goes
        RopeObserver* Observer = nullptr;
        IRopeBreakEffects* Effects = nullptr;
        std::function<int()> BreakCount;  // 1…4; random when not given
    };
    RopeStrengthController(RopeController& rope, RopeView& view, Services services,
                           const engine::Clock& clock = engine::Time());

    // Reads the loads, and tints or breaks the rope (what each frame does).
    void Measure();
    // Cuts the rope into pieces at the segments these loads choose, then the rope dies.
    void BreakOut(const SegmentLoads& loads);

    const SegmentLoads& Loads() const { return _loads; }
    const engine::Gradient& Gradient() const { return _gradient; }
    float StrengthPerSegment() const { return _strengthPerSegment; }
    int BonesPerSegment() const { return _bonesPerSegment; }
    bool IsBroken() const { return _broken; }

protected:
    void LateTick(float) override { Measure(); }

private:
    void Prepare();

    RopeController& _rope;
    RopeView& _view;
    Services _s;
    float _strength;
    float _strengthPerSegment;
    int _bonesPerSegment = 0;
    size_t _preparedFor = 0;
    SegmentLoads _loads{};
    std::vector<float> _linkLoads;
    engine::Gradient _gradient;
    bool _broken = false;
};

}  // namespace Rope
