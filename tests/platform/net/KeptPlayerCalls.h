#pragma once
// A kept player's requests to a test gateway: a command sent under an action id, and his record as
// a sign-in answers it (without the sign-in's own time, which every sign-in changes).

#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/TestGateway.h"

namespace testing_net {

inline platform::Value sendAs(const TestGateway& gateway, const std::string& uid, const std::string& method,
                              const std::string& params, const std::string& id) {
    platform::Value p = platform::Json::parse(params);
    p.set("actionID", id);
    return gateway.call(method, p, uid);
}

inline platform::Value signedInRecord(const TestGateway& gateway, const platform::Value& loginParams) {
    platform::Value r = gateway.call("user.login", loginParams)["data"];
    r.remove("login_time");
    return r;
}

}  // namespace testing_net
