// The garage's messages to the player: passed to the scene's GlobalErrorsModel, or written to the log when the
// scene shows no messages.
#pragma once
#include "game/dad/i_error_sink.hpp"

namespace engine {
class Container;
}

namespace Manufacture {

class ManufactureErrorSink : public Dad::IErrorSink {
public:
    // The model is looked up in `scene` at each message, so it may be bound after this sink.
    explicit ManufactureErrorSink(engine::Container& scene) : _scene(scene) {}
    void Set(Dad::ErrorType kind, const std::string& text) override;

private:
    engine::Container& _scene;
};

}  // namespace Manufacture
