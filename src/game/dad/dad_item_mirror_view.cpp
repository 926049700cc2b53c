/*
 * Sets the work body's scale at each mirror signal, computed from the scale recorded at
 * construction rather than the current one, so repeated signals with the same flag change nothing.
 */
#include "game/dad/dad_item_mirror_view.hpp"

#include "engine/scene/transform.hpp"
#include "game/dad/dad_item_mirror_model.hpp"
#include "game/dad/dad_item_view.hpp"

namespace Dad {

ADadItemMirrorView::ADadItemMirrorView(DadItemView& view) : _view(view), _originScale(view.WorkBody().LocalScale()) {}

void ADadItemMirrorView::Construct(DadItemMirrorModel& mirror) {
    _onMirrored = mirror.OnMirrored.Subscribe(
        [this](bool isMirrored) { _view.WorkBody().SetLocalScale(MirroredScale(_originScale, isMirrored)); });
}

}  // namespace Dad
