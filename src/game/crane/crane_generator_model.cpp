/*
 * Builds a crane from a stored design: parts first, then the joints between neighbours, springs,
 * ropes and the camera target, and last the OnGenerated signal. The order matters, because joints
 * and springs need the bodies of both parts, and ropes need the engine they hang from. Parts are
 * found again by id when springs and ropes are attached. Ropes are kept in three parallel lists
 * (view, controller, subscription) that share an index, and they can be cleared and laid again
 * without rebuilding the parts.
 */
#include "game/crane/crane_generator_model.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/spring_joint.hpp"
#include "engine/scene/entity.hpp"
#include "game/action_camera/i_camera_follow_model.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/crane/crane_model.hpp"
#include "game/crane/crane_part.hpp"
#include "game/crane/crane_part_factory.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/rope/rope_catch_rigidbody_view.hpp"
#include "game/rope/rope_controller.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_factory.hpp"
#include "game/rope/ropes_static_repository.hpp"
#include "game/storage/storage_construction_load_model.hpp"

namespace Crane {

namespace {

// The stand-in spring until the springs' catalogue comes: the spring templates' defaults.
constexpr float kStandInFrequency = 40;
constexpr float kStandInDamping = 0.7f;

void StandInSpring(const Storage::DadSpring&, engine::RigidBody& from, engine::Vec2 fromAnchor, engine::RigidBody& to,
                   engine::Vec2 toAnchor) {
    engine::SpringJoint::Settings s;
    s.ConnectedBody = &to;
    s.Anchor = fromAnchor;
    s.ConnectedAnchor = toAnchor;
    s.Frequency = kStandInFrequency;
    s.DampingRatio = kStandInDamping;
    from.Owner().AddComponent<engine::SpringJoint>(s);
}

}  // namespace

CraneGeneratorModel::CraneGeneratorModel(Storage::DadSaveData design, Deps deps)
    : _design(std::move(design)), _deps(std::move(deps)) {}

CraneGeneratorModel::~CraneGeneratorModel() = default;

Storage::DadSaveData CraneGeneratorModel::LoadDesign(Storage::StorageConstructionLoadModel& load,
                                                     Error::GlobalErrorsModel* errors) {
    Storage::DadSaveData data;
    if (!load.Load(data)) {
        engine::Log::Warning("The stored crane design has no part left to build a crane of");
        if (errors) errors->Set(Storage::StorageConstructionLoadModel::kCanNotLoadMsg);
        // The caller gets a default design, whatever Load left in data.
        return {};
    }
    return data;
}

void CraneGeneratorModel::Generate(engine::Entity& root, CraneController& crane, float wheelClearance) {
    // Kept for later: GenerateRopes needs the root on a reset, and Forget reports to the crane.
    _root = &root;
    _crane = &crane;
    _bounds = CraneHelper::DetectCraneBounds(_design.Items);
    _cranePos = CraneHelper::DetectCraneWorldCenter(_bounds, _deps.Grid);

    // The root stands for the design's centre; raised by half the height, the lowest cells sit on the player
    // start and the wheels below them just clear the ground.
    const engine::Vec3 at = root.GetTransform().Position();
    // If the design's height measures 4 in the world and the clearance is 0.3, the root rises by
    // 2.3; an empty design has no wheels to clear.
    const float raise =
        _deps.Grid.GetWorldLen(float(_bounds.Size.y)) * 0.5f + (_design.Items.empty() ? 0 : wheelClearance);
    root.GetTransform().SetPosition({at.x, at.y + raise, at.z});

    for (const Dad::DadItem& item : _design.Items) {
        CranePartSettings s;
        s.DadItem = item;
        s.Parent = &root;
        s.Crane = &crane;
        CranePartView* view = _deps.Parts.Create(s, ToCrane(_deps.Grid.GetWorldPos(item.CellPos)));
        if (!view) {
            engine::Log::Info("Can't find Crane Part: {0}", Dad::ToString(item.CranePartType));
            continue;
        }
        CranePartController& part = view->Controller();
        _parts.push_back(&part);
        _contactParts.push_back(&part);
        if (part.MoveModel()) _deps.Model.AddMoveModel(*part.MoveModel());
        if (part.LiftModel()) {
            _deps.Model.AddLiftModel(*part.LiftModel());
            // The local pointer lets the callback capture the model alone; each lifting part's
            // death then reports a broken engine.
            CraneModel* model = &_deps.Model;
            _engineSubs.push_back(part.OnDie.Subscribe([model](Core::DeathReason) { model->EngineBroken(); }));
        }
    }

    // Joints: every part toward the neighbours its descriptions accept, in creation order.
    for (CranePartController* part : _parts) {
        // Runs only after all parts exist, since a neighbour may come later in the list. This
        // generator is passed in as the maker, so accepted contacts come back through Create.
        Contact::ContactCranePartController contacts(*part, _contactParts, _deps.Garage, _deps.Grid, *this);
        contacts.GenerateContacts();
    }
    GenerateSprings();
    GenerateRopes(false);
    SetCameraFollow();
    engine::Log::Info("Crane assembled: {} parts, {} joints, {} springs, {} ropes", _parts.size(), _jointsMade,
                      _springsMade, _ropes.size());
    // Last, because the bounds box places itself from FollowTo in response, and SetCameraFollow
    // sets that.
    OnGenerated();
}

// Makes one joint between two parts and keeps its contact controller in _contacts; the caller gets
// a pointer it does not own. Null means no joint was made: an end is not a crane part or has no
// frame body, the description is missing, or both ends share one body.
Contact::ContactConstructionController* CraneGeneratorModel::Create(
    const Contact::ContactConstructionInstaller::Settings& s) {
    auto* from = dynamic_cast<const CranePartController*>(s.ContactFrom);
    auto* to = dynamic_cast<const CranePartController*>(s.ContactTo);
    if (!from || !to || !s.ContactDesc) return nullptr;
    engine::RigidBody* a = from->FrameBody();
    engine::RigidBody* b = to->FrameBody();
    if (!a || !b || a == b) return nullptr;
    auto contact = std::make_unique<Contact::ContactConstructionController>(s, _deps.Grid);
    const engine::Vec3 origin = _deps.Grid.GetWorldPos(from->Item().CellPos);
    // Shifts the anchor from grid space to the first part's: with the part's cell at (3, 2) and
    // the anchor at (3.5, 2), the joint sits at (0.5, 0).
    const engine::Vec3 anchor = contact->Anchor() - origin;
    // A pulley's frame is welded: the pulley turns on its own axle, and a frame free to swing about the edge it
    // shares with a boom would fold over under the rope's pull.
    const bool pulley = from->Item().CranePartCategory == Dad::CranePartCategory::RotatingWheel ||
                        to->Item().CranePartCategory == Dad::CranePartCategory::RotatingWheel;
    if (contact->Type() == Contact::ContactType::Hinge && !pulley) {
        engine::HingeJoint::Settings h;
        h.ConnectedBody = b;
        h.Anchor = {anchor.x, anchor.y};
        h.AutoConfigureConnectedAnchor = true;
        from->Root().AddComponent<engine::HingeJoint>(h);
    } else {
        engine::JointSettings f;
        f.ConnectedBody = b;
        f.Anchor = {anchor.x, anchor.y};
        from->Root().AddComponent<engine::FixedJoint>(f);
    }
    ++_jointsMade;
    _contacts.push_back(std::move(contact));
    return _contacts.back().get();
}

void CraneGeneratorModel::GenerateSprings() {
    const SpringMaker& make = _deps.Springs ? _deps.Springs : SpringMaker(StandInSpring);
    for (const Storage::DadSpring& spring : _design.Springs) {
        // Corner 0 belongs to item 0 and corner 1 to item 1, so a spring with fewer than two of
        // either is skipped.
        if (spring.Corners.size() < 2 || spring.ConnectDadItems.size() < 2) continue;
        // A missing id becomes an empty string, for which GetByGuid returns null, so the spring is
        // dropped.
        CranePartController* from = GetByGuid(spring.ConnectDadItems[0].Value.value_or(""));
        CranePartController* to = GetByGuid(spring.ConnectDadItems[1].Value.value_or(""));
        // An end on no part has nothing to hold.
        if (!from || !to || from == to) continue;
        engine::RigidBody* a = from->FrameBody();
        engine::RigidBody* b = to->FrameBody();
        if (!a || !b) continue;
        // Both grid positions come from the design, so their difference does not depend on where
        // the crane now stands.
        const engine::Vec3 pa =
            _deps.Grid.GetWorldPos(spring.Corners[0]) - _deps.Grid.GetWorldPos(from->Item().CellPos);
        const engine::Vec3 pb = _deps.Grid.GetWorldPos(spring.Corners[1]) - _deps.Grid.GetWorldPos(to->Item().CellPos);
        make(spring, *a, {pa.x, pa.y}, *b, {pb.x, pb.y});
        ++_springsMade;
    }
}

// Lays the design's ropes and appends them to the lists. With isForReset the old ropes must have
// been cleared first, and the path is shifted by how far the parts have moved since assembly.
void CraneGeneratorModel::GenerateRopes(bool isForReset) {
    if (!_root || !_deps.Ropes) return;
    const engine::Transform& rootT = _root->GetTransform();
    for (const Storage::DadRope& r : _design.Ropes) {
        if (r.CellPoints.size() < 2) continue;
        const Rope::RopeTemplate* origin = _deps.Ropes->Get(Rope::RopeType(r.RopeType));
        CranePartController* engine = nullptr;
        if (auto guid = r.AttachToId.ToGuid()) engine = GetByGuid(*guid);
        // engine may be null here; the check below tests catchView first, so a null engine is not
        // dereferenced.
        auto* catchView = engine ? engine->Root().GetComponent<Rope::RopeCatchRigidbodyView>() : nullptr;
        // A rope needs its kind and the engine it starts from; the checker keeps such ropes out of stored
        // designs, and one that slips through is left out rather than hung from nothing.
        if (!origin || !catchView || !engine->LiftView()) {
            engine::Log::Warning("A rope of kind {} has no engine or kind to hang from; it is left out", r.RopeType);
            continue;
        }
        Rope::RopeSettings s;
        s.RopeType = origin->RopeType;
        s.CellPoints = r.CellPoints;
        s.ContactSideTypes = r.ContactSideTypes;
        s.PointItemsIds = r.PointItems;
        s.AttachTo = &catchView->RopeCatchRb();
        s.AttachToId = r.AttachToId;
        s.SceneType = App::SceneType::Construction;
        // The path as the garage drew it, carried into the world with the crane; on a reset each point on a
        // part moves with that part since the crane was built, and the free end with their mean.
        engine::Vec2 sumOffset{};
        int moved = 0;
        for (size_t i = 0; i < r.CellPoints.size(); ++i) {
            const Grid::ContactSideType side =
                i < r.ContactSideTypes.size() ? r.ContactSideTypes[i] : Grid::ContactSideType::Left;
            // ToCrane gives a position relative to the root, and TransformPoint then carries it
            // into the world with the root's current pose.
            const engine::Vec3 p = ToCrane(_deps.Grid.GetCellWorldEdgeCenter(r.CellPoints[i], side));
            engine::Vec2 w = rootT.TransformPoint({p.x, p.y});
            if (isForReset) {
                CranePartController* part = i < r.PointItems.size() ? GetByGuid(r.PointItems[i]) : nullptr;
                auto* saver = part ? part->Root().GetComponent<CranePartPositionSaverController>() : nullptr;
                if (saver) {
                    sumOffset = sumOffset + saver->PosOffset();
                    ++moved;
                    w = w + saver->PosOffset();
                } else if (!part && r.PointItems.size() > 1) {
                    // The divisor is the number of other points: with three points and offsets (1,
                    // 0) and (3, 0), the free end moves by (2, 0). The sum must be complete by
                    // now, so the free end has to come last.
                    w = w + sumOffset * (1.f / float(r.PointItems.size() - 1));
                }
            }
            s.Path.push_back({w.x, w.y, 0});
        }
        (void)moved;
        s.CraneLiftModel = engine->LiftModel() ? &engine->LiftModel()->Hooks() : nullptr;
        Rope::RopeController* controller = nullptr;
        Rope::RopeView* rope = nullptr;
        if (_deps.RopeFactory) {
            controller = _deps.RopeFactory->Create(s);
            rope = controller ? controller->View() : nullptr;
            if (!rope) continue;
            // Under the crane's root like the parts, so the crane's colliders and poses include it.
            rope->Owner().SetParent(_root, true);
        } else {
            engine::Entity& e = _root->CreateChild("Rope");
            rope = &e.AddComponent<Rope::RopeView>(*origin, std::move(s), &_deps.Grid);
            rope->Generate();
        }
        engine->LiftView()->AttachRope(*rope, controller);
        _ropes.push_back(rope);
        _ropeControllers.push_back(controller);
        // Pushed even without a controller, so that index i means the same rope in all three
        // lists.
        _ropeSubs.emplace_back();
        if (controller)
            _ropeSubs.back() = controller->OnDie.Subscribe([this, rope](Core::DeathReason) { Forget(*rope); });
    }
}

// Drops a rope that died by itself and has the crane announce the change. A rope no longer listed
// is ignored.
void CraneGeneratorModel::Forget(Rope::RopeView& rope) {
    auto it = std::find(_ropes.begin(), _ropes.end(), &rope);
    if (it == _ropes.end()) return;
    const auto i = it - _ropes.begin();
    _ropes.erase(it);
    _ropeControllers.erase(_ropeControllers.begin() + i);
    _ropeSubs.erase(_ropeSubs.begin() + i);
    // The rope's colliders went with it.
    if (_crane) _crane->UpdateChildren();
}

// Removes every rope but leaves rebuilding and announcing to the caller; _crane is not told here.
void CraneGeneratorModel::ClearRopes() {
    std::vector<Rope::RopeView*> ropes;
    std::vector<Rope::RopeController*> controllers;
    // The members are emptied before any rope dies, so a Forget call triggered by Die would find
    // nothing and could not disturb this loop.
    ropes.swap(_ropes);
    controllers.swap(_ropeControllers);
    _ropeSubs.clear();
    for (size_t i = 0; i < ropes.size(); ++i) {
        ropes[i]->Clear();
        if (controllers[i])
            controllers[i]->Die(Core::DeathReason::Silent);  // the factory removes its object
        else
            ropes[i]->Owner().Destroy();
    }
}

CranePartController* CraneGeneratorModel::GetByGuid(const std::string& id) const {
    // Keeps a missing id from matching a part whose stored id is empty.
    if (id.empty()) return nullptr;
    for (CranePartController* p : _parts)
        if (p->Item().Id.Value && *p->Item().Id.Value == id) return p;
    return nullptr;
}

// Compares parsed ids, so a part whose id does not parse is passed over.
CranePartController* CraneGeneratorModel::GetByGuid(const Core::Guid& id) const {
    for (CranePartController* p : _parts)
        if (auto g = p->Item().Id.ToGuid(); g && *g == id) return p;
    return nullptr;
}

void CraneGeneratorModel::GoParts(const std::function<void(CranePartController&)>& f) const {
    for (CranePartController* p : _parts) f(*p);
}

void CraneGeneratorModel::GoPartsWhile(const std::function<bool(CranePartController&)>& f) const {
    for (CranePartController* p : _parts)
        if (!f(*p)) break;
}

// Picks the first base part that has a body as the point to follow. The bounds box uses the result
// too, so it is worked out even when there is no camera model.
void CraneGeneratorModel::SetCameraFollow() {
    for (CranePartController* p : _parts) {
        if (p->Item().CranePartCategory != Dad::CranePartCategory::Base) continue;
        engine::RigidBody* body = p->MainBody();
        if (!body) continue;
        _followTo = &body->Owner().GetTransform();
        // From the base's cell to the design's centre: a centre at (5, 4) and a base at (5, 1)
        // give (0, 3).
        _followToOffset = _cranePos - _deps.Grid.GetWorldPos(p->Item().CellPos);
        break;
    }
    if (_deps.Follow) {
        if (_followTo) {
            _deps.Follow->SetFollowTo(_followTo);
            _deps.Follow->SetOffset(_followToOffset);
        }
        // The zoom follows from the design's height and the cell size, so it is set even when no
        // base was found.
        if (_deps.Camera) {
            const float zoom = CraneHelper::FollowZoom(_bounds.Size.y, _deps.Grid.CellSize());
            _deps.Camera->SetDefZoom(zoom);
            _deps.Camera->SetZoom(zoom, false);
        }
    }
}

}  // namespace Crane
