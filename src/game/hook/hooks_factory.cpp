/*
 * Gathers what a hook needs from its rope into HookSettings and adds the components to the hook's
 * entity. The HookView is added first, because the catching controller keeps a reference to it.
 */
#include "game/hook/hooks_factory.hpp"

#include "engine/scene/entity.hpp"
#include "game/hook/hook_pick_up_controller.hpp"
#include "game/hook/hook_view.hpp"
#include "game/rope/rope_controller.hpp"
#include "game/rope/rope_view.hpp"

namespace Hook {

void HooksFactory::Create(Rope::RopeHookView& hook, Rope::RopeController& rope) {
    const Rope::RopeSettings& rs = rope.Settings();
    HookSettings s;
    // A rope without a view or without bones leaves AttachTo null.
    if (Rope::RopeView* view = rope.View(); view && !view->Bones().empty()) s.AttachTo = &view->Bones().back()->Body();
    s.CraneLiftModel = rs.CraneLiftModel;
    s.StageType = rs.SceneType;
    s.CreateBroken = rs.CreateBroken;
    s.RopeType = rs.RopeType;
    s.ParentRope = &rope;
    auto& view = hook.Owner().AddComponent<HookView>(hook, s, rope.Origin().Icon);
    if (s.StageType == App::SceneType::Construction && !s.CreateBroken)
        hook.Owner().AddComponent<HookPickUpController>(view, HookPickUpController::Services{_ropes, _crane});
}

}  // namespace Hook
