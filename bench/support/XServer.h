#pragma once
// An X server of a benchmark's own (Xvfb, one 640 x 960 screen at 24 bits), for the programs that
// run the client or its scene in a window where there is no display.

#include <sys/types.h>

#include <memory>
#include <string>

namespace bench {

// Starts the server on the first free display (the server picks it) and pins it to the core after
// this program's first (gatewayCore), so that its work is not counted; ends it when it goes.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The display's name (":N"); empty when the server could not be started.
    const std::string& display() const { return display_; }
    // The server's CPU time so far (user and system), in seconds; 0 when it did not start.
    double cpu() const;

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The display DISPLAY names; without one, an X server of the program's own started into `server`,
// and its display. Empty when there is neither.
std::string windowDisplay(std::unique_ptr<XServer>& server);

}  // namespace bench
