// Makes garage parts as plain compositions (no engine objects) and keeps them until they are released.
#pragma once
#include <memory>
#include <vector>

#include "game/dad/dad_item_composition.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/i_dad_item_factory.hpp"

namespace Dad {

class DadItemCompositionFactory : public IDadItemFactory {
public:
    DadItemCompositionFactory(const DadItemsStaticRepository& catalogue, const Grid::GridModel& grid,
                              const Grid::GridCellRepository& cells, DadItemsRepository& repository,
                              DadItemObserver& observer)
        : _catalogue(catalogue), _grid(grid), _cells(cells), _repository(repository), _observer(observer) {}

    // A kind outside the 13 writes "There are no Factory for {0}"; a kind the catalogue lacks is reported by the
    // catalogue. Both give nullptr.
    DadItemController* Create(const DadItemInstaller::Settings& settings) override;

    // Frees the compositions of parts that have died. Never call it from inside a part's death.
    void ReleaseDead();
    int Cnt() const { return int(_items.size()); }

private:
    const DadItemsStaticRepository& _catalogue;
    const Grid::GridModel& _grid;
    const Grid::GridCellRepository& _cells;
    DadItemsRepository& _repository;
    DadItemObserver& _observer;
    std::vector<std::unique_ptr<DadItemComposition>> _items;
};

}  // namespace Dad
