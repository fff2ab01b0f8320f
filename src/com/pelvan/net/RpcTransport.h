#pragma once
// What the request dispatcher needs of the remoting connection: hand one request envelope to the
// server, and later call back either the result handler with the reply or the fault handler with
// the fault information. Callbacks come from the main loop, never from inside callService.
//
// The client's transport forwards to the open gateway connection; tests install a fake.

#include <functional>

#include "platform/Value.h"

namespace com::pelvan::net {

class RpcTransport {
public:
    using Handler = std::function<void(const platform::Value&)>;

    virtual ~RpcTransport() = default;
    virtual void callService(const platform::Value& _rpcData, Handler _reFun, Handler _errorFun) = 0;
};

}  // namespace com::pelvan::net
