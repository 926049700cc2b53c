// The build check the garage runs before the player leaves it for the menu, and the dialog that lists what it
// found. The garage's build validation implements it.
#pragma once
#include <string>
#include <vector>

namespace DadUi {

class IManufactureExitCheck {
public:
    virtual ~IManufactureExitCheck() = default;
    // The problems of the design as it stands (localised texts); empty when it may leave.
    virtual std::vector<std::string> CheckStageCrane() = 0;
    virtual void ShowErrors(const std::vector<std::string>& errors) = 0;
};

}  // namespace DadUi
