// Every live garage part, in creation order. One per garage scene.
#pragma once
#include "game/core/a_repository.hpp"
#include "game/core/guid.hpp"
#include "game/core/s_guid.hpp"
#include "game/dad/crane_part_type.hpp"

namespace Dad {

class DadItemController;

class DadItemsRepository : public Core::ARepository<CranePartType, CranePartCategory, DadItemController> {
public:
    bool IsEqual(CranePartType type, const DadItemController& element) const override;
    bool IsEqual(CranePartCategory category, const DadItemController& element) const override;

    // The first part whose identifier is the same 128-bit GUID, or nullptr.
    DadItemController* GetByGuid(const Core::Guid& guid) const;
    // As above for a stored identifier; nullptr when it is empty or not a GUID.
    DadItemController* GetByGuid(const Core::SGuid& guid) const;
};

}  // namespace Dad
