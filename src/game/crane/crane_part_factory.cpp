/*
 * Builds the entity tree of one crane part: frame body, colliders, moving wheels or drum, sprites
 * and the controllers that run them. The constructor fills a table from part type to builder, and
 * Create looks the type up and calls its builder. A builder starts with BuildCommon, which makes
 * the root, the look and the CranePartView, then adds its own moving pieces and ends with
 * AddStrength. Look and rope radius come from the garage catalogue, while mass, suspension and
 * motor figures come from the stage catalogue or its fallback. The view owns the models and
 * controllers made along the way, and the part's controller only points at them.
 */
#include "game/crane/crane_part_factory.hpp"

#include <random>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/crane/crane_helper.hpp"
#include "game/crawler/base_crawler_generator.hpp"
#include "game/crawler/wheels_catalogue_loader.hpp"
#include "game/crawler/wheels_static_repository.hpp"
#include "game/dad/dad_item_view.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/rope/rope_catch_rigidbody_view.hpp"

namespace Crane {

namespace {

using Dad::CranePartType;

// Categories are ten apart, which leaves room for a wheel or drum drawn at its category's order
// plus one: a base's wheels at +21 lie over the base and still under a boom at +30. Undefined
// falls out of the switch to the plain base order.
int SortingOrderOf(Dad::CranePartCategory category) {
    switch (category) {
        case Dad::CranePartCategory::Tower:
            return Dad::DadItemView::kSortingOrder + 10;
        case Dad::CranePartCategory::Base:
            return Dad::DadItemView::kSortingOrder + 20;
        case Dad::CranePartCategory::Boom:
            return Dad::DadItemView::kSortingOrder + 30;
        case Dad::CranePartCategory::LiftingEngine:
            return Dad::DadItemView::kSortingOrder + 40;
        case Dad::CranePartCategory::RotatingWheel:
            return Dad::DadItemView::kSortingOrder + 50;
        case Dad::CranePartCategory::Undefined:
            break;
    }
    return Dad::DadItemView::kSortingOrder;
}

// Using the cell's pixel count as pixels per unit makes one cell of artwork exactly one world unit
// wide, so sprites line up with colliders measured in cells.
engine::SpriteRenderer& AddSprite(engine::Entity& e, const std::string& file, int order) {
    engine::Sprite sprite;
    sprite.Texture = file;
    sprite.PixelsPerUnit = Dad::DadItemView::kPixelsPerCell;
    auto& sr = e.AddComponent<engine::SpriteRenderer>(sprite);
    sr.SetSortingOrder(order);
    return sr;
}

// The layer is registered on the first miss, so the first part built in a world adds it and later
// parts find the same index by name.
int LayerIndex(engine::Scene& scene, const char* name) {
    const int i = engine::PhysicsWorld::Of(scene).Layers().IndexOf(name);
    return i >= 0 ? i : engine::PhysicsWorld::Of(scene).Layers().Add(name);
}

// The switch has no default; a value outside the enum ends in an empty texture name.
std::string WheelSprite(WheelType t) {
    switch (t) {
        case WheelType::SmallMetall:
            return "sprites/crane/wheel_small_metall.svg";
        case WheelType::StandardRubberized:
            return "sprites/crane/wheel_standard_rubberized.svg";
        case WheelType::HeavyRubberized:
            return "sprites/crane/wheel_heavy_rubberized.svg";
    }
    return {};
}

// Parts' frames slide on the ground like painted steel; wheels grip with their own friction.
constexpr float kFrameFriction = 0.6f;

// Both ends of the range are inclusive. The generator is static, so it is seeded once and later
// calls continue the same sequence.
int DrawId() {
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99999998)(gen);
}

}  // namespace

// The builders capture `this`, so the table is tied to this very object: a copied or moved factory
// would carry builders that still call the original.
CranePartFactory::CranePartFactory(const Dad::DadItemsStaticRepository& garage, const CranePartsStaticRepository& stage,
                                   const engine::Clock& clock)
    : _garage(garage), _stage(stage), _clock(clock) {
    // The wheeled bases share one builder and differ only by their stage template; `false` makes
    // it take the wheel type from there.
    for (CranePartType t : {CranePartType::BaseWheelsStarter, CranePartType::BaseWheelsFast,
                            CranePartType::BaseWheelsHeavy, CranePartType::BaseWheelsFurious})
        Set(t, [this](const CranePartSettings& s, engine::Vec3 p) { return BuildWheeledBase(s, p, false); });
    // The crawler runs on its track; without the wheel catalogue it stands on two small wheels instead.
    std::filesystem::path assets;
    // The running application's assets folder comes first. Without an application, or with the
    // option left empty, the folder is searched for instead.
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    auto wheels = Crawler::WheelsCatalogueLoader::LoadFromAssets(assets);
    // Errors are logged even when a catalogue was produced. Only a missing catalogue changes what
    // gets built.
    for (const std::string& e : wheels.Errors) engine::Log::Error("Wheel catalogue: {}", e);
    if (wheels.Catalogue) _wheels = std::shared_ptr<Crawler::WheelsStaticRepository>(std::move(wheels.Catalogue));
    // `_wheels` is tested when a crawler is built, not here, so the entry is valid whether or not
    // the catalogue loaded.
    Set(CranePartType::BaseCrawler, [this](const CranePartSettings& s, engine::Vec3 p) {
        return _wheels ? BuildCrawler(s, p) : BuildWheeledBase(s, p, true);
    });
    for (CranePartType t :
         {CranePartType::Tower, CranePartType::ReinforcedTower, CranePartType::Boom, CranePartType::ReinforcedBoom})
        Set(t, [this](const CranePartSettings& s, engine::Vec3 p) { return BuildFrame(s, p); });
    Set(CranePartType::RotatingWheel,
        [this](const CranePartSettings& s, engine::Vec3 p) { return BuildRotator(s, p); });
    for (CranePartType t :
         {CranePartType::LightLiftingEngine, CranePartType::LiftingEngine, CranePartType::HeavyLiftingEngine})
        Set(t, [this](const CranePartSettings& s, engine::Vec3 p) { return BuildEngine(s, p); });
}

// Gives null both for a type without a builder and for settings without a parent, with the same
// log line for the two. The builders dereference Parent unchecked, so they rely on this test.
CranePartView* CranePartFactory::Create(const CranePartSettings& settings, engine::Vec3 localPos) {
    auto it = _factories.find(settings.DadItem.CranePartType);
    if (it == _factories.end() || !settings.Parent) {
        engine::Log::Info("There are no Factory for {0}", Dad::ToString(settings.DadItem.CranePartType));
        return nullptr;
    }
    return it->second(settings, localPos);
}

// Falls back to a default template instead of returning null, so the builders can read masses and
// torques without a check.
const CranePartStageTemplate& CranePartFactory::StageOf(CranePartType type) const {
    const CranePartStageTemplate* t = _stage.Get(type);
    return t ? *t : _fallback;
}

// The largest wheel radius among the stage templates of the base family. If there are none, or
// their radii are all zero, the heavy rubberized wheel's radius stands in, so the result does not
// drop to zero for want of templates.
float CranePartFactory::WheelClearance() const {
    float r = 0;
    _stage.Go([&](const CranePartStageTemplate& t) {
        if (Dad::FamilyCategory(t.CranePartType) == Dad::CranePartCategory::Base)
            r = std::max(r, WheelSpecOf(t.Wheel).Radius);
    });
    return r > 0 ? r : WheelSpecOf(WheelType::HeavyRubberized).Radius;
}

// Makes what the parts have in common and returns the view holding the new controller. With
// `frameBody` false the root gets no body or collider, and the caller has to add its own before
// joints can hold the part.
CranePartView& CranePartFactory::BuildCommon(const CranePartSettings& settings, engine::Vec3 localPos, bool frameBody) {
    const Dad::DadItem& item = settings.DadItem;
    engine::Entity& root = settings.Parent->CreateChild(Dad::ToString(item.CranePartType));
    root.GetTransform().SetLocalPosition(localPos);
    root.SetLayer(LayerIndex(root.GetScene(), kCranePartLayer));

    // May be null for a type the garage does not know. The part then has its body and geometry but
    // no sprites or caps.
    const Dad::DadItemTemplate* origin = _garage.Get(item.CranePartType);
    const CranePartStageTemplate& stage = StageOf(item.CranePartType);
    // Only a part that scales along X or Y has a repeatable middle. The flag decides both whether
    // end caps are possible and whether the main sprite is tiled.
    const bool stretches = Dad::HasAll(item.ActionPrinciple, Dad::ActionPrinciple::Scale) &&
                           (item.WorkAxis == Dad::WorkAxis::X || item.WorkAxis == Dad::WorkAxis::Y);
    const bool startCap = stretches && origin && !origin->Sprites.Start.empty();
    const bool endCap = stretches && origin && !origin->Sprites.End.empty();
    // The caps are passed in because the geometry has to know which ends carry one, so both flags
    // must be settled first.
    const PartGeometry g = CraneHelper::Geometry(item, startCap, endCap);

    if (frameBody) {
        auto& rb = root.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        // The template's mass is scaled by the geometry's factor and kept at 0.05 or more: a
        // template mass of 0 still gives a dynamic body with a positive mass.
        rb.SetMass(std::max(0.05f, stage.Mass * g.MassFactor));
        rb.SetAngularDamping(0.5f);
        auto& box = root.AddComponent<engine::BoxCollider>(g.BoxSize, g.BoxOffset);
        box.SetFriction(kFrameFriction);
    }

    // The look: the work body at the box's centre, turned and mirrored as the design says.
    engine::Entity& work = root.CreateChild("WorkBody");
    work.GetTransform().SetLocalPosition({g.WorkBody.x, g.WorkBody.y, 0});
    work.GetTransform().SetLocalAngle(g.WorkBodyAngle);
    engine::Entity& look = work.CreateChild("Look");
    // The scale sits on Look and not on WorkBody, so a pulley or drum later hung under WorkBody
    // follows its position and angle without being mirrored or stretched, collider included.
    look.GetTransform().SetLocalScale({g.WorkBodyScale.x, g.WorkBodyScale.y, 1});
    if (origin && !origin->Sprites.Main.empty()) {
        const int order = SortingOrderOf(item.CranePartCategory);
        const std::string dir = Dad::DadItemView::kSpritesDir;
        engine::Entity& main = look.CreateChild("MainSprite");
        auto& sr = AddSprite(main, dir + origin->Sprites.Main, order);
        // Tiling repeats the middle artwork over the computed size instead of stretching its
        // pixels. The caps are separate sprites and keep their own size.
        if (stretches) {
            sr.SetDrawMode(engine::SpriteDrawMode::Tiled);
            sr.SetSize(g.SpriteSize);
        }
        if (startCap) {
            engine::Entity& cap = look.CreateChild("StartView");
            cap.GetTransform().SetLocalPosition({g.StartCap.x, g.StartCap.y, 0});
            AddSprite(cap, dir + origin->Sprites.Start, order);
        }
        if (endCap) {
            engine::Entity& cap = look.CreateChild("EndView");
            cap.GetTransform().SetLocalPosition({g.EndCap.x, g.EndCap.y, 0});
            AddSprite(cap, dir + origin->Sprites.End, order);
        }
    }
    auto controller = std::make_unique<CranePartController>(settings, root, DrawId());
    return root.AddComponent<CranePartView>(std::move(controller));
}

// Has to be the builder's last step. CollectBodies gathers the bodies that exist at this moment,
// so a wheel or drum added afterwards would be absent from AllBodies.
void CranePartFactory::AddStrength(CranePartView& view) {
    CranePartController& part = view.Controller();
    part.CollectBodies();
    auto& strength = view.Own(std::make_unique<CranePartStrengthController>(part, _clock));
    part.SetStrength(&strength);
}

// `crawlerStandIn` swaps only the wheel, for the small metal one. Suspension and motor torque
// still come from the template of the type asked for.
CranePartView* CranePartFactory::BuildWheeledBase(const CranePartSettings& s, engine::Vec3 localPos,
                                                  bool crawlerStandIn) {
    CranePartView& view = BuildCommon(s, localPos);
    CranePartController& part = view.Controller();
    const CranePartStageTemplate& stage = StageOf(s.DadItem.CranePartType);
    const WheelSpec wheel = WheelSpecOf(crawlerStandIn ? WheelType::SmallMetall : stage.Wheel);
    engine::Entity& root = part.Root();
    engine::RigidBody& frame = *part.FrameBody();

    // Two wheels under the base's ends, their axles on its lower edge.
    const float w = float(std::max(1, s.DadItem.Size.x));
    // The axle stands in from the end by the wheel's radius, at least half a cell, so the wheel
    // does not stick out past the base. The cap at half the width keeps back and front from
    // changing places: with width 2 and radius 1.2 the wheels would otherwise land at 1.2 and 0.8,
    // and with it both stand at 1.
    const float inset = std::min(w * 0.5f, std::max(0.5f, wheel.Radius));
    std::vector<engine::WheelJoint*> joints;
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? inset : w - inset;
        engine::Entity& e = root.CreateChild(i == 0 ? "WheelBack" : "WheelFront");
        e.GetTransform().SetLocalPosition({x, 0, 0});
        auto& rb = e.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        rb.SetMass(wheel.Mass);
        rb.SetAngularDamping(0.05f);
        auto& circle = e.AddComponent<engine::CircleCollider>(wheel.Radius);
        circle.SetFriction(wheel.Friction);
        engine::Sprite sprite;
        sprite.Texture = WheelSprite(crawlerStandIn ? WheelType::SmallMetall : stage.Wheel);
        // Makes 18 pixels of artwork span one wheel radius whatever the radius is: at 0.5 this
        // gives 36 pixels per unit, and 18 / 36 = 0.5.
        sprite.PixelsPerUnit = 18.f / wheel.Radius;
        e.AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(SortingOrderOf(Dad::CranePartCategory::Base) +
                                                                       1);
        engine::WheelJoint::Settings js;
        js.ConnectedBody = &rb;
        // The same point as the wheel entity's local position, so the joint's anchor falls on the
        // wheel's centre. Change one and the other must follow.
        js.Anchor = {x, 0};
        js.AutoConfigureConnectedAnchor = true;
        js.SuspensionFrequency = stage.Frequency;
        js.SuspensionDampingRatio = stage.DampingRatio;
        // Ninety degrees makes the suspension travel along the frame's own vertical, so it tilts
        // with the base.
        js.SuspensionAngle = 90;
        // The motor starts switched off, so a new base rolls freely until it is driven; the torque
        // limit is set beforehand.
        js.UseMotor = false;
        js.MaxMotorTorque = stage.MotorTorque;
        joints.push_back(&root.AddComponent<engine::WheelJoint>(js));
    }
    auto& model = view.Own(std::make_unique<CraneBaseMoveModel>());
    auto& move = view.Own(std::make_unique<BaseMoveController>(part, model, stage));
    move.SetDrive(std::make_unique<WheeledBaseDrive>(frame, std::move(joints)));
    part.SetMoveModel(&model);
    AddStrength(view);
    return &view;
}

namespace {
// The crawler's generator is a component of the base's root: the base's move controller drives it through this.
class CrawlerDrive : public IBaseDrive {
public:
    explicit CrawlerDrive(Crawler::BaseCrawlerGeneratorController& crawler) : _crawler(crawler) {}
    void Drive(float axis, float maxSpeed, float maxTorque) override { _crawler.Drive(axis, maxSpeed, maxTorque); }
    void Release() override { _crawler.Release(); }
    float GroundSpeed() const override { return _crawler.GroundSpeed(); }

private:
    // Borrowed, not owned: calls are forwarded straight to it, so the drive is usable only as long
    // as the generator component exists.
    Crawler::BaseCrawlerGeneratorController& _crawler;
};
}  // namespace

// Needs `_wheels` to be loaded, since it is dereferenced below; the table entry for the crawler
// tests that before choosing this builder.
CranePartView* CranePartFactory::BuildCrawler(const CranePartSettings& s, engine::Vec3 localPos) {
    CranePartView& view = BuildCommon(s, localPos);
    CranePartController& part = view.Controller();
    engine::Entity& root = part.Root();
    // The track and its wheels lie on the default layer: they must meet each other, and the crawler keeps them
    // off the crane's other parts itself.
    root.SetLayer(0);
    const CranePartStageTemplate& stage = StageOf(s.DadItem.CranePartType);
    Crawler::CrawlerBaseSettings cs;
    cs.Root = &root;
    cs.BaseBody = part.FrameBody();
    // A size of zero or less is treated as one cell, as for the wheeled bases.
    cs.Width = std::max(1, s.DadItem.Size.x);
    cs.Wheel = Crawler::WheelType::SmallMetall;
    cs.SuspensionFrequency = stage.Frequency;
    cs.SuspensionDampingRatio = stage.DampingRatio;
    auto& crawler =
        Crawler::BaseCrawlerGeneratorController::Generate(engine::PhysicsWorld::Of(root.GetScene()), *_wheels, cs);
    crawler.PassThroughAllUnder(*s.Parent);
    // The crawler's drive takes its speed over the ground: the catalogue's wheel speed on its wheel's radius.
    const Crawler::WheelTemplate* wheel = _wheels->Get(Crawler::WheelType::SmallMetall);
    // A copy, because StageOf hands out the shared template and the converted speed must not reach
    // it, or the next crawler would convert it again.
    CranePartStageTemplate driven = stage;
    // Degrees per second become radians per second, and times the radius that is distance per
    // second. A speed of 360 on the fallback radius 0.42 gives 6.283 * 0.42, about 2.64 units per
    // second.
    driven.Speed = stage.Speed * 3.14159265f / 180.f * (wheel ? wheel->Radius : 0.42f);
    auto& model = view.Own(std::make_unique<CraneBaseMoveModel>());
    // `driven` ends with this call. That is fine as BaseMoveController stores speed and torque in
    // floats of its own and has no member that refers to the template.
    auto& move = view.Own(std::make_unique<BaseMoveController>(part, model, driven));
    move.SetDrive(std::make_unique<CrawlerDrive>(crawler));
    part.SetMoveModel(&model);
    AddStrength(view);
    return &view;
}

// Towers and booms have no moving pieces, so the common body and look are the whole part.
CranePartView* CranePartFactory::BuildFrame(const CranePartSettings& s, engine::Vec3 localPos) {
    CranePartView& view = BuildCommon(s, localPos);
    AddStrength(view);
    return &view;
}

// Asks BuildCommon for no frame body: here the template's mass belongs to the pulley, and the
// frame gets a small fixed mass and a smaller box instead.
CranePartView* CranePartFactory::BuildRotator(const CranePartSettings& s, engine::Vec3 localPos) {
    CranePartView& view = BuildCommon(s, localPos, false);
    CranePartController& part = view.Controller();
    engine::Entity& root = part.Root();
    const Dad::DadItemTemplate* origin = _garage.Get(s.DadItem.CranePartType);
    const float radius = origin && origin->RopeCatch ? origin->RopeCatch->Radius : 0.4f;
    const engine::Vec2 size{float(s.DadItem.Size.x), float(s.DadItem.Size.y)};

    // A light frame the part's joints hold, and the pulley turning freely on it.
    auto& frame = root.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
    frame.SetMass(0.5f);
    frame.SetAngularDamping(0.5f);
    // The box covers 60 % of the part around its centre. For one cell that is 0.6 by 0.6 at (0.5,
    // 0.5), leaving 0.2 free on each side.
    root.AddComponent<engine::BoxCollider>(size * 0.6f, size * 0.5f).SetFriction(kFrameFriction);
    // "WorkBody" is the child BuildCommon made. This name and the parent must agree with
    // kRotatorPath, by which the part's rigid-body model finds the pulley.
    engine::Entity& holder = root.Find("WorkBody")->CreateChild("WheelHolder");
    holder.SetLayer(0);  // ropes run over it
    auto& wheel = holder.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
    wheel.SetMass(std::max(0.05f, StageOf(s.DadItem.CranePartType).Mass));
    wheel.SetAngularDamping(0.2f);
    holder.AddComponent<engine::CircleCollider>(radius).SetFriction(0.3f);
    engine::HingeJoint::Settings hinge;
    // The hinge is a component of the pulley and connects back to the frame, the reverse of the
    // base's wheel joints, which sit on the root.
    hinge.ConnectedBody = &frame;
    hinge.AutoConfigureConnectedAnchor = true;
    holder.AddComponent<engine::HingeJoint>(hinge);
    // The sprite turns with the pulley.
    if (engine::Entity* main = root.Find("WorkBody/Look/MainSprite")) main->SetParent(&holder, true);

    // From here on MainBody gives the pulley while FrameBody still gives the root's body, so
    // joints to other parts and ropes get different bodies.
    part.SetRigidbodyModel(std::make_unique<CranePartChildRigidbodyModel>(root, kRotatorPath));
    root.AddComponent<Rope::RopeCatchRigidbodyView>(
        wheel, origin && origin->RopeCatch ? origin->RopeCatch->ConnectionDisplace : engine::Vec2Int{0, 0});
    // The saver follows the part's main body, so for this part it records where the pulley was.
    root.AddComponent<CranePartPositionSaverController>(part);
    AddStrength(view);
    return &view;
}

// Unlike the rotator, the engine keeps the common frame with the template's mass, and the drum is
// an extra body of fixed mass hinged to it.
CranePartView* CranePartFactory::BuildEngine(const CranePartSettings& s, engine::Vec3 localPos) {
    CranePartView& view = BuildCommon(s, localPos);
    CranePartController& part = view.Controller();
    engine::Entity& root = part.Root();
    const Dad::DadItem& item = s.DadItem;
    const Dad::DadItemTemplate* origin = _garage.Get(item.CranePartType);
    const CranePartStageTemplate& stage = StageOf(item.CranePartType);
    const float radius = origin && origin->RopeCatch ? origin->RopeCatch->Radius : 0.35f;
    const engine::Vec2Int displace =
        origin && origin->RopeCatch ? origin->RopeCatch->ConnectionDisplace : engine::Vec2Int{0, 0};
    // The drum sits on the centre of the cell the rope starts from; mirroring moves it to the other end.
    const bool mirrored = Dad::HasAll(item.ActionPrinciple, Dad::ActionPrinciple::Mirror) && item.IsMirrored;
    // Mirroring counts the cell from the far end: for a part 3 cells wide with displacement 0 the
    // drum goes to cell 2 instead of cell 0. Both the Mirror principle and the item's own flag are
    // needed for that.
    const float cellX = mirrored ? float(item.Size.x - 1 - displace.x) : float(displace.x);
    const engine::Vec3 work = root.Find("WorkBody")->GetTransform().LocalPosition();
    engine::Entity& rotator = root.Find("WorkBody")->CreateChild("StaticRotator");
    // The cell's centre is measured from the root, but the rotator hangs under WorkBody, so
    // WorkBody's offset is taken away. With WorkBody at x = 1.5 and cell 2, the local x is 2 + 0.5
    // - 1.5 = 1.
    rotator.GetTransform().SetLocalPosition({cellX + 0.5f - work.x, float(displace.y) + 0.5f - work.y, 0});
    engine::Entity& holder = rotator.CreateChild("WheelHolder");
    holder.SetLayer(0);  // the rope's bones lie on it
    auto& drum = holder.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
    drum.SetMass(1);
    drum.SetAngularDamping(0.2f);
    holder.AddComponent<engine::CircleCollider>(radius).SetFriction(0.3f);
    engine::HingeJoint::Settings hinge;
    hinge.ConnectedBody = part.FrameBody();
    hinge.AutoConfigureConnectedAnchor = true;
    hinge.UseMotor = true;
    // A template without a positive winch torque gets 50, so the drum's motor still has some
    // torque to work with.
    hinge.MaxMotorTorque = stage.WinchTorque > 0 ? stage.WinchTorque : 50;
    auto& drumJoint = holder.AddComponent<engine::HingeJoint>(hinge);
    engine::Sprite sprite;
    sprite.Texture = std::string(Dad::DadItemView::kSpritesDir) + "rotating_wheel.svg";
    // Scales artwork one cell wide to the drum's diameter: at radius 0.35 a cell's worth of pixels
    // covers 0.7 units, matching the circle collider.
    sprite.PixelsPerUnit = Dad::DadItemView::kPixelsPerCell * 0.5f / radius;
    holder.AddComponent<engine::SpriteRenderer>(sprite).SetSortingOrder(
        SortingOrderOf(Dad::CranePartCategory::LiftingEngine) + 1);

    // The path must match the StaticRotator and WheelHolder names given above, or the part's main
    // body is no longer found.
    part.SetRigidbodyModel(std::make_unique<CranePartChildRigidbodyModel>(root, kEnginePath));
    root.AddComponent<Rope::RopeCatchRigidbodyView>(drum, displace);
    auto& model = view.Own(std::make_unique<CranePartLiftModel>());
    // The lift view works on this joint and drum by reference, so both have to be complete before
    // it is added.
    auto& lift = root.AddComponent<CraneLiftView>(part, model, drumJoint, drum, radius, stage);
    part.SetLiftModel(&model, &lift);
    root.AddComponent<CranePartPositionSaverController>(part);
    AddStrength(view);
    return &view;
}

}  // namespace Crane
