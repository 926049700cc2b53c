// Whether a placed part is mirrored along its work axis.
#pragma once
#include "engine/core/signal.hpp"
#include "game/core/i_model.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {

class DadItemMirrorModel : public Core::IModel {
public:
    explicit DadItemMirrorModel(const DadItem& item) : _initMirrored(item.IsMirrored) {}

    bool IsMirrored() const { return _isMirrored; }
    void SetMirrored(bool isMirrored) {
        _isMirrored = isMirrored;
        OnMirrored(isMirrored);
    }
    void Mirror() { SetMirrored(!_isMirrored); }
    // When the part's composition initialises: takes the record's flag and announces it.
    void Initialize() { SetMirrored(_initMirrored); }

    engine::Signal<bool> OnMirrored;

private:
    bool _initMirrored;
    bool _isMirrored = false;
};

}  // namespace Dad
