// Stores the garage's whole design after each change; the design store implements it.
#pragma once

namespace Dad {

class IDesignSaver {
public:
    virtual ~IDesignSaver() = default;
    // False when nothing could be stored (for instance, no parts).
    virtual bool SaveFromStage() = 0;
};

}  // namespace Dad
