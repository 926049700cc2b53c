// Marks a model: plain state and rules of one object, found by its controller.
#pragma once

namespace Core {

class IModel {
public:
    virtual ~IModel() = default;
};

}  // namespace Core
