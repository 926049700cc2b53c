/*
 * Maps each service status to a fixed string for log messages.
 */
#include "game/play_games/i_game_services.hpp"

namespace PlayGames {

const char* ToString(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Success:
            return "Success";
        case ServiceStatus::Canceled:
            return "Canceled";
        case ServiceStatus::InternalError:
            return "InternalError";
        case ServiceStatus::NotAuthenticated:
            return "NotAuthenticated";
        case ServiceStatus::BadInputError:
            return "BadInputError";
        case ServiceStatus::TimeoutError:
            return "TimeoutError";
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new status lacks a case.
    return "Unknown";
}

}  // namespace PlayGames
