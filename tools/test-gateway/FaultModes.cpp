/*
 * Turns a scenario object into a fault on one answer. modeFor counts the request and narrows the
 * scenario to the entry in force, so delayMs and shape need the scenario as it left it, not the
 * original. shape then edits status and body in place or describes a partial send. The request
 * counts, kept per method under a mutex, are the one state carried between calls.
 */
#include "FaultModes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/net/RemoteCallPacket.h"

namespace zav::tools {

using platform::Value;

// n counts from 1. With 2 the first two requests match, with [2] the second alone; an absent value
// matches every request, another type none.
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
        // Counted under the lock so that concurrent requests for one method get different numbers,
        // and counted even when the scenario names no fault.
        n = ++seen_[method];
    }
    if (scenario.isObject() && scenario["$replies"].isArray() && scenario["$replies"].length() > 0) {
        // Held in its own Value because the assignment below replaces the object it was read from.
        const Value replies = scenario["$replies"];
        // The last entry repeats: with three entries, request 5 takes index 2.
        scenario = replies[std::min(n, replies.length()) - 1];
    }
    // An entry's own $requests is still compared with the method's total, so a second entry
    // limited to 1 gives a plain reply.
    if (!scenario.isObject() || !scenario["$mode"].isString()) return "reply";
    return picks(scenario["$requests"], n) ? scenario["$mode"].asString() : std::string("reply");
}

namespace {

// The negated comparison also turns NaN away; fractions are dropped.
std::size_t count(const Value& v, std::size_t fallback) {
    if (!v.isNumber() || !(v.toNumber() >= 0) || !std::isfinite(v.toNumber())) return fallback;
    return std::size_t(v.toNumber());
}

void putU16(std::string& out, std::size_t v) {
    out += char((v >> 8) & 0xFF);
    out += char(v & 0xFF);
}

void putU32(std::string& out, std::size_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void putName(std::string& out, const std::string& s) {
    putU16(out, s.size());
    out += s;
}

// A packet of one answer under `target`: an object {"return_code": 0, "data": ...} whose data is
// a binary object list nested `depth` deep. Written by hand: no writer makes what no reader takes.
std::string nestedAnswer(const std::string& target, std::size_t depth) {
    std::string value;
    value += '\x03';   // object
    putName(value, "return_code");
    value += '\x00';   // number 0
    value.append(8, '\0');
    putName(value, "data");
    value += '\x11';   // switch to the binary object format
    // Three bytes per level, three for the innermost list, three for the empty name and end mark:
    // depth 2 takes 12.
    value.reserve(value.size() + 3 * depth + 6);
    for (std::size_t i = 0; i < depth; ++i) value += "\x09\x03\x01";   // a list of one item
    value += "\x09\x01\x01";                                         // the empty list
    putName(value, "");
    value += '\x09';   // object end
    std::string out;
    putU16(out, 3);
    putU16(out, 0);   // headers
    putU16(out, 1);   // messages
    putName(out, target);
    putName(out, "null");
    putU32(out, value.size());
    return out + value;
}

// The target of the packet's first message ("/1/onResult" when it has none).
std::string firstTarget(const std::string& body) {
    try {
        const auto packet = platform::net::RemoteCallPacket::decode(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        if (!packet.messages.empty()) return packet.messages.front().target;
    } catch (const std::exception&) {
    }
    return "/1/onResult";
}

}  // namespace

// shape treats "reset" and "reset-after-acting" alike; this answer is what separates them.
bool FaultModes::acts(const std::string& mode) {
    return mode == "reply" || mode == "delay" || mode == "late" || mode == "reset-after-acting" ||
           mode == "corrupt-after-acting" || mode == "empty-after-acting" || mode == "truncated-after-acting";
}

// A given 0 is kept even for "late"; a missing, negative or non-finite wait falls back.
double FaultModes::delayMs(const std::string& mode, const Value& scenario) {
    const Value& wait = scenario["$delay_ms"];
    const bool given = wait.isNumber() && std::isfinite(wait.toNumber()) && wait.toNumber() >= 0;
    if (mode == "delay") return given ? wait.toNumber() : 0;
    if (mode == "late") return given ? wait.toNumber() : kLateMs;
    return 0;
}

// Returns false, with everything untouched, for modes that change no bytes and for unknown names.
bool FaultModes::shape(const std::string& mode, const Value& scenario, int& status, std::string& body, Shape& out) {
    if (mode == "reset" || mode == "reset-after-acting" || mode == "hang") {
        out.partBytes = body.size() / 2;
        out.partEnd = mode == "hang" ? HttpResponse::PartEnd::Hold : HttpResponse::PartEnd::Reset;
        return true;
    }
    if (mode == "truncated") {
        // At least one byte is held back: $bytes 500 on a 200-byte body gives 199. The size test
        // keeps an empty body from wrapping below zero.
        out.partBytes = std::min(count(scenario["$bytes"], body.size() / 2), body.size() > 0 ? body.size() - 1 : 0);
        out.partEnd = HttpResponse::PartEnd::Close;
        return true;
    }
    if (mode == "truncated-after-acting") {
        // Whole as an answer of the line, its packet cut: the head gives the cut length.
        body.resize(std::min(count(scenario["$bytes"], body.size() / 2), body.size() > 0 ? body.size() - 1 : 0));
        return true;
    }
    if (mode == "corrupt" || mode == "corrupt-after-acting") {
        // Inverts every byte from the offset on; by default a body of 8 bytes or fewer stays
        // intact.
        for (std::size_t i = count(scenario["$offset"], 8); i < body.size(); ++i) body[i] = char(~body[i]);
        return true;
    }
    if (mode == "empty" || mode == "empty-after-acting") {
        body.clear();
        return true;
    }
    if (mode == "nested") {
        // The target is read from the old body before the assignment replaces it. The depth cap
        // bounds the packet near 30 MB.
        body = nestedAnswer(firstTarget(body), std::min<std::size_t>(count(scenario["$depth"], 100000), 10000000));
        return true;
    }
    if (mode == "trailing-zeros") {
        body.append(count(scenario["$bytes"], 64), '\0');
        return true;
    }
    if (mode == "status") {
        status = int(count(scenario["$status"], 500));
        // Both 99 and 600 become 500.
        if (status < 100 || status > 599) status = 500;
        body = "scenario status " + std::to_string(status);
        if (scenario["$location"].isString()) out.location = scenario["$location"].asString();
        return true;
    }
    return false;
}

}  // namespace zav::tools
