/*
 * Routes calls through one static connection pointer: connectNet fills it, and callService bundles
 * the handlers into a responder for that connection or, when the pointer is null, for a deferred
 * fault.
 */
#include "com/pelvan/net/RpcStaticCall.h"

#include "com/pelvan/net/RemotingConnect.h"
#include "platform/net/Responder.h"

namespace com::pelvan::net {

const std::string RpcStaticCall::JSON_TAG = "false";
std::shared_ptr<RemotingConnect> RpcStaticCall::s_remoting;

void RpcStaticCall::connectNet(const std::string& _rpcURL, const std::string& _mainFunName) {
    if (s_remoting) {
        // Closed explicitly because SendAndSelect::getConnectNetRemoting hands out shared copies,
        // so resetting this pointer alone may not destroy the connection.
        s_remoting->closeNet();
        s_remoting.reset();
    }
    s_remoting = std::make_shared<RemotingConnect>(_rpcURL, _mainFunName);
}

void RpcStaticCall::callService(const platform::Value& _rpcData, Handler _reFun, Handler _errorFun,
                                Handler _failFun) {
    // The handlers are moved from here, so both paths below can reach them only through the
    // responder.
    auto responder =
        std::make_shared<platform::net::Responder>(std::move(_reFun), std::move(_errorFun), std::move(_failFun));
    if (s_remoting) {
        s_remoting->call_service(std::move(responder), _rpcData);
        return;
    }
    RemotingConnect::faultLater(std::move(responder), RemotingConnect::kNoConnection);
}

void RpcStaticCall::resetForTests() {
    if (s_remoting) s_remoting->closeNet();
    s_remoting.reset();
}

}  // namespace com::pelvan::net
