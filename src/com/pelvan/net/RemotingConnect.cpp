/*
 * Sends calls to one remote method over a single NetConnection and turns the connection's trouble
 * into NET_ERROR events. The constructor sets up the connection and its listeners; call_service
 * then passes each envelope on with its responder. When a call cannot be made, faultLater answers
 * that responder through a timer, so callers see one way of failing and need no exception
 * handling.
 */
#include "com/pelvan/net/RemotingConnect.h"

#include <cstdio>
#include <exception>

#include "engine/events/Event.h"
#include "platform/net/NetConnection.h"
#include "platform/net/NetSettings.h"
#include "platform/net/Responder.h"
#include "platform/utils/TimerQueue.h"

namespace com::pelvan::net {

using platform::Value;
using platform::net::NetConnection;

const char* const RemotingConnect::kNoConnection = "No gateway connection is open.";

RemotingConnect::RemotingConnect(const std::string& _rpcURL, const std::string& _mainFunName) {
    mainFunName = _mainFunName;
    url = _rpcURL;
    netConnect = std::make_shared<NetConnection>();
    netConnect->setObjectEncoding(3);
    const auto& settings = platform::net::NetSettings::current();
    netConnect->setContentType(settings.contentType);
    netConnect->setTimeoutMs(settings.callTimeoutMs);
    // A refused address does not make the constructor throw: netConnect stays set, and a later
    // call_service reports the reason that call() throws.
    try {
        netConnect->connect(_rpcURL);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[net] %s\n", e.what());
    }
    netConnect->addEventListener(NetConnection::NET_STATUS, [this](const Value& info) { onNET_STATUS(info); });
    netConnect->addEventListener(NetConnection::SECURITY_ERROR,
                                 [this](const Value& info) { securityErrorHandler(info); });
    netConnect->addEventListener(NetConnection::ASYNC_ERROR, [this](const Value& info) { onASYNC_ERROR(info); });
}

RemotingConnect::~RemotingConnect() = default;

void RemotingConnect::call_service(std::shared_ptr<platform::net::Responder> _re, const Value& _rpc) {
    if (!netConnect) {
        faultLater(std::move(_re), kNoConnection);
        return;
    }
    try {
        // _re is passed without being moved, because the catch block still needs it to deliver the
        // fault.
        netConnect->call(mainFunName, _re, {_rpc});
    } catch (const std::exception& e) {
        faultLater(std::move(_re), e.what());
    }
}

void RemotingConnect::faultLater(std::shared_ptr<platform::net::Responder> responder, const std::string& description) {
    // The call never left: answer it as a fault, from the main loop like every other answer.
    Value info = Value::newObject(
        {{"code", NetConnection::CALL_FAILED}, {"level", "error"}, {"description", description}});
    // The timer holds its own copies and not this object, so the fault arrives even if the
    // RemotingConnect is gone by then. A null responder is skipped.
    platform::utils::setTimeout([re = std::move(responder), info] { if (re) re->status(info); }, 0);
}

// May be called twice: the reset leaves netConnect null, and from then on call_service answers
// with kNoConnection.
void RemotingConnect::closeNet() {
    if (netConnect) netConnect->close();
    netConnect.reset();
}

void RemotingConnect::raiseNetError() {
    // A listener may replace the connection (and drop this one) while the event runs.
    const auto keepAlive = weak_from_this().lock();
    engine::events::Event event(NET_ERROR, false);
    dispatchEvent(&event);
}

// The three handlers drop the details, so a NET_ERROR listener cannot tell which kind of trouble
// occurred.
void RemotingConnect::onNET_STATUS(const Value&) { raiseNetError(); }
void RemotingConnect::securityErrorHandler(const Value&) { raiseNetError(); }
void RemotingConnect::onASYNC_ERROR(const Value&) { raiseNetError(); }

}  // namespace com::pelvan::net
