// Stretching a part by one cell along its work axis, growing right (X) or up (Y) from its lower-left cell.
#pragma once
#include "game/core/i_model.hpp"
#include "game/dad/dad_item_pos_model.hpp"
#include "game/dad/dad_item_size_model.hpp"
#include "game/dad/ruleset_model.hpp"

namespace Dad {

class DadItemScaleModel : public Core::IModel {
public:
    DadItemScaleModel(DadItemSizeModel& size, DadItemPosModel& pos, const RulesetModel& ruleset)
        : _size(size), _pos(pos), _ruleset(ruleset) {}

    virtual int WorkSize() const = 0;
    // The size with the work axis set to `workSize`.
    virtual engine::Vec2Int GetSize(int workSize) const = 0;

    // One cell longer, when below MaxSize and the longer box passes the rules. False, changing nothing, otherwise.
    bool Plus() { return WorkSize() < _size.MaxSize() && TrySet(WorkSize() + 1); }
    // One cell shorter, when above MinSize and the shorter box passes the rules.
    bool Minus() { return _size.MinSize() < WorkSize() && TrySet(WorkSize() - 1); }
    // Sets the work size without any check.
    void SetScale(int workSize) { _size.SetSize(GetSize(workSize)); }

protected:
    const DadItemSizeModel& SizeModel() const { return _size; }

private:
    bool TrySet(int workSize) {
        const engine::Vec2Int size = GetSize(workSize);
        if (_ruleset.CheckAvailability(_pos.CellPos(), size) == Core::AvailabilityType::UnAvailable) return false;
        _size.SetSize(size);
        return true;
    }

    DadItemSizeModel& _size;
    DadItemPosModel& _pos;
    const RulesetModel& _ruleset;
};

class DadItemScaleXModel : public DadItemScaleModel {
public:
    using DadItemScaleModel::DadItemScaleModel;
    int WorkSize() const override { return SizeModel().Size().x; }
    engine::Vec2Int GetSize(int workSize) const override { return {workSize, SizeModel().Size().y}; }
};

class DadItemScaleYModel : public DadItemScaleModel {
public:
    using DadItemScaleModel::DadItemScaleModel;
    int WorkSize() const override { return SizeModel().Size().y; }
    engine::Vec2Int GetSize(int workSize) const override { return {SizeModel().Size().x, workSize}; }
};

}  // namespace Dad
