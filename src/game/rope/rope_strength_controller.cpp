/*
 * Turns link forces into a tint or a break. LateTick runs Measure, which gathers one load per
 * segment and either recolours the view or hands the loads to BreakOut. BreakOut snapshots the
 * bones, has the factory build the pieces from that snapshot, then kills the old rope and tells
 * the observer. The _broken flag makes the break happen once.
 */
#include "game/rope/rope_strength_controller.hpp"

#include <cmath>
#include <numeric>

#include "engine/core/rng.hpp"
#include "engine/physics/distance_joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "game/rope/i_rope_lift_model.hpp"
#include "game/rope/rope_break_effects.hpp"
#include "game/rope/rope_controller.hpp"
#include "game/rope/rope_observer.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_factory.hpp"

namespace Rope {

namespace {
float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

RopeStrengthController::RopeStrengthController(RopeController& rope, RopeView& view, Services services,
                                               const engine::Clock& clock)
    : AHurtableController(clock),
      _rope(rope),
      _view(view),
      _s(std::move(services)),
      _strength(view.Strength()),
      _strengthPerSegment(view.Strength() / float(STRENGTH_SEGMENTS_CNT)) {}

// Runs again whenever the bone count changes. The division drops the remainder: 35 bones give 4
// per segment, so links 0 to 31 are read and the last three are not. The gradient starts white,
// with one key per segment spread from 0 to 1.
void RopeStrengthController::Prepare() {
    _preparedFor = _view.Bones().size();
    _bonesPerSegment = int(_preparedFor) / STRENGTH_SEGMENTS_CNT;
    std::vector<engine::GradientColorKey> keys;
    std::vector<engine::GradientAlphaKey> alphas;
    for (int i = 0; i < STRENGTH_SEGMENTS_CNT; ++i) {
        const float t = float(i) / float(STRENGTH_SEGMENTS_CNT - 1);
        keys.push_back({{1, 1, 1, 1}, t});
        alphas.push_back({1, t});
    }
    _gradient = engine::Gradient(std::move(keys), std::move(alphas));
}

void RopeStrengthController::Measure() {
    if (_broken || _rope.IsDead() || !CanHurt()) return;
    const auto& bones = _view.Bones();
    if (bones.size() != _preparedFor) Prepare();
    // A rope of fewer than eight bones has no segments to read and never breaks.
    if (_bonesPerSegment <= 0) return;
    const size_t read = size_t(_bonesPerSegment * STRENGTH_SEGMENTS_CNT);
    // A force length is never negative, so -1 marks a bone without a live link, such as the first
    // one.
    _linkLoads.assign(read, -1.f);
    for (size_t j = 0; j < read; ++j)
        if (engine::DistanceJoint* link = bones[j]->DistJoint(); link && link->IsAlive())
            _linkLoads[j] = Length(link->ReactionForce());
    _loads = MeasureSegments(_linkLoads, _bonesPerSegment);
    const float sum = std::accumulate(_loads.begin(), _loads.end(), 0.f);
    // Only the sum decides. With a strength of 800 each share is 100, yet one segment at 300 and
    // seven at 50 make 650 and the rope holds; exactly 800 holds too.
    if (sum > _strength) {
        BreakOut(_loads);
        return;
    }
    std::vector<engine::GradientColorKey> keys = _gradient.ColorKeys();
    // Key i belongs to segment i, as Prepare laid them out.
    for (size_t i = 0; i < keys.size() && i < _loads.size(); ++i)
        keys[i].Value = StrainColor(_loads[i], _strengthPerSegment);
    _gradient.SetKeys(std::move(keys), _gradient.AlphaKeys());
    _view.SetColorGradient(_gradient);
}

void RopeStrengthController::BreakOut(const SegmentLoads& loads) {
    if (_broken) return;
    _broken = true;
    const int count = _s.BreakCount ? _s.BreakCount() : engine::Rng::Global().RangeInt(1, 5);
    const std::vector<int> breaks = ChooseBreaks(loads, count);
    // At least 1, so a short rope still gives a usable segment size.
    const int b = std::max(1, int(_view.Bones().size()) / STRENGTH_SEGMENTS_CNT);
    const std::vector<BonesRange> pieces = BrokenPieces(breaks, b);

    // The bones as they are now: the pieces start where the old rope was, moving as it moved.
    struct BoneState {
        engine::Vec2 Position, Velocity;
    };
    std::vector<BoneState> bones;
    engine::Vec2 middle{0, 0};
    for (BoneView* bone : _view.Bones()) {
        bones.push_back({bone->Body().Position(), bone->Body().Velocity()});
        middle = middle + bone->Body().Position();
    }
    if (!bones.empty()) middle = middle * (1.f / float(bones.size()));

    for (size_t p = 0; p < pieces.size(); ++p) {
        const BonesRange piece = pieces[p];
        // Each piece starts from a copy of the old settings. Old bone positions are cleared first,
        // because a rope that is itself a piece already carries some. The first piece keeps its
        // attachment and the last one gets the hook.
        RopeSettings record = _rope.Settings();
        record.BonePositions.clear();
        for (int j = piece.Begin; j < piece.End && j < int(bones.size()); ++j)
            record.BonePositions.push_back({bones[size_t(j)].Position.x, bones[size_t(j)].Position.y, 0});
        record.CreateBroken = true;
        record.CreateHook = p + 1 == pieces.size();
        if (p > 0) record.AttachTo = nullptr;
        // A piece of fewer than two bones is nothing to hang anything on.
        if (record.BonePositions.size() < 2 || !_s.Factory) continue;
        RopeController* made = _s.Factory->Create(record);
        if (RopeView* view = made ? made->View() : nullptr) {
            const auto& fresh = view->Bones();
            // Bone j of the piece takes the velocity of old bone Begin + j: with Begin 12, its
            // third bone moves like old bone 14.
            for (size_t j = 0; j < fresh.size(); ++j)
                fresh[j]->Body().SetVelocity(bones[size_t(piece.Begin) + j].Velocity);
            if (RopeHookView* hook = view->Hook(); hook && !bones.empty())
                hook->Body().SetVelocity(bones[size_t(piece.End - 1)].Velocity);
        }
        // The first piece begins at the rope's own start, not at a cut, so it throws no sparks.
        // The direction is the rope's turned a quarter: a piece hanging straight down has d = (0,
        // -1) and sparks along (100, 0).
        if (p > 0 && _s.Effects) {
            const engine::Vec2 a = bones[size_t(piece.Begin)].Position, next = bones[size_t(piece.Begin) + 1].Position;
            engine::Vec2 d = next - a;
            const float len = Length(d);
            d = len < 0.00001f ? engine::Vec2{0, 0} : engine::Vec2{d.x / len, d.y / len};
            _s.Effects->Sparks(a, engine::Vec2{-d.y, d.x} * 100.f);
        }
    }
    if (_rope.Settings().CraneLiftModel) _rope.Settings().CraneLiftModel->DropCargo();
    if (_s.Effects && !bones.empty()) _s.Effects->Knock(middle);
    _rope.Die(Core::DeathReason::Silent);
    if (_s.Observer) _s.Observer->BreakOut(_rope);
}

}  // namespace Rope
