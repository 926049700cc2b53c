/*
 * Keeps filters in a shared list and runs them in subscription order.
 */
#include "game/action_camera/zoom_change_filter.hpp"

#include <algorithm>

namespace ActionCamera {

engine::Subscription ZoomChangeFilter::Subscribe(Filter filter) {
    // Held by pointer because std::function objects cannot be compared, and unsubscribing must
    // find this one.
    auto slot = std::make_shared<Filter>(std::move(filter));
    _filters->push_back(slot);
    std::weak_ptr<std::vector<std::shared_ptr<Filter>>> list = _filters;
    std::weak_ptr<Filter> weakSlot = slot;
    return engine::Subscription([list, weakSlot] {
        auto l = list.lock();
        auto s = weakSlot.lock();
        if (l && s) std::erase(*l, s);
    });
}

float ZoomChangeFilter::Apply(float wanted) const {
    float result = wanted;
    // A snapshot, so a filter may unsubscribe itself while it runs.
    auto snapshot = *_filters;
    // Each filter gets the original request: answers of 3, then 5, give 5.
    for (auto& f : snapshot) result = (*f)(wanted);
    return result;
}

}  // namespace ActionCamera
