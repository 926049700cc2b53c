// One placed garage part: its creation record, its catalogue template, its models and its prices.
#pragma once
#include <cassert>
#include <vector>

#include "engine/core/signal.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/dad/dad_item_action_principles_model.hpp"
#include "game/dad/dad_item_angle_model.hpp"
#include "game/dad/dad_item_id_model.hpp"
#include "game/dad/dad_item_installer.hpp"
#include "game/dad/dad_item_mirror_model.hpp"
#include "game/dad/dad_item_pos_model.hpp"
#include "game/dad/dad_item_rotate_model.hpp"
#include "game/dad/dad_item_rules_model.hpp"
#include "game/dad/dad_item_scale_model.hpp"
#include "game/dad/dad_item_size_model.hpp"
#include "game/dad/dad_item_template.hpp"
#include "game/dad/dad_item_type_model.hpp"
#include "game/dad/ruleset_model.hpp"

namespace Grid {
class GridItemModel;
}

namespace Dad {

class DadItemsRepository;
class DadItemObserver;

class DadItemController : public Core::ADeathController {
public:
    // Nothing is owned; the part's composition gives the models through Construct before Initialize.
    DadItemController(const DadItemInstaller::Settings& settings, const DadItemTemplate& origin,
                      DadItemsRepository& repository, DadItemObserver& observer);

    // Announces the part, joins the repository and forwards the models' changes to the observer.
    void Initialize();

    const DadItemInstaller::Settings& Settings() const { return _settings; }
    const DadItemTemplate& Template() const { return _origin; }
    CranePartType Type() const { return _settings.DadItem.CranePartType; }
    CranePartCategory Category() const { return _settings.DadItem.CranePartCategory; }

    // Price at the minimum size, of each further cell, and of the part as it is now (what removing refunds).
    float InitPrice() const { return _origin.InitPrice; }
    float ExtentPrice() const { return _origin.ExtentPrice; }
    float FullPrice() const;

    // The models every part has.
    DadItemPosModel& PosModel() const { return Need<DadItemPosModel>(); }
    DadItemSizeModel& SizeModel() const { return Need<DadItemSizeModel>(); }
    DadItemIdModel& IdModel() const { return Need<DadItemIdModel>(); }
    DadItemTypeModel& TypeModel() const { return Need<DadItemTypeModel>(); }
    DadItemAngleModel& AngleModel() const { return Need<DadItemAngleModel>(); }
    DadItemMirrorModel& MirrorModel() const { return Need<DadItemMirrorModel>(); }
    DadItemActionPrinciplesModel& ActionPrinciplesModel() const { return Need<DadItemActionPrinciplesModel>(); }
    DadItemRulesModel& RulesModel() const { return Need<DadItemRulesModel>(); }
    RulesetModel& Ruleset() const { return Need<RulesetModel>(); }
    Grid::GridItemModel& GridItem() const;
    // Only for stretchable and rotatable parts; nullptr otherwise.
    DadItemScaleModel* ScaleModel() const { return GetModel<DadItemScaleModel>(); }
    DadItemRotateModel* RotateModel() const { return GetModel<DadItemRotateModel>(); }

private:
    template <typename T>
    T& Need() const {
        T* model = GetModel<T>();
        assert(model && "the part's composition lacks a model every part has");
        return *model;
    }

    DadItemInstaller::Settings _settings;
    const DadItemTemplate& _origin;
    DadItemsRepository& _repository;
    DadItemObserver& _observer;
    engine::Subscription _onDie;
    std::vector<engine::Subscription> _forwards;
};

}  // namespace Dad
