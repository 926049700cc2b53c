// Rebuilds the garage from the stored design.
#pragma once

namespace Storage {

class IStorageManufactureLoadModel {
public:
    struct LoadSettings {
        // Centre the camera on the design and zoom out until it fits.
        bool RepositionCamera = false;
    };

    virtual ~IStorageManufactureLoadModel() = default;
    // Clears the garage and builds the stored design into it. Answers true.
    virtual bool LoadIntoStage(LoadSettings settings) = 0;
    // True only while LoadIntoStage runs; work that reacts to each part (contacts) waits for the end.
    virtual bool IsLoading() const = 0;
};

}  // namespace Storage
