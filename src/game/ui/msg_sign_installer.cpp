/*
 * Gives one sign a container of its own under the parent, creates the controller there at once,
 * and connects it to the view for triggers and to a new receiver for taps.
 */
#include "game/ui/msg_sign_installer.hpp"

#include <cassert>

#include "engine/di/object_context.hpp"
#include "engine/scene/entity.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/ui/msg_sign_controller.hpp"
#include "game/ui/msg_sign_view.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Ui {

MsgSignController& MsgSignInstaller::Install(engine::Entity& root, engine::Container& parent) {
    auto* view = root.GetComponent<MsgSignView>();
    assert(view && "a message sign's root holds its MsgSignView");
    auto& context = root.AddComponent<engine::ObjectContext>(parent, "MsgSign");
    engine::Container& c = context.GetContainer();
    c.BindInstance<MsgSignView>(*view);
    // The repository is not bound in this container, so resolving it relies on the parent, where
    // UiInstaller::Install binds it.
    c.BindSingle<MsgSignController, Core::ITriggerController, Core::IMouseUpController>([](engine::Container& c) {
         return std::make_shared<MsgSignController>(c.Resolve<MsgSignView>(), c.Resolve<UiStaticRepository>());
     }).NonLazy();
    c.Build();
    c.Initialize();
    auto& controller = c.Resolve<MsgSignController>();
    // The view and the tap receiver get plain pointers to the controller, whose lifetime rests
    // with the container's single binding.
    view->InheritConstruct({}, {&controller}, {});
    root.AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{&controller});
    return controller;
}

}  // namespace Ui
