// Forgets the stored crane design, so the next load gives the default one.
#pragma once

namespace Storage {

class IStorageClearModel {
public:
    virtual ~IStorageClearModel() = default;
    virtual void Clear() = 0;
};

}  // namespace Storage
