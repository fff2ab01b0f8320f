#pragma once
// Whether a host names this machine: "localhost", an IPv4 address in 127.0.0.0/8 or the IPv6
// loopback address (bracketed or not), in any letter case. The one place plain-http rules ask.

#include <string>

namespace platform::net {

bool isLoopbackHost(std::string host);

}  // namespace platform::net
