// What the player may do to a placed part (stretch, rotate, mirror).
#pragma once
#include "game/core/i_model.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {

class DadItemActionPrinciplesModel : public Core::IModel {
public:
    explicit DadItemActionPrinciplesModel(const DadItem& item) : _principle(item.ActionPrinciple) {}
    Dad::ActionPrinciple ActionPrinciple() const { return _principle; }
    // Every flag of the argument is allowed.
    bool IsActionPrincipleApplied(Dad::ActionPrinciple actionPrinciple) const {
        return HasAll(_principle, actionPrinciple);
    }

private:
    Dad::ActionPrinciple _principle;
};

}  // namespace Dad
