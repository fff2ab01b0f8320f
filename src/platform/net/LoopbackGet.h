#pragma once
// A plain HTTP GET to a server on this machine, waited for: for tools that read a local test
// server's state between frames (the frame loop's own transfers never block). Only http addresses
// of loopback hosts are fetched; anything else is refused without a connection.

#include <string>

namespace platform::net {

struct LoopbackGetResult {
    bool ok = false;
    int status = 0;          // the HTTP status, 0 when none came
    std::string body;
    std::string error;       // why it failed (refused address, transport, status >= 400)
};

// Waits at most `timeoutMs` for the whole answer.
LoopbackGetResult loopbackGet(const std::string& url, int timeoutMs);

}  // namespace platform::net
