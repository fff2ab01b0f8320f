#include "FaultModes.h"

#include <algorithm>
#include <cmath>

namespace zav::tools {

using platform::Value;

bool FaultModes::picks(const Value& requests, std::size_t n) {
    if (requests.isUndefined() || requests.isNull()) return true;
    if (requests.isNumber()) return double(n) <= requests.toNumber();
    if (requests.isArray()) {
        for (std::size_t i = 0; i < requests.length(); ++i)
            if (requests[i].isNumber() && requests[i].toNumber() == double(n)) return true;
    }
    return false;
}

std::string FaultModes::modeFor(const std::string& method, Value& scenario) {
    std::size_t n = 0;
    {
        std::lock_guard lock(mutex_);
        n = ++seen_[method];
    }
    if (scenario.isObject() && scenario["$replies"].isArray() && scenario["$replies"].length() > 0) {
        const Value replies = scenario["$replies"];
        scenario = replies[std::min(n, replies.length()) - 1];
    }
    if (!scenario.isObject() || !scenario["$mode"].isString()) return "reply";
    return picks(scenario["$requests"], n) ? scenario["$mode"].asString() : std::string("reply");
}

namespace {

std::size_t count(const Value& v, std::size_t fallback) {
    if (!v.isNumber() || !(v.toNumber() >= 0) || !std::isfinite(v.toNumber())) return fallback;
    return std::size_t(v.toNumber());
}

}  // namespace

bool FaultModes::acts(const std::string& mode) {
    return mode == "reply" || mode == "delay" || mode == "late" || mode == "reset-after-acting";
}

double FaultModes::delayMs(const std::string& mode, const Value& scenario) {
    const Value& wait = scenario["$delay_ms"];
    const bool given = wait.isNumber() && std::isfinite(wait.toNumber()) && wait.toNumber() >= 0;
    if (mode == "delay") return given ? wait.toNumber() : 0;
    if (mode == "late") return given ? wait.toNumber() : kLateMs;
    return 0;
}

bool FaultModes::shape(const std::string& mode, const Value& scenario, int& status, std::string& body, Shape& out) {
    if (mode == "reset" || mode == "reset-after-acting" || mode == "hang") {
        out.partBytes = body.size() / 2;
        out.partEnd = mode == "hang" ? HttpResponse::PartEnd::Hold : HttpResponse::PartEnd::Reset;
        return true;
    }
    if (mode == "truncated") {
        out.partBytes = std::min(count(scenario["$bytes"], body.size() / 2), body.size() > 0 ? body.size() - 1 : 0);
        out.partEnd = HttpResponse::PartEnd::Close;
        return true;
    }
    if (mode == "corrupt") {
        for (std::size_t i = count(scenario["$offset"], 8); i < body.size(); ++i) body[i] = char(~body[i]);
        return true;
    }
    if (mode == "empty") {
        body.clear();
        return true;
    }
    if (mode == "status") {
        status = int(count(scenario["$status"], 500));
        if (status < 100 || status > 599) status = 500;
        body = "scenario status " + std::to_string(status);
        if (scenario["$location"].isString()) out.location = scenario["$location"].asString();
        return true;
    }
    return false;
}

}  // namespace zav::tools
