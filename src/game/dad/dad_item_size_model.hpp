// A placed part's size in cells, the size before the last change, and its limits along the work axis.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/core/a_utils.hpp"
#include "game/core/i_model.hpp"
#include "game/dad/dad_item.hpp"

namespace Dad {

class DadItemSizeModel : public Core::IModel {
public:
    explicit DadItemSizeModel(const DadItem& item) : _size(item.Size), _minSize(item.MinSize), _maxSize(item.MaxSize) {}

    engine::Vec2Int Size() const { return _size; }
    engine::Vec2Int PrevSize() const { return _prevSize; }
    int MinSize() const { return _minSize; }
    int MaxSize() const { return _maxSize; }

    // Remembers the previous size and raises OnSizeChanged, also when the size is unchanged.
    void SetSize(engine::Vec2Int size) {
        _prevSize = _size;
        _size = size;
        OnSizeChanged(size);
    }

    engine::Signal<engine::Vec2Int> OnSizeChanged;

private:
    engine::Vec2Int _size;
    engine::Vec2Int _prevSize = Core::AUtils::NegativeInfinity;
    int _minSize;
    int _maxSize;
};

}  // namespace Dad
