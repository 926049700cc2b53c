/*
 * Keeps message keys in order of arrival, duplicates included.
 */
#include "game/core/a_errors_model.hpp"

namespace Core {

std::optional<std::string> AErrorsModel::LastError() const {
    if (!HasError()) return std::nullopt;
    return _errors.back();
}

void AErrorsModel::GoErrors(const std::function<void(const std::string&)>& callback) const {
    // The callback must not add or clear keys, which could invalidate this loop's iterators.
    for (const auto& key : _errors) callback(key);
}

void AErrorsModel::AddError(std::string key) { _errors.push_back(std::move(key)); }

}  // namespace Core
