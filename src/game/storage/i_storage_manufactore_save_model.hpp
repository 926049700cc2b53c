// Stores the garage's design as it stands; every garage action that changes the design calls it.
#pragma once
#include "game/dad/i_design_saver.hpp"

namespace Storage {

class IStorageManufactoreSaveModel : public Dad::IDesignSaver {
public:
    // False, leaving the stored design as it was, when the garage has no parts or nothing could be stored.
    bool SaveFromStage() override = 0;
};

}  // namespace Storage
