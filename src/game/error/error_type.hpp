// The kind of a player-facing message; it picks the panel the message is shown in.
#pragma once
#include <string>

namespace Error {

enum class ErrorType { Undefined = 0, NotEnoughMoney = 1, Msg = 2, StageNotAvailable = 3 };

inline std::string ToString(ErrorType t) {
    switch (t) {
        case ErrorType::Undefined:
            return "Undefined";
        case ErrorType::NotEnoughMoney:
            return "NotEnoughMoney";
        case ErrorType::Msg:
            return "Msg";
        case ErrorType::StageNotAvailable:
            return "StageNotAvailable";
    }
    return std::to_string(static_cast<int>(t));
}

}  // namespace Error
