/*
 * Binds the creators' interaction gate as the single Dad::IDadItemInteractionGate of a container.
 */
#include "game/creator/creator_manufacture_installer.hpp"

#include "engine/di/container.hpp"
#include "game/creator/creator_interactions_item_controller.hpp"

namespace Creator {

void CreatorManufactureInstaller::Install(engine::Container& c) {
    // The first gate bound wins, so this installer's place in the order decides which one parts
    // get.
    if (c.HasBinding<Dad::IDadItemInteractionGate>()) return;
    c.BindSingle<CreatorInteractionsItemController, Dad::IDadItemInteractionGate>(
        [](engine::Container& c) { return std::make_shared<CreatorInteractionsItemController>(c); });
}

}  // namespace Creator
