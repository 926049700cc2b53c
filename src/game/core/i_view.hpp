// Marks a view: the engine-facing side of one object, found by its controller.
#pragma once

namespace Core {

class IView {
public:
    virtual ~IView() = default;
};

}  // namespace Core
