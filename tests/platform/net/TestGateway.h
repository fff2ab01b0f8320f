#pragma once
// Starts the local test gateway as a child process on a free loopback port for one test, with a
// scenario folder of its own, and stops it again. Header-only so that every test binary can use it.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <arpa/inet.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/net/RemoteCallPacket.h"
#include "support/SourcePaths.h"

extern char** environ;

namespace testing_net {

class TestGateway {
public:
    // `extraArgs` go to the gateway's command line (e.g. {"--server-now", "1500.5"}).
    explicit TestGateway(std::vector<std::string> extraArgs = {}) {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("zav-gateway-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_ / "scenario");

        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {zavtest::binaryDir() + "/tools/test-gateway/zav-test-gateway",
                                         "--scenario", (dir_ / "scenario").string(), "--port", "0",
                                         "--port-file", "-", "--time-limit", "120"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            throw std::runtime_error("cannot start the test gateway");
        }
        // The gateway writes its port once it listens; reading blocks until then.
        std::string line;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(fds[0]);
        port_ = std::atoi(line.c_str());
        if (port_ <= 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
            throw std::runtime_error("the test gateway did not report its port");
        }
    }

    ~TestGateway() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    TestGateway(const TestGateway&) = delete;
    TestGateway& operator=(const TestGateway&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // Sends SIGTERM and waits at most `ms` for the gateway to exit (on the process itself, no
    // polling). True when it exited in time; it is killed and reaped either way.
    bool terminateWithin(int ms) {
        if (pid_ <= 0) return false;
        const int pidfd = int(::syscall(SYS_pidfd_open, pid_, 0));
        ::kill(pid_, SIGTERM);
        bool exited = false;
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            exited = ::poll(&p, 1, ms) == 1;
            ::close(pidfd);
        }
        if (!exited) ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return exited;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/gateway/?v=1.0.0"; }
    std::filesystem::path dir() const { return dir_; }

    // Writes the scenario file of one command.
    void scenario(const std::string& method, const std::string& json) const {
        std::ofstream(dir_ / "scenario" / (method + ".json")) << json;
    }

    // GET `path` from the gateway; returns the body (empty on failure).
    std::string get(const std::string& path) const {
        return exchange("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 0);
    }

    // Sends a whole HTTP request and reads the answer to its end; the body after the head (empty
    // when no head came). A receive time-out of `seconds` (0: none).
    std::string exchange(const std::string& request, int seconds) const {
        const std::string response = exchangeWhole(request, seconds);
        const auto split = response.find("\r\n\r\n");
        return split == std::string::npos ? std::string() : response.substr(split + 4);
    }

    // The same, the whole answer as it came: its head (the status line first) and its body.
    std::string exchangeWhole(const std::string& request, int seconds) const {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (seconds > 0) {
            timeval t{seconds, 0};
            ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        }
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(std::uint16_t(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string response;
        if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            ::write(s, request.data(), request.size()) == ssize_t(request.size())) {
            char buf[65536];
            ssize_t n;
            while ((n = ::read(s, buf, sizeof buf)) > 0) response.append(buf, std::size_t(n));
        }
        ::close(s);
        return response;
    }

    // One remote call as the client makes it (the command, its params, the player's uid); the
    // reply's result (or fault) object, undefined when no whole reply came.
    platform::Value call(const std::string& method, const platform::Value& params, const std::string& uid = "") const {
        platform::Value envelope = platform::Value::newObject({{"method", method}, {"params", params}});
        if (!uid.empty()) envelope.set("uid", uid);
        const auto bytes = platform::net::RemoteCallPacket::call("http_api", 1, {envelope}).encode();
        const std::string body(bytes.begin(), bytes.end());
        const std::string reply = exchange("POST /gateway/?v=1.0.0 HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                               std::to_string(body.size()) + "\r\n\r\n" + body,
                                           20);
        if (reply.empty()) return platform::Value();
        try {
            const auto packet = platform::net::RemoteCallPacket::decode(
                std::span(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()));
            return packet.messages.empty() ? platform::Value() : packet.messages[0].value;
        } catch (const std::exception&) {
            return platform::Value();
        }
    }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace testing_net
