#pragma once
// A kept player's requests to a test gateway: a command sent under an action id, and his record as
// a sign-in answers it (without the sign-in's own time, which every sign-in changes).

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/TestGateway.h"
#include "support/SourcePaths.h"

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

// The words a refusal's return code is told with: the configuration's message table (`cfg`, the
// configuration's "cfg"), else the client's language table; empty when neither has any.
inline std::string refusalWords(const platform::Value& cfg, int code) {
    const platform::Value& own = cfg["return_msg_config"][std::to_string(code)];
    if (own.isString()) return own.asString();
    static const std::string language = [] {
        std::ifstream in(zavtest::sourceDir() + "/assets/config/language_tw.xml", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }();
    const std::string open = "<id" + std::to_string(code) + ">";
    const auto at = language.find(open);
    if (at == std::string::npos) return {};
    const auto end = language.find('<', at + open.size());
    return language.substr(at + open.size(), end - at - open.size());
}

}  // namespace testing_net
