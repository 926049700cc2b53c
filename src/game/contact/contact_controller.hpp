// One garage contact: welds when the player's edit makes it, and takes its effect along when it goes.
#pragma once
#include <memory>

#include "engine/core/signal.hpp"
#include "game/contact/contact_model.hpp"
#include "game/contact/i_contact_welding_effects.hpp"
#include "game/core/a_death_controller.hpp"

namespace Storage {
class IStorageManufactureLoadModel;
}

namespace Contact {

class ContactController : public Core::ADeathController {
public:
    // `effects` and `loading` may be null (no welding; never loading).
    ContactController(ContactModel& model, const Grid::GridModel& grid, IContactWeldingEffects* effects,
                      const Storage::IStorageManufactureLoadModel* loading);

    // Welds, unless the stored design is being loaded into the garage.
    void Initialize();

    ContactModel& Model() const { return _model; }
    // The weld of this contact, while its effect runs.
    IWeldingEffect* Welding() const { return _welding.get(); }

private:
    ContactModel& _model;
    const Grid::GridModel& _grid;
    IContactWeldingEffects* _effects;
    const Storage::IStorageManufactureLoadModel* _loading;
    std::unique_ptr<IWeldingEffect> _welding;
    engine::Subscription _onDie;
};

}  // namespace Contact
