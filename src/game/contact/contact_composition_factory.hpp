// Makes garage contacts without engine objects: the model and the controller of each, kept until it dies.
// For tools, benchmarks and tests of the contact rules.
#pragma once
#include <memory>
#include <vector>

#include "game/contact/contact_controller.hpp"
#include "game/contact/i_contact_factory.hpp"

namespace Contact {

class ContactCompositionFactory : public IContactFactory {
public:
    explicit ContactCompositionFactory(const Grid::GridModel& grid, IContactWeldingEffects* effects = nullptr,
                                       const Storage::IStorageManufactureLoadModel* loading = nullptr)
        : _grid(grid), _effects(effects), _loading(loading) {}

    ContactController* Create(const ContactInstaller::Settings& settings) override {
        // The dead are let go here rather than while they die, so no caller is left holding a freed contact.
        std::erase_if(_made, [](const std::unique_ptr<Made>& m) { return m->Controller.IsDead(); });
        auto made = std::make_unique<Made>(settings, _grid, _effects, _loading);
        made->Controller.Initialize();
        _made.push_back(std::move(made));
        ++_created;
        return &_made.back()->Controller;
    }
    // Contacts made so far, dead ones included.
    int Created() const { return _created; }

private:
    struct Made {
        Made(const ContactInstaller::Settings& s, const Grid::GridModel& grid, IContactWeldingEffects* effects,
             const Storage::IStorageManufactureLoadModel* loading)
            : Model(s), Controller(Model, grid, effects, loading) {}
        ContactModel Model;
        ContactController Controller;
    };

    const Grid::GridModel& _grid;
    IContactWeldingEffects* _effects;
    const Storage::IStorageManufactureLoadModel* _loading;
    std::vector<std::unique_ptr<Made>> _made;
    int _created = 0;
};

}  // namespace Contact
