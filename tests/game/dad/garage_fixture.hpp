// A garage without a window: grid, cells, parts, drag and money, with fakes for the camera, the message channel
// and the design store. Catalogues are made in code so each test states the rules it relies on.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../support/garage_core.hpp"
#include "../../support/in_memory_prefs.hpp"
#include "game/dad/dad_item_edit_model.hpp"
#include "game/grid/grid_availability_model.hpp"

namespace GarageTest {

using Dad::ActionPrinciple;
using Dad::CranePartCategory;
using Dad::CranePartType;
using Dad::RuleType;
using Dad::WorkAxis;
using engine::Vec2Int;

class RecordingErrors : public Dad::IErrorSink {
public:
    void Set(Dad::ErrorType kind, const std::string& text) override { Reports.emplace_back(kind, text); }
    std::vector<std::pair<Dad::ErrorType, std::string>> Reports;
};

class CountingSaver : public Dad::IDesignSaver {
public:
    bool SaveFromStage() override {
        ++Saves;
        return true;
    }
    int Saves = 0;
};

// A template with the fields the rules and prices read; everything else stays at its default.
inline std::unique_ptr<Dad::DadItemTemplate> MakeTemplate(CranePartType type, CranePartCategory category, Vec2Int size,
                                                          RuleType rules,
                                                          ActionPrinciple principles = ActionPrinciple::None,
                                                          WorkAxis axis = WorkAxis::None, int minSize = 1,
                                                          int maxSize = 10, float initPrice = 10,
                                                          float extentPrice = 3) {
    auto t = std::make_unique<Dad::DadItemTemplate>();
    t->CranePartType = type;
    t->CranePartCategory = category;
    t->Size = size;
    t->Rules = rules;
    t->ActionPrinciple = principles;
    t->WorkAxis = axis;
    t->MinSize = minSize;
    t->MaxSize = maxSize;
    t->InitPrice = initPrice;
    t->ExtentPrice = extentPrice;
    t->Strength = 100;
    return t;
}

// Base 3 x 1 stretching 3..6, tower 1 x 2 stretching 2..5, boom 2 x 1 stretching 2..5, wheel 1 x 1, engine 2 x 1.
inline std::unique_ptr<Dad::DadItemsStaticRepository> MakeCatalogue() {
    std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
    items.push_back(MakeTemplate(CranePartType::BaseWheelsStarter, CranePartCategory::Base, {3, 1},
                                 RuleType::DoNotIntersect, ActionPrinciple::Scale, WorkAxis::X, 3, 6, 30, 5));
    items.push_back(MakeTemplate(CranePartType::Tower, CranePartCategory::Tower, {1, 2}, RuleType::AllowArrow,
                                 ActionPrinciple::Scale, WorkAxis::Y, 2, 5, 20, 4));
    items.push_back(MakeTemplate(CranePartType::Boom, CranePartCategory::Boom, {2, 1}, RuleType::AllowTower,
                                 ActionPrinciple::Scale, WorkAxis::X, 2, 5, 10, 3));
    items.push_back(MakeTemplate(CranePartType::RotatingWheel, CranePartCategory::RotatingWheel, {1, 1},
                                 RuleType::DoNotIntersect, ActionPrinciple::Rotate, WorkAxis::None, 1, 1, 8, 0));
    items.push_back(MakeTemplate(CranePartType::LightLiftingEngine, CranePartCategory::LiftingEngine, {2, 1},
                                 RuleType::DoNotIntersect, ActionPrinciple::Mirror, WorkAxis::X, 2, 2, 25, 0));
    return std::make_unique<Dad::DadItemsStaticRepository>(std::move(items));
}

// The catalogue comes before the garage that is built on it, and the store before the player's record.
struct GarageCatalogue {
    explicit GarageCatalogue(std::unique_ptr<Dad::DadItemsStaticRepository> catalogue)
        : Catalogue(std::move(catalogue)) {}
    support::InMemoryPrefs Prefs;
    std::unique_ptr<Dad::DadItemsStaticRepository> Catalogue;
};

class Garage : public GarageCatalogue, public support::GarageCore {
public:
    explicit Garage(std::unique_ptr<Dad::DadItemsStaticRepository> catalogue = MakeCatalogue())
        : GarageCatalogue(std::move(catalogue)),
          GarageCore(*Catalogue),
          Drag(Factory, Camera, GridModel, *Catalogue, Observer, PlayerRecord, Errors, Saver),
          Availability(Drag, Cells),
          Edit(PlayerRecord, Errors, Saver) {}

    // Places a part as the design loader does: no drag, no money.
    Dad::DadItemController& Place(CranePartType type, Vec2Int cell, Vec2Int size = {0, 0}) {
        Dad::DadItemInstaller::Settings settings;
        settings.DadItem.CranePartType = type;
        Dad::DadItem::SupplementOrigin(settings.DadItem, *Catalogue->Get(type));
        if (size.x > 0) settings.DadItem.Size = size;
        Dad::DadItemController* part = Factory.Create(settings);
        part->PosModel().SetCellPos(cell);
        part->SizeModel().SetSize(settings.DadItem.Size);
        return *part;
    }

    // The pointer position that puts a box of `size` with its lower-left cell at `cell`.
    engine::Vec2 PointerFor(Vec2Int cell, Vec2Int size) const { return Pointer(cell, size); }

    RecordingErrors Errors;
    CountingSaver Saver;
    Dad::DadModel Drag;
    Grid::GridAvailabilityModel Availability;
    Dad::DadItemEditModel Edit;
};

}  // namespace GarageTest
