/*
 * Turns a tap, or the crane's first contact, into a flying prompt at the sign. Both routes end in
 * ShowPrompt, which takes fresh settings from PromptSettings and passes them to the repository as
 * the single creation argument. Only the contact route is limited to one use; a tap neither reads
 * nor sets that flag.
 */
#include "game/ui/msg_sign_controller.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/translation.hpp"
#include "game/config/tag_helper.hpp"
#include "game/ui/msg_sign_view.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Ui {

namespace {
// Layers are compared by name through a physics world. When the collider reports no world, the one
// found for its scene is used; with neither, the answer is false.
bool IsCrane(const engine::Collider& other) {
    const engine::PhysicsWorld* world = other.World();
    if (!world) world = engine::PhysicsWorld::Find(other.Owner().GetScene());
    return world && world->Layers().NameOf(other.Layer()) == Config::TagHelper::Crane;
}
}  // namespace

void MsgSignController::OnTriggerEnter(engine::Collider& other) {
    // Other colliders return before the flag is set, so a crate that touches the sign first does
    // not use up the crane's prompt.
    if (_wasTriggered || !IsCrane(other)) return;
    _wasTriggered = true;
    ShowPrompt();
}

void MsgSignController::OnMouseUp(engine::Vec2, Core::MouseUpView*) { ShowPrompt(); }

FlyingPromptView::Settings MsgSignController::PromptSettings() const {
    FlyingPromptView::Settings s;
    s.Pos = _view.GetTransform().Position();
    const std::string& table = Config::TagHelper::MsgSignsLocalizationTable;
    s.Msg = App::Translation::Exists(table, _view.Msg()) ? App::Translation::__(table, _view.Msg()) : _view.Msg();
    if (!_view.BtnTxt.empty() && App::Translation::Exists(_view.BtnTxt))
        s.BtnTxt = App::Translation::__(_view.BtnTxt);
    else
        s.BtnTxt = _view.BtnTxt;
    s.Delay = kPromptDelay;
    s.BtnClb = _view.BtnClb;
    return s;
}

void MsgSignController::ShowPrompt() {
    _uiStaticRepository.Instantiate<FlyingPromptView>(PromptSettings(), UiLocation::World);
}

}  // namespace Ui
