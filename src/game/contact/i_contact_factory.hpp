// Makes one garage contact (its marker object in the garage; the bare controller in tools and tests).
#pragma once
#include "game/contact/contact_installer.hpp"

namespace Contact {

class IContactFactory {
public:
    virtual ~IContactFactory() = default;
    // The new contact, initialised; nullptr when it cannot be made.
    virtual ContactController* Create(const ContactInstaller::Settings& settings) = 0;
};

}  // namespace Contact
