// Ordered lists of live objects (controllers, views, models) owned elsewhere, with look-up by type and category.
#pragma once
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace Core {

namespace detail {
template <typename>
inline constexpr bool kAlwaysFalse = false;

// Calls `f` for one element; false when `f` is a predicate that asked to stop.
template <typename TElement, typename F>
bool Visit(F& f, int index, TElement& element) {
    if constexpr (std::is_invocable_v<F&, TElement&>) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, TElement&>, bool>) {
            return f(element);
        } else {
            f(element);
            return true;
        }
    } else if constexpr (std::is_invocable_v<F&, int, TElement&>) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, int, TElement&>, bool>) {
            return f(index, element);
        } else {
            f(index, element);
            return true;
        }
    } else {
        static_assert(kAlwaysFalse<F>, "Go needs a callback of (element&) or (int index, element&)");
        return false;
    }
}
}  // namespace detail

template <typename... Ts>
class ARepository;

// Holds references only: it never creates or destroys its elements.
template <typename TElement>
class ARepository<TElement> {
public:
    virtual ~ARepository() = default;

    int Cnt() const { return int(_items.size()); }
    const std::vector<TElement*>& Items() const { return _items; }

    // The same element may be added twice.
    void Add(TElement& element) {
        assert(_visiting == 0 && "the list must not change during Go; use GoCopied");
        _items.push_back(&element);
    }
    // Removes the first occurrence, if any.
    virtual void Remove(TElement& element) {
        assert(_visiting == 0 && "the list must not change during Go; use GoCopied");
        for (auto it = _items.begin(); it != _items.end(); ++it)
            if (*it == &element) {
                _items.erase(it);
                return;
            }
    }
    virtual void Clear() {
        assert(_visiting == 0 && "the list must not change during Go; use GoCopied");
        _items.clear();
    }

    // Visits every element in order: f(element) or f(index, element). When f returns bool it is a predicate
    // and the visit stops after the element it returned false for. The list must not change meanwhile.
    template <typename F>
    void Go(F&& f) const {
        ++_visiting;
        for (size_t i = 0; i < _items.size(); ++i)
            if (!detail::Visit<TElement>(f, int(i), *_items[i])) break;
        --_visiting;
    }

    // Visits a copy of the list, so `f` may add or remove elements (a controller that destroys itself).
    template <typename F>
    void GoCopied(F&& f) const {
        const std::vector<TElement*> copy = _items;
        for (size_t i = 0; i < copy.size(); ++i)
            if (!detail::Visit<TElement>(f, int(i), *copy[i])) break;
    }

protected:
    ARepository() = default;

private:
    std::vector<TElement*> _items;
    mutable int _visiting = 0;
};

template <typename TType, typename TElement>
class ARepository<TType, TElement> : public ARepository<TElement> {
public:
    using ARepository<TElement>::Go;

    // Does this element have this type.
    virtual bool IsEqual(TType type, const TElement& element) const = 0;

    // The first element of that type, or nullptr.
    TElement* Get(TType type) const {
        for (TElement* e : this->Items())
            if (IsEqual(type, *e)) return e;
        return nullptr;
    }
    bool Has(TType type) const { return Get(type) != nullptr; }

    template <typename F>
    void Go(TType type, F&& f) const {
        this->Go([&](int index, TElement& e) {
            if (!IsEqual(type, e)) return true;
            return detail::Visit<TElement>(f, index, e);
        });
    }
};

template <typename TType, typename TCategory, typename TElement>
class ARepository<TType, TCategory, TElement> : public ARepository<TType, TElement> {
    static_assert(!std::is_same_v<TType, TCategory>, "type and category must be told apart by their types");

public:
    using ARepository<TType, TElement>::Go;
    using ARepository<TType, TElement>::Has;
    using ARepository<TType, TElement>::IsEqual;

    // Does this element belong to this category.
    virtual bool IsEqual(TCategory category, const TElement& element) const = 0;

    bool Has(TCategory category) const {
        for (TElement* e : this->Items())
            if (IsEqual(category, *e)) return true;
        return false;
    }

    template <typename F>
    void Go(TCategory category, F&& f) const {
        this->Go([&](int index, TElement& e) {
            if (!IsEqual(category, e)) return true;
            return detail::Visit<TElement>(f, index, e);
        });
    }
};

}  // namespace Core
