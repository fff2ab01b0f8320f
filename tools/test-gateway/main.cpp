// zav-test-gateway: the local stand-in for the game server (see Gateway.h).
//
//   zav-test-gateway --scenario DIR [--scenario DIR...] [--port N] [--port-file FILE|-]
//                    [--assets DIR] [--time-limit SECONDS] [--server-now TIME] [--host 127.0.0.1]
//                    [--log-entries N] [--log-entry-bytes N] [--max-body-bytes N]
//                    [--request-time-limit SECONDS] [--sandbox KEYFILE] [--sandbox-coins N]
//                    [--state DIR] [--fights FILE]
//
// A second --scenario folder is laid over the first (a command's reply comes from the last folder
// that has its file). --server-now fixes every reply's server_now: milliseconds since 1970 UTC, or
// a UTC date and time such as 2026-03-01T12:00:00Z. It stops by itself after the time limit, and
// on SIGINT or SIGTERM within a second, whatever its clients do.

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "Gateway.h"
#include "ReplyMutator.h"
#include "platform/utils/UtcTime.h"

namespace {

void usage() {
    std::puts("usage: zav-test-gateway --scenario DIR [--scenario DIR...] [--port N] [--port-file FILE|-]\n"
              "                        [--assets DIR] [--time-limit SECONDS] [--server-now TIME]\n"
              "                        [--host ADDRESS] [--log-entries N] [--log-entry-bytes N]\n"
              "                        [--max-body-bytes N] [--request-time-limit SECONDS]\n"
              "  --scenario            a folder of replies; a later one is laid over the earlier ones\n"
              "  --server-now          fixed server_now: ms since 1970 UTC, or e.g. 2026-03-01T12:00:00Z\n"
              "  --log-entries         requests GET /__log keeps (default 1000)\n"
              "  --log-entry-bytes     size of one logged request before it is cut (default 65536)\n"
              "  --max-body-bytes      larger request bodies are answered 413 (default 67108864)\n"
              "  --request-time-limit  time for a request to arrive whole, else 408 (default 10)\n"
              "  --sandbox KEYFILE     sandbox mode: payments over a coin ledger, receipts checked with the key\n"
              "  --sandbox-coins N     the ledger's starting coins per player (default 1000)\n"
              "  --state DIR           keep each account's player record (and his sandbox orders) in DIR, laid over\n"
              "                        the replies\n"
              "  --fights FILE         with --state: the fights of FILE's descriptions made from the player's team\n"
              "  --mutate SEED[:COMMAND[:REQUEST]]  change one field of each reply (of COMMAND only; with REQUEST\n"
              "                        only the reply to that request of COMMAND, counted from 1), picked by SEED");
}

// A count from the command line; exits with a message when it is not one.
std::size_t countOf(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno != 0) {
        std::fprintf(stderr, "test-gateway: %s needs a whole number, not \"%s\"\n", option.c_str(), text.c_str());
        std::exit(2);
    }
    return std::size_t(n);
}

double secondsOf(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(s > 0) || s > 1e9) {
        std::fprintf(stderr, "test-gateway: %s needs a positive number of seconds, not \"%s\"\n",
                     option.c_str(), text.c_str());
        std::exit(2);
    }
    return s;
}

// A fixed server time (see platform/utils/UtcTime.h); exits with a message when it is none.
double serverTimeOf(const std::string& text) {
    if (const auto ms = platform::utils::parseUtcTime(text)) return *ms;
    std::fprintf(stderr,
                 "test-gateway: --server-now needs milliseconds since 1970 or a UTC time such as "
                 "2026-03-01T12:00:00Z, not \"%s\"\n",
                 text.c_str());
    std::exit(2);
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
        else if (arg == "--scenario") options.scenarioDirs.push_back(value());
        else if (arg == "--port") options.port = std::atoi(value().c_str());
        else if (arg == "--port-file") options.portFile = value();
        else if (arg == "--assets") options.assetsDir = value();
        else if (arg == "--time-limit") options.timeLimitSeconds = std::atof(value().c_str());
        else if (arg == "--server-now") options.serverNowMs = serverTimeOf(value());
        else if (arg == "--host") options.host = value();
        else if (arg == "--log-entries") options.maxLogEntries = countOf(arg, value());
        else if (arg == "--log-entry-bytes") options.maxLoggedBytes = countOf(arg, value());
        else if (arg == "--max-body-bytes") options.maxBodyBytes = countOf(arg, value());
        else if (arg == "--sandbox") options.sandboxKeyFile = value();
        else if (arg == "--state") options.stateDir = value();
        else if (arg == "--fights") options.fightsFile = value();
        else if (arg == "--sandbox-coins") options.sandboxStartCoins = double(countOf(arg, value()));
        else if (arg == "--request-time-limit") options.requestTimeLimitSeconds = secondsOf(arg, value());
        else if (arg == "--mutate") {
            std::string problem;
            options.mutate = value();
            if (!zav::tools::ReplyMutator::parse(options.mutate, problem)) {
                std::fprintf(stderr, "test-gateway: %s\n", problem.c_str());
                return 2;
            }
        }
        else {
            std::fprintf(stderr, "test-gateway: unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (options.scenarioDirs.empty()) {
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

    // Room for a few hundred clients at once.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    zav::tools::Gateway gateway(options);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        std::unique_lock lock(mutex);
        if (done) return;
        gateway.stop();
        // The gateway ends its clients' connections on its own; should anything still hold it, a
        // stop request is honoured all the same.
        if (!finished.wait_for(lock, std::chrono::milliseconds(900), [&] { return done; })) std::_Exit(0);
    });
    const int code = gateway.run();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    // Wake the watcher if the gateway stopped for another reason.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return code;
}
