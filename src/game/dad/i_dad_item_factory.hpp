// Makes one garage part of the record's kind, with its whole composition initialised.
#pragma once
#include "game/dad/dad_item_installer.hpp"

namespace Dad {

class DadItemController;

class IDadItemFactory {
public:
    virtual ~IDadItemFactory() = default;
    // nullptr when the kind has no template or no factory: the caller must not go on with the part.
    virtual DadItemController* Create(const DadItemInstaller::Settings& settings) = 0;
};

}  // namespace Dad
