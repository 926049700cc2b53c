// Read-only catalogues of designer data, looked up by a key type or by the element's exact class.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/a_repository.hpp"
#include "game/core/type_name.hpp"

namespace Core {

// What both catalogue forms share: the owned array, the catalogue's own name and the visits.
template <typename TElement>
class ScriptableRepositoryBase {
public:
    virtual ~ScriptableRepositoryBase() = default;

    // The catalogue's own name, as miss lines print it.
    const std::string& Name() const { return _name; }
    int Cnt() const { return int(_items.size()); }

    // Visits every element in order, as ARepository::Go does. Empty slots are skipped.
    template <typename F>
    void Go(F&& f) const {
        for (size_t i = 0; i < _items.size(); ++i)
            if (_items[i] && !detail::Visit<TElement>(f, int(i), *_items[i])) break;
    }

protected:
    explicit ScriptableRepositoryBase(std::string name, std::vector<std::unique_ptr<TElement>> items = {})
        : _name(std::move(name)), _items(std::move(items)) {}

    std::vector<std::unique_ptr<TElement>>& Items() { return _items; }
    const std::vector<std::unique_ptr<TElement>>& Items() const { return _items; }

private:
    std::string _name;
    std::vector<std::unique_ptr<TElement>> _items;
};

template <typename... Ts>
class ScriptableRepository;

// Looked up by a key (usually an enumeration); `IsEqual` says which key an element has.
template <typename TType, typename TElement>
class ScriptableRepository<TType, TElement> : public ScriptableRepositoryBase<TElement> {
public:
    using ScriptableRepositoryBase<TElement>::Go;

    virtual bool IsEqual(TType type, const TElement& checkElement) const = 0;

    // The first element with that key. A miss writes "Can't find <key> in <catalogue>!!!" and gives nullptr:
    // every key the game asks for must be in the designer data.
    TElement* Get(TType type) const {
        for (const auto& e : this->Items())
            if (e && IsEqual(type, *e)) return e.get();
        engine::Log::Info("Can't find {0} in {1}!!!", NameOf(type), this->Name());
        return nullptr;
    }

    // The element after `current`: false, with `next` null, when `current` is the last one or not in the
    // catalogue.
    bool GetNext(const TElement* current, TElement*& next) const {
        next = nullptr;
        const auto& items = this->Items();
        auto it = std::find_if(items.begin(), items.end(), [&](const auto& e) { return e && e.get() == current; });
        if (it == items.end()) return false;
        for (++it; it != items.end(); ++it)
            if (*it) {
                next = it->get();
                return true;
            }
        return false;
    }

    // Puts the elements in the order of their keys in `order`; elements whose key is not there go first.
    // Equal ranks keep their relative order.
    template <typename TRange>
    void Rearrange(const TRange& order) {
        auto rank = [&](const std::unique_ptr<TElement>& e) {
            int i = 0;
            if (e)
                for (const auto& type : order) {
                    if (IsEqual(type, *e)) return i;
                    ++i;
                }
            return -1;
        };
        auto& items = this->Items();
        std::vector<std::pair<int, std::unique_ptr<TElement>>> ranked;
        ranked.reserve(items.size());
        for (auto& e : items) {
            int r = rank(e);
            ranked.emplace_back(r, std::move(e));
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < items.size(); ++i) items[i] = std::move(ranked[i].second);
    }

protected:
    using ScriptableRepositoryBase<TElement>::ScriptableRepositoryBase;
};

// Looked up by the element's exact class (an effect catalogue holds one template per effect class).
template <typename TElement>
class ScriptableRepository<TElement> : public ScriptableRepositoryBase<TElement> {
public:
    // The first element whose dynamic class is exactly T; a subclass of T does not match. A miss writes
    // "Can't find <T> in <catalogue>!!!" and gives nullptr.
    template <typename T>
    T* Get() const {
        for (const auto& e : this->Items())
            if (e && typeid(*e) == typeid(T)) return dynamic_cast<T*>(e.get());
        engine::Log::Info("Can't find {0} in {1}!!!", TypeName<T>(), this->Name());
        return nullptr;
    }

protected:
    using ScriptableRepositoryBase<TElement>::ScriptableRepositoryBase;
};

}  // namespace Core
