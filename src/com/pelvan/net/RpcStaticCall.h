#pragma once
// Holder of the one open gateway connection. The start-up code opens it once; the request
// dispatcher sends every envelope through callService with its result and fault handlers.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::net {

class RemotingConnect;

class RpcStaticCall {
public:
    using Handler = std::function<void(const platform::Value&)>;

    static const std::string JSON_TAG;   // "false"

    static std::shared_ptr<RemotingConnect> s_remoting;

    // Opens the connection to `_rpcURL`; an open one is closed first.
    static void connectNet(const std::string& _rpcURL, const std::string& _mainFunName);

    // Sends `_rpcData` on the open connection; the answer goes to `_reFun`, a fault to `_errorFun`.
    // With no connection open the call is answered as a fault on the next turn of the main loop.
    // `_failFun`, when given, hears that this call failed on the way, just before the connection
    // raises its "NET_ERROR" for it.
    static void callService(const platform::Value& _rpcData, Handler _reFun, Handler _errorFun,
                            Handler _failFun = nullptr);

    static void resetForTests();

    RpcStaticCall() = delete;
};

}  // namespace com::pelvan::net
