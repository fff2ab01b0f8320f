#pragma once
// A kept player's requests to a test gateway: a command sent under an action id, and his record as
// a sign-in answers it (without the sign-in's own time, which every sign-in changes).

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace testing_net {

// A value as one text, dates as objects as the state files keep them ("(none)" for none).
inline std::string keptText(const platform::Value& v) {
    return v.isUndefined() ? "(none)" : platform::Json::stringify(v, keptStateJson());
}

// A JSON file (a scenario's reply, its configuration), dates as objects.
inline platform::Value readKeptJson(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return platform::Json::parse(bytes.str(), keptStateJson());
}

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

// A kept player of a state folder of his own, signed in once (the account made) with `login`: the
// gateways on that folder serve the default scenario with the folders `overlays` laid over it, at
// the clock `now` unless told another; `grown` (JSON) is laid over his record before any of them.
class KeptPlayer {
public:
    KeptPlayer(platform::Value login, std::vector<std::string> overlays, const std::string& grown, double now)
        : login_(std::move(login)), overlays_(std::move(overlays)), now_(now) {
        {
            TestGateway g = gateway();
            uid_ = g.call("user.login", login_)["data"]["uid"].toString();
        }
        if (!grown.empty()) growKeptPlayer(state_.path(), uid_, grown);
    }
    TestGateway gateway() const { return gateway(platform::NumberToString(now_)); }
    TestGateway gateway(double now) const { return gateway(platform::NumberToString(now)); }
    // At a clock given as a UTC time ("2026-03-01T12:00:00Z") or milliseconds.
    TestGateway gateway(const std::string& now) const {
        std::vector<std::string> args = {"--scenario", zavtest::sourceDir() + "/tools/test-gateway/scenarios/default"};
        for (const std::string& o : overlays_) args.insert(args.end(), {"--scenario", o});
        args.insert(args.end(), {"--state", state_.path().string(), "--server-now", now});
        return TestGateway(args);
    }
    platform::Value send(const TestGateway& g, const std::string& method, const std::string& params, const std::string& id) const {
        return sendAs(g, uid_, method, params, id);
    }
    // A command sent without an action id (a reading).
    platform::Value read(const TestGateway& g, const std::string& method, const platform::Value& params = platform::Value::newObject()) const {
        return g.call(method, params, uid_);
    }
    platform::Value record(const TestGateway& g) const { return signedInRecord(g, login_); }
    // Lays `more` over his record (while no gateway runs).
    void grow(const std::string& more) const { growKeptPlayer(state_.path(), uid_, more); }
    const std::string& uid() const { return uid_; }

private:
    zavtest::ScratchDir state_;
    platform::Value login_;
    std::vector<std::string> overlays_;
    double now_;
    std::string uid_;
};

}  // namespace testing_net
