// The creation record of one garage part.
#pragma once
#include "game/dad/dad_item.hpp"

namespace Dad {

struct DadItemInstaller {
    struct Settings {
        Dad::DadItem DadItem;
    };
};

}  // namespace Dad
