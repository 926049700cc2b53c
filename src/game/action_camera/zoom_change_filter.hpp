// Listeners that may rewrite a requested zoom. Every filter sees the same request; the last one subscribed
// decides, so a scene's limits can veto a zoom by answering with the zoom it already has.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.hpp"

namespace ActionCamera {

class ZoomChangeFilter {
public:
    using Filter = std::function<float(float wanted)>;

    ZoomChangeFilter() : _filters(std::make_shared<std::vector<std::shared_ptr<Filter>>>()) {}
    ZoomChangeFilter(const ZoomChangeFilter&) = delete;
    ZoomChangeFilter& operator=(const ZoomChangeFilter&) = delete;

    // The token may outlive the filter list; releasing it then does nothing.
    [[nodiscard]] engine::Subscription Subscribe(Filter filter);
    bool Empty() const { return _filters->empty(); }
    // The last filter's answer for `wanted`, or `wanted` itself without filters.
    float Apply(float wanted) const;

private:
    std::shared_ptr<std::vector<std::shared_ptr<Filter>>> _filters;
};

}  // namespace ActionCamera
