// zav-test-gateway: the local stand-in for the game server (see Gateway.h).
//
//   zav-test-gateway --scenario DIR [--port N] [--port-file FILE|-] [--assets DIR]
//                    [--time-limit SECONDS] [--server-now MS] [--host 127.0.0.1]
//
// It stops by itself after the time limit, and on SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Gateway.h"

namespace {

void usage() {
    std::puts("usage: zav-test-gateway --scenario DIR [--port N] [--port-file FILE|-] [--assets DIR]\n"
              "                        [--time-limit SECONDS] [--server-now MS] [--host ADDRESS]");
}

}  // namespace

int main(int argc, char** argv) {
    zav::tools::GatewayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "test-gateway: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help") { usage(); return 0; }
        else if (arg == "--scenario") options.scenarioDir = value();
        else if (arg == "--port") options.port = std::atoi(value().c_str());
        else if (arg == "--port-file") options.portFile = value();
        else if (arg == "--assets") options.assetsDir = value();
        else if (arg == "--time-limit") options.timeLimitSeconds = std::atof(value().c_str());
        else if (arg == "--server-now") options.serverNowMs = std::atof(value().c_str());
        else if (arg == "--host") options.host = value();
        else {
            std::fprintf(stderr, "test-gateway: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (options.scenarioDir.empty()) {
        usage();
        return 2;
    }
    if (options.host != "127.0.0.1" && options.host != "::1" && options.host != "localhost") {
        std::fprintf(stderr, "test-gateway: binds loopback addresses only\n");
        return 2;
    }

    // Signals are taken by one thread that stops the server; every other thread blocks them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    zav::tools::Gateway gateway(options);
    std::thread watcher([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        if (sig != 0) gateway.stop();
    });
    const int code = gateway.run();
    // Wake the watcher if the gateway stopped for another reason.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return code;
}
