#pragma once
// The test gateway's faults on purpose: which request of a command gets its scenario's "$mode",
// and how a reply is spoilt on the way out.
//
// A scenario reply's "$requests" picks the requests of its command that get the mode, counted
// from 1 over the gateway's run: a number N means the first N, an array the requests with those
// numbers; without it every request does. The others are answered normally ("reply"), so a
// client's retry can succeed:
//   {"$mode": "reset", "$requests": 1, "data": {...}}     the first request is cut, the next answered
//
// The modes that spoil the encoded reply (besides those in Gateway.h):
//   "reset"      the head and half the body, then a connection reset;
//   "hang"       the head and half the body, then nothing more until the gateway stops (a reply
//                that never ends);
//   "truncated"  the head promising the whole body, half of it (or "$bytes" bytes), then the end;
//   "corrupt"    the whole body with its bytes from "$offset" (default 8, into the first message)
//                inverted, so it no longer decodes as the reply;
//   "empty"      200 with no body at all;
//   "nested"     a whole packet whose answer holds its data nested "$depth" lists deep (default
//                100000), past any depth a reader takes;
//   "trailing-zeros"  the whole body followed by "$bytes" zero bytes (default 64);
//   "status"     the HTTP status "$status" (say 500, 404 or 302; 302 with "$location" as its
//                Location) with a short text body.
//
// Every mode but these fails before the command is done. These act as a normal reply does (with a
// player state, the state changes and the answer is kept for the request's action id), then:
//   "reply"               answer;
//   "delay"               answer after "$delay_ms" milliseconds;
//   "late"                answer after "$delay_ms" (default kLateMs, longer than the client waits);
//   "reset-after-acting"  lose the answer: the head and half the body, then a connection reset;
//   "corrupt-after-acting", "empty-after-acting"  spoil the answer as "corrupt" and "empty" do;
//   "truncated-after-acting"  send half the answer's body (or "$bytes" bytes) with a head giving
//                         that length: a whole answer of the line holding half a packet.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "HttpServer.h"
#include "platform/Value.h"

namespace zav::tools {

class FaultModes {
public:
    // How the reply goes out, besides its status and body.
    struct Shape {
        std::optional<std::size_t> partBytes;   // see HttpResponse
        HttpResponse::PartEnd partEnd = HttpResponse::PartEnd::Close;
        std::string location;
    };

    // Counts one request of `method` and answers the mode it gets: the scenario's "$mode" when
    // its "$requests" picks this request, else "reply". A scenario holding "$replies" (a list of
    // whole replies, for a command answered otherwise as the game goes on) is first replaced by
    // the one of this request's number, the last one answering every later request. Safe from
    // any thread.
    std::string modeFor(const std::string& method, platform::Value& scenario);

    // Spoils the encoded reply `body` as the modes above say; false for any other mode (the
    // reply goes as it is).
    static bool shape(const std::string& mode, const platform::Value& scenario, int& status, std::string& body,
                      Shape& out);

    // Whether a request answered in `mode` is acted on (see above).
    static bool acts(const std::string& mode);
    // How long the answer in `mode` waits, in milliseconds (0: none).
    static double delayMs(const std::string& mode, const platform::Value& scenario);
    static constexpr double kLateMs = 20000;   // past the client's 15 s time-out

    // Whether "$requests" picks request number `n` (from 1).
    static bool picks(const platform::Value& requests, std::size_t n);

private:
    std::mutex mutex_;
    std::map<std::string, std::size_t> seen_;   // requests received per command
};

}  // namespace zav::tools
