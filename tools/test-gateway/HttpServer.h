#pragma once
// The test gateway's HTTP/1.1 server: one request per connection, on a loopback address.
//
// One thread reads every connection without blocking, so clients that send slowly cost nothing but
// a socket; each request must arrive whole within a time limit (408 otherwise) and its body must
// not pass a size limit (413). Complete requests go to a pool of handler threads that grows on
// demand up to a bound, since handlers may hold a request for a long time. stop() ends the server
// promptly whatever the clients do: reading connections are closed, handlers are asked to finish,
// and connections still being written to are cut after a short grace.

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zav::tools {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;                                  // 0: any free port
    std::size_t maxBodyBytes = std::size_t(64) << 20;
    double requestTimeLimitSeconds = 10;           // from accept to the last byte of the request
    std::size_t maxHeaderBytes = 64 * 1024;
    std::size_t maxHandlerThreads = 512;
    std::size_t maxConnections = 4096;             // reading and being handled, together
};

struct HttpRequest {
    std::string method;
    std::string target;                            // as sent, with the query
    std::string path;                              // percent-decoded, without the query
    std::map<std::string, std::string> headers;    // names in lower case
    std::string body;

    std::string header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
    HttpResponse() = default;
    HttpResponse(int status_, std::string contentType_, std::string body_, bool cutBeforeBody_)
        : status(status_), contentType(std::move(contentType_)), body(std::move(body_)), cutBeforeBody(cutBeforeBody_) {}

    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    // Send the headers promising `body` and close before sending it (a connection cut mid-reply).
    bool cutBeforeBody = false;
    // When set: called once the first half of `body` has gone out; the rest follows when it returns.
    std::function<void()> midBody;
    // When not empty: sent as the Location header (a redirect).
    std::string location;
    // When set: only the first `partBytes` bytes of `body` go out (the head still promises all of
    // it), then the connection ends as `partEnd` says: closed, reset, or held open until `hold`
    // returns (a reply that never ends).
    enum class PartEnd { Close, Reset, Hold };
    std::optional<std::size_t> partBytes;
    PartEnd partEnd = PartEnd::Close;
    std::function<void()> hold;
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer(HttpServerOptions options, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens. Returns the bound port, or -1 with `error` set.
    int bind(std::string& error);
    // Serves until stop(); returns once every handler thread has finished.
    void serve();
    // Safe from any thread, before or during serve().
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zav::tools
