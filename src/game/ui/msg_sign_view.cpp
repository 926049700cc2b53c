/*
 * Gives the garage sign a string-table key as its button text and a callback that loads the
 * Manufacture scene through the given model, which must outlive the callback.
 */
#include "game/ui/msg_sign_view.hpp"

#include "game/app/scene_model.hpp"

namespace Ui {

void MsgSignGarageBtnView::Construct(App::SceneModel& sceneModel) {
    BtnTxt = kGoToGarage;
    App::SceneModel* model = &sceneModel;
    BtnClb = [model] { model->Load(App::SceneType::Manufacture); };
}

}  // namespace Ui
