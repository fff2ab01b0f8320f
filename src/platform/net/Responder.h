#pragma once
// The pair of handlers one remote call answers to: the result of the call, or the fault (status)
// object the server or the transport reported for it. Both run on the main thread.

#include <functional>

#include "platform/Value.h"

namespace platform::net {

class Responder {
public:
    using Handler = std::function<void(const Value&)>;

    explicit Responder(Handler result, Handler status = nullptr)
        : result_(std::move(result)), status_(std::move(status)) {}

    void result(const Value& value) const {
        if (result_) result_(value);
    }
    void status(const Value& info) const {
        if (status_) status_(info);
    }

private:
    Handler result_;
    Handler status_;
};

}  // namespace platform::net
