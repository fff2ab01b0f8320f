#pragma once
// The connection to the game server's gateway: every call invokes the one remote method named at
// construction ("http_api") with one argument, the request envelope, in object encoding 3.
// Transport trouble (a failed call, a security or asynchronous error of the connection) is raised
// as NET_ERROR on this object; a fault for one call goes to that call's responder.
//
// A call that cannot even be made (the connection is closed, the address was refused, the envelope
// cannot be encoded) is answered as a fault through the responder on the next turn of the main
// loop, so the dispatcher reports it like any other transport fault instead of waiting for its
// time-out.

#include <memory>
#include <string>
#include <string_view>

#include "engine/events/EventDispatcher.h"
#include "platform/Value.h"

namespace platform::net {
class NetConnection;
class Responder;
}

namespace com::pelvan::net {

class RemotingConnect : public engine::events::EventDispatcher,
                        public std::enable_shared_from_this<RemotingConnect> {
public:
    static constexpr std::string_view NET_ERROR = "NET_ERROR";

    // Opens the connection: object encoding 3, connected to `_rpcURL`. An address the platform
    // refuses (plain http to a host that is not loopback) is reported on the error output with its
    // reason, and every call then fails with that reason.
    RemotingConnect(const std::string& _rpcURL, const std::string& _mainFunName);
    ~RemotingConnect() override;

    void call_service(std::shared_ptr<platform::net::Responder> _re, const platform::Value& _rpc);
    void closeNet();

    void onNET_STATUS(const platform::Value& info);
    void securityErrorHandler(const platform::Value& info);
    void onASYNC_ERROR(const platform::Value& info);

    // Answers a call that could not be made: a "NetConnection.Call.Failed" fault with this
    // description, delivered to the responder on the next turn of the main loop.
    static const char* const kNoConnection;   // the description when no connection is open
    static void faultLater(std::shared_ptr<platform::net::Responder> responder, const std::string& description);

    std::shared_ptr<platform::net::NetConnection> netConnect;   // null after closeNet
    std::string url;
    std::string mainFunName;

private:
    void raiseNetError();
};

}  // namespace com::pelvan::net
