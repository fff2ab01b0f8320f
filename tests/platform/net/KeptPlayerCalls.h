#pragma once
// A kept player's requests to a test gateway: a command under an action id of the test's, and his
// record as a sign-in answers it (without the sign-in's own time, which every sign-in moves).

#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/TestGateway.h"

namespace testing_net {

inline platform::Value sendAs(const TestGateway& gateway, const std::string& uid, const std::string& method,
                              const char* params, const std::string& actionId) {
    platform::Value p = platform::Json::parse(params);
    p.set("actionID", actionId);
    return gateway.call(method, p, uid);
}

inline platform::Value recordAs(const TestGateway& gateway, const platform::Value& loginParams) {
    platform::Value r = gateway.call("user.login", loginParams)["data"];
    r.remove("login_time");
    return r;
}

}  // namespace testing_net
