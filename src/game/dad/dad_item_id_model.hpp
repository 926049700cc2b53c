// A placed part's identifier, which springs and ropes refer to.
#pragma once
#include "game/core/i_model.hpp"
#include "game/core/s_guid.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {

class DadItemIdModel : public Core::IModel {
public:
    // The record's identifier when it has a non-empty value, otherwise a new random one.
    explicit DadItemIdModel(const DadItem& item)
        : _id(item.Id.Value && !item.Id.Value->empty() ? item.Id : Core::SGuid::NewGuid()) {}
    const Core::SGuid& Id() const { return _id; }

private:
    Core::SGuid _id;
};

}  // namespace Dad
