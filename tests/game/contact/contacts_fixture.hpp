// A garage without a window whose parts make real contacts: the contact holders are joined to each new part with
// descriptions, as the part hook does in the game, and welds and loading are fakes the tests read.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../dad/garage_fixture.hpp"
#include "game/contact/contact_composition_factory.hpp"
#include "game/contact/contact_item_controller.hpp"
#include "game/contact/contacts_model.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/storage/i_storage_manufacture_load_model.hpp"

namespace ContactsTest {

using Contact::ContactController;
using Contact::ContactSideType;
using Contact::ContactType;

// Reads the real catalogue from the source assets, whose path the build must define as
// WINCHWORKS_SOURCE_ASSETS. The caller owns the returned catalogue.
inline std::unique_ptr<Dad::DadItemsStaticRepository> ShippedCatalogue() {
    auto result = Dad::DadItemsCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    return std::move(result.Catalogue);
}

// Each weld has one running flag, shared by the effect given to the caller and the record kept
// here, so a test can read it even after the effect is destroyed. Only Stop clears the flag; a
// false value therefore proves that the weld was stopped and not merely dropped.
class RecordingWelds : public Contact::IContactWeldingEffects {
public:
    struct Made {
        engine::Vec3 Start, End;
        Contact::ContactSurfaceType Surface;
        std::shared_ptr<bool> Running;
    };
    class Effect : public Contact::IWeldingEffect {
    public:
        explicit Effect(std::shared_ptr<bool> running) : _running(std::move(running)) {}
        void Stop() override { *_running = false; }
        bool IsRunning() const override { return *_running; }

    private:
        std::shared_ptr<bool> _running;
    };

    std::unique_ptr<Contact::IWeldingEffect> Weld(engine::Vec3 start, engine::Vec3 end,
                                                  Contact::ContactSurfaceType surface) override {
        auto running = std::make_shared<bool>(true);
        Welds.push_back(Made{start, end, surface, running});
        return std::make_unique<Effect>(running);
    }
    std::vector<Made> Welds;
};

// Loading is switched by the test itself. LoadIntoStage reports success without loading anything.
class FakeLoading : public Storage::IStorageManufactureLoadModel {
public:
    bool LoadIntoStage(LoadSettings) override { return true; }
    bool IsLoading() const override { return Loading; }
    bool Loading = false;
};

class ContactsGarage : public GarageTest::Garage {
public:
    explicit ContactsGarage(std::unique_ptr<Dad::DadItemsStaticRepository> catalogue = ShippedCatalogue())
        : Garage(std::move(catalogue)), ContactFactory(GridModel, &Welds, &Loading), Contacts(Observer, Items) {
        _onCreated = Observer.OnCreated.Subscribe([this](Dad::DadItemController& part) {
            // A part without descriptions gets no holder, so ContactsOf gives an empty list for
            // it.
            if (part.Template().ContactDescs.empty()) return;
            Holders.push_back(
                std::make_unique<Contact::ContactItemController>(part, GridModel, ContactFactory, Contacts));
        });
    }

    // A part as the design loader makes it, turned and mirrored as stored.
    Dad::DadItemController& Put(Dad::CranePartType type, engine::Vec2Int cell, engine::Vec2Int size = {0, 0},
                                int angle = 0, bool mirrored = false) {
        // A size whose x is 0, the default, keeps the one taken from the catalogue template.
        Dad::DadItemInstaller::Settings settings;
        settings.DadItem.CranePartType = type;
        Dad::DadItem::SupplementOrigin(settings.DadItem, *Catalogue->Get(type));
        if (size.x > 0) settings.DadItem.Size = size;
        settings.DadItem.Angle = angle;
        settings.DadItem.IsMirrored = mirrored;
        Dad::DadItemController* part = Factory.Create(settings);
        // The cell is set on the finished part, through the same model call the tests use to move
        // parts later.
        part->PosModel().SetCellPos(cell);
        part->SizeModel().SetSize(settings.DadItem.Size);
        return *part;
    }

    // The live contacts of one part, or of all parts.
    std::vector<ContactController*> ContactsOf(const Dad::DadItemController& part) const {
        std::vector<ContactController*> list;
        if (auto* holder = Contacts.Get(part)) holder->Go([&](ContactController& c) { list.push_back(&c); });
        return list;
    }
    // A contact is counted at its owner only, so a join between two parts adds one: the default
    // design gives 6.
    int ContactCount() const {
        int n = 0;
        Items.Go([&](Dad::DadItemController& part) { n += int(ContactsOf(part).size()); });
        return n;
    }
    // The parts of the described category a contact joins: in its cell for Cross, across its side for Touch.
    std::vector<Dad::DadItemController*> JoinedBy(const Dad::DadItemController& owner, const ContactController& c) {
        const auto& m = c.Model();
        const ContactSideType side = m.Side();
        // A contact on the right side in cell (18, 14) looks for its partner in (19, 14). At the
        // grid's border that neighbour may lie outside, and then nothing is joined.
        const engine::Vec2Int cell =
            side == ContactSideType::Undefined ? m.CellPos() : GridModel.GetNeighbor(m.CellPos(), side);
        std::vector<Dad::DadItemController*> parts;
        if (!GridModel.IsOnGrid(cell)) return parts;
        // For Cross the cell also holds the owner, which must not count as its own partner. Where
        // parts overlap, several may be returned.
        for (Dad::DadItemController* p : PartsAt(cell))
            if (p != &owner && p->Category() == m.ContactDesc().ContactWith) parts.push_back(p);
        return parts;
    }

    // Welds and Loading come before ContactFactory, which is constructed with pointers to them.
    RecordingWelds Welds;
    FakeLoading Loading;
    Contact::ContactCompositionFactory ContactFactory;
    Contact::ContactsModel Contacts;
    std::vector<std::unique_ptr<Contact::ContactItemController>> Holders;

private:
    // Declared last, so it is destroyed first, before the Holders that its callback fills.
    engine::Subscription _onCreated;
};

}  // namespace ContactsTest
