// Empties the garage: either only the scene (before a design is loaded into it), or as the player's choice, which
// refunds every part and stores the empty design.
#pragma once

namespace Storage {

class IStorageManufactureClearModel {
public:
    virtual ~IStorageManufactureClearModel() = default;
    // Removes every part from the scene; neither the store nor the money changes.
    virtual void ClearStage() = 0;
    // The money the player's clearing gives back: every part's full price.
    virtual float RefundSum() const = 0;
    // The player's clearing: as removing every part one by one would, each part's full price comes back, and
    // the empty design is stored at once. When the store refuses the empty design nothing changes; false then.
    virtual bool ClearAndRefund() = 0;
    // True while ClearStage runs: what dies then must not store the half-cleared garage.
    virtual bool IsClearing() const = 0;
};

}  // namespace Storage
