#pragma once
// A tiny HTTP server on a free loopback port for the download tests: every connection gets its
// request read (up to the blank line) and then whatever the test's answer function writes, on a
// thread of its own. The answer may stall (it waits until the server stops) or stream a large body;
// what it managed to send is counted, so a test can see how much of a reply the client took.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zavtest {

class LoopbackServer {
public:
    class Connection {
    public:
        Connection(int fd, const std::atomic<bool>& stopping, std::atomic<std::size_t>& sent)
            : fd_(fd), stopping_(stopping), sent_(sent) {}
        // Writes all of `data`; false once the client has gone (or the server stops).
        bool send(const std::string& data) {
            std::size_t at = 0;
            while (at < data.size()) {
                if (stopping_) return false;
                pollfd p{fd_, POLLOUT, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                if (p.revents & (POLLERR | POLLHUP)) return false;
                const ssize_t n = ::send(fd_, data.data() + at, data.size() - at, MSG_NOSIGNAL);
                if (n <= 0) return false;
                at += std::size_t(n);
                sent_ += std::size_t(n);
            }
            return true;
        }
        bool stopping() const { return stopping_; }
        // Holds the connection open until the server stops or the client goes.
        void stall() {
            while (!stopping_) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) > 0) {
                    char c;
                    if (::recv(fd_, &c, 1, 0) <= 0) return;
                }
            }
        }

    private:
        int fd_;
        const std::atomic<bool>& stopping_;
        std::atomic<std::size_t>& sent_;
    };
    using Answer = std::function<void(const std::string& request, Connection& connection)>;

    explicit LoopbackServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on loopback");
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::size_t bytesSent() const { return sent_; }

private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            connections_.emplace_back([this, fd] {
                std::string request;
                char buffer[1024];
                while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
                    pollfd q{fd, POLLIN, 0};
                    if (::poll(&q, 1, 50) <= 0) continue;
                    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                    if (n <= 0) break;
                    request.append(buffer, std::size_t(n));
                }
                Connection connection(fd, stopping_, sent_);
                if (!stopping_) answer_(request, connection);
                ::close(fd);
            });
        }
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

}  // namespace zavtest
