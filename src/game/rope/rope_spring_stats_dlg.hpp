// The statistics of one rope kind or one spring kind: its name, its strength against the strongest of its kind,
// and its price per metre. Ropes and springs each bring their own rows (IRopeSpringStatsRows); the dialog
// only lays them out.
#pragma once
#include <string>
#include <vector>

#include "game/dad/ui/a_stats_dlg.hpp"
#include "game/rope/rope_type.hpp"

namespace Rope {

class RopesStaticRepository;

// What the dialog describes.
enum class FillFor {
    Undefined = 0,
    Rope = 1,
    Spring = 2,
};

enum class StatRowLook {
    Title,         // the value alone, as the dialog's heading
    Text,          // caption and value on one line
    IntSlider,     // caption over a bar, a whole number
    DecimalSlider  // caption over a bar, one decimal
};

// One row, already localised.
struct RopeSpringStatRow {
    StatRowLook Look = StatRowLook::Text;
    std::string Label;  // the caption with its ":"; empty for the heading
    std::string Text;   // Title and Text rows
    float Value = 0;    // slider rows
    float MaxValue = 0;
};

// The rows of one kind of thing (ropes here; springs bring theirs). `type` is the kind's stored number
// (RopeType or SpringType); no rows for a number the source does not know.
class IRopeSpringStatsRows {
public:
    virtual ~IRopeSpringStatsRows() = default;
    virtual FillFor Kind() const = 0;
    virtual std::vector<RopeSpringStatRow> RowsFor(int type) const = 0;
};

// The rope kinds' rows: the name from "RopesLocalizationTable", the strength (cut to a whole number) against the
// strongest kind, and the price per metre without decimals.
class RopeStatsRows : public IRopeSpringStatsRows {
public:
    explicit RopeStatsRows(const RopesStaticRepository& catalogue) : _catalogue(catalogue) {}
    FillFor Kind() const override { return FillFor::Rope; }
    std::vector<RopeSpringStatRow> RowsFor(int type) const override;

private:
    const RopesStaticRepository& _catalogue;
};

class RopeSpringStatsDlg : public DadUi::AStatsDlg {
public:
    // The sources outlive the dialog (they belong to the scene's composition).
    explicit RopeSpringStatsDlg(std::vector<const IRopeSpringStatsRows*> sources) : _sources(std::move(sources)) {}

    void SetRope(::Rope::RopeType type) { Fill(FillFor::Rope, int(type)); }
    // Describes the kind `type` (its stored number) of `kind`: sets it and rebuilds the rows.
    void Fill(FillFor kind, int type);

    FillFor Describes() const { return _fillFor; }
    int Type() const { return _type; }
    bool IsDescribing(FillFor kind, int type) const { return _fillFor == kind && _type == type; }

protected:
    void FillInContent() override;

private:
    std::vector<const IRopeSpringStatsRows*> _sources;
    FillFor _fillFor = FillFor::Undefined;
    int _type = 0;
};

}  // namespace Rope
