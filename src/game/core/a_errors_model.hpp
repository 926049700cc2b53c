// A model that collects message keys of problems found (the garage's build checks derive from it).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/i_model.hpp"

namespace Core {

class AErrorsModel : public IModel {
public:
    bool HasError() const { return !_errors.empty(); }
    // The last key added, or nothing.
    std::optional<std::string> LastError() const;
    // Null when no key was added since the last ClearErrors.
    const std::vector<std::string>* Errors() const { return _errors.empty() ? nullptr : &_errors; }
    // Calls back with each key in the order added.
    void GoErrors(const std::function<void(const std::string&)>& callback) const;

protected:
    void AddError(std::string key);
    void ClearErrors() { _errors.clear(); }

private:
    // A plain vector rather than an optional one: "no list" and "empty list" mean the same here.
    std::vector<std::string> _errors;
};

}  // namespace Core
