#pragma once
// Settings of the link to the game server. The server address is configuration, never code: it
// comes from the environment variable ZAV_SERVER_ADDRESS (scripts/run points it at the local test
// gateway) or from whoever calls configure(); the start-up code builds the gateway address from it.

#include <string>

namespace platform::net {

struct NetSettings {
    std::string serverAddress;                            // e.g. "https://game.example.com"
    std::string contentType = "application/octet-stream"; // of every remote call
    double callTimeoutMs = 60000.0;                       // a call without an answer fails after this

    // serverAddress from ZAV_SERVER_ADDRESS (empty when unset), the rest as above.
    static NetSettings defaults();

    // The settings in use: defaults() until configure() chose others.
    static const NetSettings& current();
    static void configure(NetSettings settings);
    static void resetForTests();
};

}  // namespace platform::net
