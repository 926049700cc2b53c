// Where the garage reports player-facing messages; the scene's global error channel implements it.
#pragma once
#include <string>

namespace Dad {

// The kind of a reported message, which picks the panel that shows it.
enum class ErrorType {
    Undefined = 0,
    NotEnoughMoney = 1,
    Msg = 2,
    StageNotAvailable = 3,
};

class IErrorSink {
public:
    virtual ~IErrorSink() = default;
    virtual void Set(ErrorType kind, const std::string& text) = 0;
};

}  // namespace Dad
