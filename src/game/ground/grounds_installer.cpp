/*
 * Adds sprays, ground switches and hills to a stage whose grounds exist already, and connects the
 * scene's crane to the shared CraneLink. Install does the container bindings, including a binder
 * that passes the crane on when it is built; Build creates the objects and returns plain pointers
 * to them. Both must be given the same link, as the binder sets the crane only on the one Install
 * received. Switches and hills share one trigger layer, while each switch gets an object context
 * of its own.
 */
#include "game/ground/grounds_installer.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/object_context.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/core/physics_routing_views.hpp"
#include "game/config/tag_helper.hpp"
#include "game/crane/crane_part.hpp"
#include "game/crane/i_crane_source.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/ground/crane_link.hpp"
#include "game/ground/ground_spray_view.hpp"
#include "game/ground/ground_switch_controller.hpp"
#include "game/ground/ground_switch_view.hpp"
#include "game/ground/ground_view.hpp"
#include "game/ground/hill_view.hpp"
#include "game/stage/stage_builder.hpp"

namespace Ground {

namespace {

// Hands the crane to the grounds once the scene has built it.
class GroundsCraneBinder : public engine::IInitializable {
public:
    GroundsCraneBinder(engine::Container& c, std::shared_ptr<CraneLink> link) : _c(c), _link(std::move(link)) {}
    void Initialize() override {
        auto* source = _c.TryResolve<Crane::ICraneSource>();
        if (!source) return;
        // The crane may have been built before this runs, in which case its signal has already
        // passed; asking first and then subscribing covers both orders.
        if (Crane::CraneController* crane = source->BuiltCrane()) _link->SetCrane(*crane);
        // The callback captures the shared link rather than the binder, so the link stays alive as
        // long as the callback does.
        _onBuilt = source->OnCraneBuilt.Subscribe([link = _link](Crane::CraneController& crane) {
            link->SetCrane(crane);
        });
    }

private:
    engine::Container& _c;
    std::shared_ptr<CraneLink> _link;
    engine::Subscription _onBuilt;
};

// The switches' and hills' trigger areas: they meet the crane's bounds box and cargo, not the crane's own parts
// (one sensor contact per part would be wasted) nor the grounds they lie in.
int TriggerLayer(engine::PhysicsWorld& world) {
    auto& layers = world.Layers();
    const int layer = layers.Add(kTriggerLayer);
    // When the layer can't be added, the areas fall back to layer 0 and the collision table is
    // left as it was.
    if (layer < 0) return 0;
    // The trigger layer is in its own list, so areas that overlap don't report each other. The
    // loop counts on Add giving back the existing index for a name already present.
    for (const std::string& other : {Config::TagHelper::Default, Config::TagHelper::Ground, std::string(kTriggerLayer),
                                     std::string(Crane::kCranePartLayer)})
        layers.SetCollides(layer, layers.Add(other), false);
    return layer;
}

// Position and angle are set in world terms, whatever the parent's own transform. An unnamed
// object is called after its kind and id, such as "GroundSwitch #12".
engine::Entity& Place(engine::Entity& parent, const Stage::Placed& p, const std::string& kind) {
    engine::Entity& e = parent.CreateChild(p.Name.empty() ? kind + " #" + std::to_string(p.ObjectId) : p.Name);
    e.GetTransform().SetPosition({p.Position.x, p.Position.y, 0});
    e.GetTransform().SetAngle(p.Rotation);
    return e;
}

}  // namespace

BuiltGrounds GroundsInstaller::Build(engine::Scene& scene, engine::Container& c, const Stage::StageLayout& layout,
                                     const Stage::BuiltStage& built, CraneLink& crane) {
    BuiltGrounds out;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    const int triggerLayer = TriggerLayer(world);
    for (GroundView* g : built.Grounds)
        if (GroundView::Sprays(g->Type())) out.Sprays.push_back(&g->Owner().AddComponent<GroundSprayView>(g->Type(), crane));

    // May be null; the controller receives the pointer as it is.
    auto* errors = c.TryResolve<Error::GlobalErrorsModel>();
    for (const Stage::GroundSwitchRecord& r : layout.GroundSwitches) {
        GroundView* top = built.FindGround(r.TopGround);
        GroundView* bottom = built.FindGround(r.BottomGround);
        // Checked before anything is created, so a switch that is left out leaves no half-built
        // entity behind.
        if (!top || !bottom) {
            engine::Log::Error("{}: ground switch #{} names a ground the stage lacks; left out", layout.File.string(),
                               r.ObjectId);
            continue;
        }
        engine::Entity& e = Place(*built.Root, r, "GroundSwitch");
        e.SetLayer(triggerLayer);
        // Width and height fall back separately: a record of 0 x 6 becomes 2 x 6.
        const engine::Vec2 size{r.Size.x > 0 ? r.Size.x : 2, r.Size.y > 0 ? r.Size.y : 4};
        e.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        e.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
        // At most one of the two entries is marked as default; a DefaultSide that is neither Top
        // nor Bottom marks none.
        std::vector<GroundSwitchData> data{
            {SwitchSide::Top, top, r.TopTriggerable, r.DefaultSide == SwitchSide::Top},
            {SwitchSide::Bottom, bottom, r.BottomTriggerable, r.DefaultSide == SwitchSide::Bottom}};
        // A context per switch keeps the single bindings below apart, so several switches can each
        // have their own controller.
        auto& context = e.AddComponent<engine::ObjectContext>(c, "GroundSwitch");
        engine::Container& sc = context.GetContainer();
        // One controller is bound under its own type and both input interfaces. The factory owns
        // the switch data but only refers to the world and the crane link, which must still exist
        // when it runs.
        sc.BindSingle<GroundSwitchController, Core::ITriggerController, Core::IMouseUpController>(
              [data = std::move(data), &world, &crane, errors](engine::Container&) {
                  return std::make_shared<GroundSwitchController>(data, world, crane, errors);
              })
            .NonLazy();
        sc.Build();
        sc.Initialize();
        auto& controller = sc.Resolve<GroundSwitchController>();
        // Start comes before the view is added: the view reads SelectedSide() in its OnAwake, so a
        // side chosen by then is shown at once instead of as a slide.
        controller.Start();
        e.AddComponent<Core::TriggerView>().InheritConstruct({}, {&controller}, {});
        e.AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{&controller});
        // Takes the height after the fallback, so the post stands on the edge of the real box.
        // With the default of 4 the post fills the area exactly.
        e.AddComponent<GroundSwitchView>(controller, size.y);
        out.Switches.push_back(&controller);
    }

    for (const Stage::HillRecord& r : layout.Hills) {
        GroundView* ground = built.FindGround(r.Ground);
        // An outline needs three points to enclose an area.
        if (!ground || r.Outline.size() < 3) {
            engine::Log::Error("{}: hill #{} has no ground '{}' or no area; left out", layout.File.string(), r.ObjectId,
                               r.Ground);
            continue;
        }
        // The outline is in world points: the hill's object stays at the origin.
        engine::Entity& e = built.Root->CreateChild(r.Name.empty() ? "Hill #" + std::to_string(r.ObjectId) : r.Name);
        e.SetLayer(triggerLayer);
        e.AddComponent<engine::RigidBody>(engine::BodyType::Static);
        e.AddComponent<engine::PolygonCollider>(r.Outline).SetTrigger(true);
        // The hill keeps a reference to the ground and changes its sorting order, so the ground
        // must outlive it.
        out.Hills.push_back(&e.AddComponent<HillView>(*ground));
    }
    return out;
}

void GroundsInstaller::Install(engine::Container& c, std::shared_ptr<CraneLink> crane) {
    c.BindInstance<CraneLink>(crane);
    // NonLazy, because nothing here asks for the binder by type; it exists only for its
    // Initialize.
    c.BindSingle<GroundsCraneBinder>([crane](engine::Container& c) {
         return std::make_shared<GroundsCraneBinder>(c, crane);
     }).NonLazy();
}

}  // namespace Ground
