/*
 * Assembles a part's object in a fixed order: its own container and composition, the drag
 * controller, the hooks' release handlers, the views, and last the initialisation. The pieces
 * share the one DadItemController that the composition provides. Views subscribe to the models
 * while being built, so the values announced during initialisation reach them.
 */
#include "game/dad/dad_item_installer.hpp"

#include <memory>

#include "engine/di/object_context.hpp"
#include "engine/scene/entity.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/dad/dad_item_composition.hpp"
#include "game/dad/dad_item_drag_controller.hpp"
#include "game/dad/dad_item_highlight_view.hpp"
#include "game/dad/dad_item_mirror_view.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_item_rotate_view.hpp"
#include "game/dad/dad_item_scale_view.hpp"
#include "game/dad/dad_item_ui_interaction_gate.hpp"
#include "game/dad/dad_item_view.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/dad/i_dad_item_installer_hook.hpp"
#include "game/grid/grid_cell_repository.hpp"

namespace Dad {

namespace {

// Stretchable parts: the scale view of their work axis (the scale model is the composition's).
void InstallScale(engine::Entity& root, DadItemView& view, DadItemController& part, std::vector<Core::IView*>& views) {
    // Stays null when the work axis is neither X nor Y; the part then gets no scale view.
    ADadItemScaleView* scale = nullptr;
    if (part.Settings().DadItem.WorkAxis == WorkAxis::X) scale = &root.AddComponent<DadItemScaleXView>(view);
    if (part.Settings().DadItem.WorkAxis == WorkAxis::Y) scale = &root.AddComponent<DadItemScaleYView>(view);
    if (!scale) return;
    scale->Construct(part.SizeModel());
    views.push_back(scale);
}

// Needs no choice by work axis, unlike scaling and mirroring: one view turns the whole work body.
void InstallRotate(engine::Entity& root, DadItemView& view, DadItemController& part, std::vector<Core::IView*>& views) {
    auto& rotate = root.AddComponent<DadItemRotateView>(view);
    rotate.Construct(part.AngleModel());
    views.push_back(&rotate);
}

void InstallMirror(engine::Entity& root, DadItemView& view, DadItemController& part, std::vector<Core::IView*>& views) {
    // The view records the work body's scale when it is built, so it has to be added before the
    // model announces its flag.
    ADadItemMirrorView* mirror = nullptr;
    if (part.Settings().DadItem.WorkAxis == WorkAxis::X) mirror = &root.AddComponent<DadItemMirrorXView>(view);
    if (part.Settings().DadItem.WorkAxis == WorkAxis::Y) mirror = &root.AddComponent<DadItemMirrorYView>(view);
    if (!mirror) return;
    mirror->Construct(part.MirrorModel());
    views.push_back(mirror);
}

}  // namespace

void DadItemInstaller::Install(engine::Entity& root, DadItemView& view, engine::Container& scene,
                               const Settings& settings) {
    auto& context = root.AddComponent<engine::ObjectContext>(scene, "DadItem");
    engine::Container& c = context.GetContainer();

    // Held by a shared pointer because the container and the part's views go on using what it
    // provides after Install returns.
    auto composition = std::make_shared<DadItemComposition>(
        settings, view.Template(), scene.Resolve<Grid::GridModel>(), scene.Resolve<Grid::GridCellRepository>(),
        scene.Resolve<DadItemsRepository>(), scene.Resolve<DadItemObserver>(), &root.GetTransform());
    c.BindInstance<DadItemComposition>(composition);
    DadItemController& part = composition->Controller();
    c.BindInstance<DadItemController, Core::ADeathController, Core::IDeathController>(part);

    // A gate bound under the interface takes precedence; the UI gate is resolved only when there
    // is none.
    const IDadItemInteractionGate* gate = scene.TryResolve<IDadItemInteractionGate>();
    if (!gate) gate = &scene.Resolve<DadItemUiInteractionGate>();
    auto drag = std::make_shared<DadItemDragController>(scene.Resolve<DadModel>(), part, *gate);
    // Ticked every frame by the part's own composition.
    c.BindInstance<DadItemDragController>(drag);

    std::vector<Core::IMouseUpController*> ups;
    // The hooks run once the part and the drag controller are bound, so they can resolve both from
    // `c`.
    for (IDadItemInstallerHook* hook : scene.ResolveAll<IDadItemInstallerHook>())
        for (Core::IMouseUpController* up : hook->Install(root, c, part)) ups.push_back(up);
    // Listed after the hooks' handlers because its OnMouseUp clears IsTap and IsOnDrag, which a
    // handler called earlier can still read to tell a tap from a drag.
    ups.push_back(drag.get());

    std::vector<Core::IView*> views{&view};
    view.Construct(part, part);
    auto& highlight = root.AddComponent<DadItemHighlightView>(view);
    highlight.Construct(composition->Highlight());
    views.push_back(&highlight);
    root.AddComponent<Core::MouseUpView>(std::move(ups));
    root.AddComponent<Core::MouseDownView>(std::vector<Core::IMouseDownController*>{drag.get()});
    root.AddComponent<Core::MouseDragView>(std::vector<Core::IMouseDragController*>{drag.get()});

    // Each principle is tested on its own, so a part can get several views: Scale with Mirror on
    // axis X adds DadItemScaleXView and DadItemMirrorXView.
    const ActionPrinciple principles = settings.DadItem.ActionPrinciple;
    if (HasAll(principles, ActionPrinciple::Scale)) InstallScale(root, view, part, views);
    if (HasAll(principles, ActionPrinciple::Rotate)) InstallRotate(root, view, part, views);
    if (HasAll(principles, ActionPrinciple::Mirror)) InstallMirror(root, view, part, views);
    // `views` is moved from here, so a further view has to be added above this line.
    composition->SetViews(std::move(views));

    // Comes after all the wiring: a view that subscribed later would miss the first values, such
    // as the record's mirrored flag.
    c.Initialize();
    composition->Initialize();
}

}  // namespace Dad
