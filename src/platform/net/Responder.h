#pragma once
// The handlers one remote call answers to: the result of the call, or the fault (status) object
// the server reported for it; and, when given, `failed`: the call itself failed on the way (no
// answer, a cut connection, an error status, an answer that cannot be read), which the connection
// also raises as its NET_STATUS, right after. All run on the main thread.

#include <functional>

#include "platform/Value.h"

namespace platform::net {

class Responder {
public:
    using Handler = std::function<void(const Value&)>;

    explicit Responder(Handler result, Handler status = nullptr, Handler failed = nullptr)
        : result_(std::move(result)), status_(std::move(status)), failed_(std::move(failed)) {}

    void result(const Value& value) const {
        if (result_) result_(value);
    }
    void status(const Value& info) const {
        if (status_) status_(info);
    }
    void failed(const Value& info) const {
        if (failed_) failed_(info);
    }

private:
    Handler result_;
    Handler status_;
    Handler failed_;
};

}  // namespace platform::net
