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
    // The dispatcher's road: as callService, and `_failFun` hears that this call failed on the way
    // (the connection's "NET_ERROR" follows). A transport that cannot tell drops it.
    virtual void sendRequest(const platform::Value& _rpcData, Handler _reFun, Handler _errorFun, Handler /*_failFun*/) {
        callService(_rpcData, std::move(_reFun), std::move(_errorFun));
    }
};

}  // namespace com::pelvan::net
