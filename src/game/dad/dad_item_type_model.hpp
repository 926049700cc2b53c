// A placed part's kind and category.
#pragma once
#include "game/core/i_model.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {

// Copies kind and category out of the item at construction. There is no setter, so both stay fixed
// and later changes to the item do not show here.
class DadItemTypeModel : public Core::IModel {
public:
    explicit DadItemTypeModel(const DadItem& item) : _type(item.CranePartType), _category(item.CranePartCategory) {}
    Dad::CranePartType CranePartType() const { return _type; }
    Dad::CranePartCategory CranePartCategory() const { return _category; }

private:
    Dad::CranePartType _type;
    Dad::CranePartCategory _category;
};

}  // namespace Dad
