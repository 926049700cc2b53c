/*
 * Builds a rope out of physics bodies and draws it. Generate clears the old rope, picks a path,
 * lays the bones, links them, finishes the free end, sets the look and then raises OnGenerated.
 * After that LateTick only moves the line's points onto the bodies. Colours come from two
 * gradients, the kind's look and an outside tint, which ApplyColors combines whenever either
 * changes. The bone and hook pointers refer to child entities, so they must be dropped when those
 * are destroyed.
 */
#include "game/rope/rope_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/distance_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/config/tag_helper.hpp"
#include "game/grid/grid_model.hpp"
#include "game/rope/rope_generation.hpp"

namespace Rope {

namespace {
using Config::ConfigModel;

float Dist(engine::Vec2 a, engine::Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Destroys the bone's whole entity, with its body and joints, so pointers to the bone must not be
// used afterwards.
void BoneView::Die() { Owner().Destroy(); }

RopeView::RopeView(const RopeTemplate& origin, RopeSettings settings, const Grid::GridModel* grid)
    : _origin(origin), _settings(std::move(settings)), _grid(grid) {}

void RopeView::OnAwake() {
    _line = Owner().GetComponent<engine::LineRenderer>();
    if (!_line) _line = &Owner().AddComponent<engine::LineRenderer>();
    _line->SetUseWorldSpace(true);
    _line->SetSortingOrder(kSortingOrder);
}

std::vector<engine::Vec3> RopeView::BuildPath() const {
    // The sources are tried in order: an explicit path, a straight drop below the attached body,
    // then grid cells. Without a grid the last gives an empty path.
    if (!_settings.Path.empty()) return _settings.Path;
    if (_settings.SimpleDownLen > 0 && _settings.AttachTo) {
        const engine::Vec2 at = _settings.AttachTo->Position();
        return {{at.x, at.y, 0}, {at.x, at.y - _settings.SimpleDownLen, 0}};
    }
    std::vector<engine::Vec3> path;
    if (!_grid) return path;
    // A cell with no side of its own uses Left.
    for (size_t i = 0; i < _settings.CellPoints.size(); ++i) {
        const Grid::ContactSideType side =
            i < _settings.ContactSideTypes.size() ? _settings.ContactSideTypes[i] : Grid::ContactSideType::Left;
        path.push_back(_grid->GetCellWorldEdgeCenter(_settings.CellPoints[i], side));
    }
    return path;
}

void RopeView::Generate() {
    Clear();
    _finalized = false;
    _path = BuildPath();
    // The rope's own spacing wins over the kind's, and the default steps in when neither is
    // positive.
    float wanted = _settings.SegmentLen > 0 ? _settings.SegmentLen : _origin.SegmentLen;
    if (!(wanted > 0)) wanted = ConfigModel::Rope::DefSegmentLen;
    const BoneLayout layout = PlanBones(_path, wanted, _settings.BonePositions);
    // Two bones are the least that make a link. Stopping here leaves the rope cleared and
    // OnGenerated unraised.
    if (layout.Positions.size() < 2) return;
    _segmentLength = layout.SegmentLength;

    const float scale = _settings.IsMinified ? ConfigModel::Rope::MinifiedMultiplier : 1.f;
    // Stays -1 for an unbroken rope or a scene without a physics world, and the bones then keep
    // their usual layer.
    int brokenLayer = -1;
    if (_settings.CreateBroken)
        if (auto* world = engine::PhysicsWorld::Find(Owner().GetScene()))
            brokenLayer = world->Layers().Add(Config::TagHelper::RopeBoneBroken);

    engine::RigidBody* previous = nullptr;
    for (size_t j = 0; j < layout.Positions.size(); ++j) {
        engine::Entity& e = Owner().CreateChild("Bone " + std::to_string(j));
        e.GetTransform().SetPosition(layout.Positions[j]);
        if (brokenLayer >= 0) e.SetLayer(brokenLayer);
        auto& body = e.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        body.SetMass(_origin.BoneMass * scale);
        // Bones hardly turn and have almost no inertia; damping their spin keeps a chain of them from winding up.
        body.SetAngularDamping(1);
        if (_settings.SceneType == App::SceneType::Manufacture)
            body.SetLinearDamping(ConfigModel::Rope::GarageLinearDamping);
        e.AddComponent<engine::CircleCollider>(_origin.BoneRadius * scale);
        auto& bone = e.AddComponent<BoneView>(int(j), body);
        // The link sits on the later bone and points back, so n bones carry n - 1 links and bone 0
        // has none; it takes the hinge instead.
        if (previous) {
            engine::DistanceJoint::Settings link;
            link.ConnectedBody = previous;
            bone.SetDistJoint(&e.AddComponent<engine::DistanceJoint>(link));
        } else if (_settings.AttachTo) {
            engine::HingeJoint::Settings hinge;
            hinge.ConnectedBody = _settings.AttachTo;
            hinge.AutoConfigureConnectedAnchor = false;
            hinge.ConnectedAnchor = _settings.AttachToAnchor;
            // The first circle collider found overrides AttachToAnchor: with no offset and a
            // radius of 0.5 the rope starts at (-0.5, 0) on the body.
            for (engine::Collider* c : _settings.AttachTo->Colliders())
                if (auto* circle = dynamic_cast<engine::CircleCollider*>(c)) {
                    // The rope leaves a drum on its left.
                    hinge.ConnectedAnchor = circle->Offset() + engine::Vec2{-circle->Radius(), 0};
                    break;
                }
            e.AddComponent<engine::HingeJoint>(hinge);
        }
        _bones.push_back(&bone);
        previous = &body;
    }
    // The end needs the full bone list, and listeners are told last so that they find hook, look
    // and line in place.
    Finish();
    ApplyLook(PathLength(layout.Positions));
    RefreshLine();
    OnGenerated();
}

void RopeView::Finish() {
    // The flag keeps a second call from adding another hook or hinge; Generate resets it.
    if (_finalized || _bones.empty()) return;
    _finalized = true;
    BoneView& last = *_bones.back();
    if (_settings.CreateHook) {
        const float scale = _settings.IsMinified ? ConfigModel::Rope::MinifiedMultiplier : 1.f;
        engine::Entity& e = Owner().CreateChild("Hook");
        const engine::Vec3 at = last.Owner().GetTransform().Position();
        e.GetTransform().SetPosition({at.x, at.y - RopeHookView::kHangBelow * scale, at.z});
        auto& body = e.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        body.SetMass(RopeHookView::kMass);
        body.SetAngularDamping(1);
        if (_settings.SceneType == App::SceneType::Manufacture)
            body.SetLinearDamping(ConfigModel::Rope::GarageLinearDamping);
        e.AddComponent<engine::BoxCollider>(engine::Vec2{0.3f, 0.3f} * scale);
        engine::Sprite sprite;
        sprite.Texture = std::string(kSpritesDir) + "hook.svg";
        // Dividing by the scale shrinks the picture with the body: a scale of 0.5 gives 36 pixels
        // per unit, half the size.
        sprite.PixelsPerUnit = 18 / scale;
        sprite.Pivot = {0.5f, 0.75f};
        auto& sr = e.AddComponent<engine::SpriteRenderer>(sprite);
        sr.SetSortingOrder(kSortingOrder + 1);
        engine::HingeJoint::Settings hinge;
        hinge.ConnectedBody = &last.Body();
        // Cancels the drop given to the hook's position, so the hinge point falls on the last
        // bone.
        hinge.Anchor = {0, RopeHookView::kHangBelow * scale};
        hinge.AutoConfigureConnectedAnchor = false;
        e.AddComponent<engine::HingeJoint>(hinge);
        _hook = &e.AddComponent<RopeHookView>(body);
    } else if (_settings.FinalAttachTo) {
        engine::HingeJoint::Settings hinge;
        hinge.ConnectedBody = _settings.FinalAttachTo;
        hinge.AutoConfigureConnectedAnchor = false;
        hinge.ConnectedAnchor = _settings.FinalAttachToAnchor;
        last.Owner().AddComponent<engine::HingeJoint>(hinge);
    }
}

void RopeView::ApplyLook(float length) {
    const RopeLook& look = _origin.Look;
    _line->SetWidthMultiplier(look.Width * (_settings.IsMinified ? ConfigModel::Rope::MinifiedMultiplier : 1.f));
    // A length of 10 with a pattern of 0.25 gives 40 stripes. Very short ropes still get one; a
    // length of 120 would want 480 but stops at 400, so each stripe grows to 0.3.
    const int stripes = std::clamp(int(std::lround(length / look.PatternLength)), 1, 400);
    if (look.Pattern == RopePattern::Plain || length <= 0) {
        _line->SetWidthCurve(look.WidthCurve);
        _lookColors = engine::Gradient::Between(look.Color, look.Color);
        ApplyColors();
        return;
    }
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::CurveKey> widths;
    for (int i = 0; i < stripes; ++i) {
        const float t = float(i) / float(stripes);
        const bool accent = i % 2 == 1;
        colors.push_back({accent ? look.Accent : look.Color, t});
        const float w = look.WidthCurve.Evaluate(t);
        if (look.Pattern == RopePattern::Links) {
            // A link seen side on is wide, the next one seen edge on is narrow.
            widths.push_back({t, accent ? w * 0.55f : w});
            // A second key just before the link's end holds the width flat, so it steps instead of
            // sloping. With four links, link 1 has keys at 0.25 and 0.49975.
            widths.push_back({t + 0.999f / float(stripes), accent ? w * 0.55f : w});
        }
    }
    engine::Gradient g(std::move(colors), {});
    g.Mode = engine::GradientMode::Fixed;
    _lookColors = std::move(g);
    ApplyColors();
    _line->SetWidthCurve(look.Pattern == RopePattern::Links ? engine::Curve(std::move(widths)) : look.WidthCurve);
}

// The tint is kept, so one set before the line exists is applied once the look is set.
void RopeView::SetColorGradient(const engine::Gradient& tint) {
    _tint = tint;
    ApplyColors();
}

void RopeView::ApplyColors() {
    if (!_line) return;
    if (_tint.ColorKeys().empty()) {
        _line->SetColorGradient(_lookColors);
        return;
    }
    auto times = [](const engine::Gradient& g) {
        std::vector<float> t;
        for (const auto& k : g.ColorKeys()) t.push_back(k.Time);
        return t;
    };
    // Stripes and links keep their sharp edges; a plain rope blends between the tint's keys.
    std::vector<float> at = times(_lookColors);
    // Blending needs the keys of both gradients. Sorting comes first because unique only removes
    // equal neighbours, such as times both gradients share.
    if (_lookColors.Mode == engine::GradientMode::Blend) {
        for (float t : times(_tint)) at.push_back(t);
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
    }
    std::vector<engine::GradientColorKey> keys;
    for (float t : at) {
        const engine::Color a = _lookColors.Evaluate(t), b = _tint.Evaluate(t);
        // Multiplying lets a white tint leave the look unchanged, while 0.8 under a tint of 0.5
        // becomes 0.4.
        keys.push_back({{a.r * b.r, a.g * b.g, a.b * b.b, 1}, t});
    }
    engine::Gradient g(std::move(keys), _lookColors.AlphaKeys());
    g.Mode = _lookColors.Mode;
    _line->SetColorGradient(std::move(g));
}

void RopeView::RefreshLine() {
    if (!_line) return;
    std::vector<engine::Vec3> points;
    points.reserve(_bones.size());
    for (BoneView* b : _bones) {
        const engine::Vec2 p = b->Body().Position();
        points.push_back({p.x, p.y, 0});
    }
    _line->SetPositions(std::move(points));
}

void RopeView::LateTick(float) { RefreshLine(); }

// Five bones at a spacing of 0.25 rest at 1.0; if the gaps now add up to 1.03 the result is 0.03.
// A slack rope gives a negative value, and the guard keeps the rest length above zero.
float RopeView::Stretch() const {
    if (_bones.size() < 2 || !(_segmentLength > 0)) return 0;
    float length = 0;
    for (size_t i = 1; i < _bones.size(); ++i)
        length += Dist(_bones[i - 1]->Body().Position(), _bones[i]->Body().Position());
    const float rest = _segmentLength * float(_bones.size() - 1);
    return (length - rest) / rest;
}

void RopeView::Clear() {
    // Remembered before the list is emptied, so clearing an empty rope raises no signal.
    const bool had = !_bones.empty();
    for (BoneView* b : _bones) b->Die();
    _bones.clear();
    // The hook is a child of the rope, not of the last bone, so it has to be destroyed separately.
    if (_hook) _hook->Owner().Destroy();
    _hook = nullptr;
    if (_line) _line->SetPositionCount(0);
    if (had) OnCleared();
}

// Only forgets the pointers; unlike Clear it destroys nothing and raises no OnCleared.
void RopeView::OnDestroy() {
    _bones.clear();
    _hook = nullptr;
}

}  // namespace Rope
