// Which overlaps a placed part tolerates.
#pragma once
#include "game/core/i_model.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {

class DadItemRulesModel : public Core::IModel {
public:
    explicit DadItemRulesModel(const DadItem& item) : _rules(item.Rules) {}
    RuleType Rules() const { return _rules; }

private:
    RuleType _rules;
};

}  // namespace Dad
