/*
 * Matches garage parts by kind, category or identifier; the GUID lookups scan the parts in order
 * and stop at the first match.
 */
#include "game/dad/dad_items_repository.hpp"

#include "game/dad/dad_item_controller.hpp"

namespace Dad {

bool DadItemsRepository::IsEqual(CranePartType type, const DadItemController& element) const {
    return element.Type() == type;
}

bool DadItemsRepository::IsEqual(CranePartCategory category, const DadItemController& element) const {
    return element.Category() == category;
}

DadItemController* DadItemsRepository::GetByGuid(const Core::Guid& guid) const {
    for (DadItemController* part : Items()) {
        // Compared as parsed values; a part whose identifier does not parse is passed over and can
        // never match.
        const auto id = part->IdModel().Id().ToGuid();
        if (id && *id == guid) return part;
    }
    return nullptr;
}

DadItemController* DadItemsRepository::GetByGuid(const Core::SGuid& guid) const {
    const auto parsed = guid.ToGuid();
    return parsed ? GetByGuid(*parsed) : nullptr;
}

}  // namespace Dad
