// The statistics of one part kind, compared with the other kinds of its category: its name, price, strength,
// and a base's speed or a lifting engine's lift force.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/dad/crane_part_type.hpp"
#include "game/dad/dad_item_template.hpp"
#include "game/dad/ui/a_stats_dlg.hpp"
#include "game/dad/ui/i_dad_item_stats_source.hpp"

namespace Dad {
class DadItemsStaticRepository;
}

namespace DadUi {

class DadItemStatsDlg : public AStatsDlg {
public:
    // One row of the dialog.
    class AStatDesc {
    public:
        AStatDesc(std::string labelKey, bool showLabel, Dad::CranePartCategory onlyForCategory)
            : LabelKey(std::move(labelKey)), ShowLabel(showLabel), OnlyForCategory(onlyForCategory) {}
        virtual ~AStatDesc() = default;
        std::string LabelKey;
        bool ShowLabel;
        // Undefined: every category.
        Dad::CranePartCategory OnlyForCategory;
        // Nothing when the kind has no such value.
        virtual std::optional<std::string> GetStringValue(const Dad::DadItemTemplate& part) const = 0;
    };
    class StatDescStr : public AStatDesc {
    public:
        using Value = std::function<std::optional<std::string>(const Dad::DadItemTemplate&)>;
        StatDescStr(std::string labelKey, bool showLabel, Dad::CranePartCategory only, Value value)
            : AStatDesc(std::move(labelKey), showLabel, only), _value(std::move(value)) {}
        std::optional<std::string> GetStringValue(const Dad::DadItemTemplate& part) const override {
            return _value(part);
        }

    private:
        Value _value;
    };
    class StatDescInt : public AStatDesc {
    public:
        using Value = std::function<std::optional<int>(const Dad::DadItemTemplate&)>;
        StatDescInt(std::string labelKey, bool showLabel, Dad::CranePartCategory only, Value value)
            : AStatDesc(std::move(labelKey), showLabel, only), _value(std::move(value)) {}
        std::optional<int> GetValue(const Dad::DadItemTemplate& part) const { return _value(part); }
        std::optional<std::string> GetStringValue(const Dad::DadItemTemplate& part) const override;

    private:
        Value _value;
    };
    class StatDescIntSlider : public StatDescInt {
    public:
        StatDescIntSlider(std::string labelKey, Dad::CranePartCategory only, Value value, Value maxValue)
            : StatDescInt(std::move(labelKey), true, only, std::move(value)), _maxValue(std::move(maxValue)) {}
        std::optional<int> GetMaxValue(const Dad::DadItemTemplate& part) const { return _maxValue(part); }

    private:
        Value _maxValue;
    };

    // `stats` gives speeds and lift forces; without it those rows are left out.
    DadItemStatsDlg(const Dad::DadItemsStaticRepository& catalogue, const IDadItemStatsSource* stats);

    // Sets the kind shown and fills the rows.
    void SetCranePart(Dad::CranePartType type);
    Dad::CranePartType CranePart() const { return _cranePartType; }

protected:
    void FillInContent() override;

private:
    const Dad::DadItemsStaticRepository& _catalogue;
    const IDadItemStatsSource* _stats;
    Dad::CranePartType _cranePartType = Dad::CranePartType::Undefined;
    std::vector<std::unique_ptr<AStatDesc>> _statDescs;
};

}  // namespace DadUi
