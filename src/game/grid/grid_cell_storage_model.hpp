// The garage parts whose box covers one grid cell, without duplicates, in the order they arrived.
#pragma once
#include <algorithm>
#include <type_traits>
#include <vector>

#include "game/core/i_model.hpp"

namespace Dad {
class DadItemController;
}

namespace Grid {

class GridCellStorageModel : public Core::IModel {
public:
    // Ignored when the part is already listed.
    void Add(Dad::DadItemController& part) {
        if (!Contains(part)) _storage.push_back(&part);
    }
    void Remove(Dad::DadItemController& part) { std::erase(_storage, &part); }
    bool Contains(const Dad::DadItemController& part) const {
        return std::find(_storage.begin(), _storage.end(), &part) != _storage.end();
    }
    int Cnt() const { return int(_storage.size()); }

    // f(part) for every part; when f returns bool it is a predicate and the walk stops at the first false.
    // Walks a copy, so a callback may change the list.
    template <typename F>
    void Go(F&& f) const {
        const std::vector<Dad::DadItemController*> copy = _storage;
        for (Dad::DadItemController* part : copy) {
            if constexpr (std::is_same_v<std::invoke_result_t<F&, Dad::DadItemController&>, bool>) {
                if (!f(*part)) return;
            } else {
                f(*part);
            }
        }
    }

private:
    std::vector<Dad::DadItemController*> _storage;
};

}  // namespace Grid
