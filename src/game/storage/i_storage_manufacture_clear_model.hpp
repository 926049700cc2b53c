// Empties the garage without touching the store or the player's money.
#pragma once

namespace Storage {

class IStorageManufactureClearModel {
public:
    virtual ~IStorageManufactureClearModel() = default;
    virtual void ClearStage() = 0;
    // True while ClearStage runs: what dies then must not store the half-cleared garage.
    virtual bool IsClearing() const = 0;
};

}  // namespace Storage
