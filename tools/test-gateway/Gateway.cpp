#include <atomic>
#include "Gateway.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Json.h"
#include "platform/net/RemoteCallPacket.h"

namespace zav::tools {

using platform::Json;
using platform::JsonOptions;
using platform::Value;
using platform::net::RemoteCallPacket;

namespace {

JsonOptions jsonDates() {
    JsonOptions o;
    o.datesAsObjects = true;
    return o;
}

// Command names come from the request: only plain names may pick a file, so a request can never
// reach outside the scenario folder.
bool safeFileName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 200) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

Gateway::Gateway(GatewayOptions options) : options_(std::move(options)), log_(Value::newArray()) {}

Gateway::~Gateway() = default;

double Gateway::serverNow() const {
    if (options_.serverNowMs) return *options_.serverNowMs;
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

Value Gateway::scenarioFor(const std::string& method, std::string& problem) const {
    if (!safeFileName(method)) {
        problem = "no scenario for this command name";
        return Value();
    }
    std::ifstream in(options_.scenarioDir + "/" + method + ".json", std::ios::binary);
    if (!in) {
        problem = "no scenario reply for " + method;
        return Value();
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        Value v = Json::parse(text.str(), jsonDates());
        if (!v.isObject()) {
            problem = "scenario " + method + " is not a JSON object";
            return Value();
        }
        return v;
    } catch (const std::exception& e) {
        problem = "scenario " + method + ": " + e.what();
        return Value();
    }
}

Gateway::Answer Gateway::answer(const std::string& requestBody, const std::string& contentType) {
    Answer out;
    Value entry = Value::newObject();
    RemoteCallPacket request;
    try {
        request = RemoteCallPacket::decode(
            std::span(reinterpret_cast<const std::uint8_t*>(requestBody.data()), requestBody.size()));
    } catch (const std::exception& e) {
        entry.set("error", e.what());
        {
            std::lock_guard lock(mutex_);
            log_.push(entry);
        }
        out.status = 400;
        out.body = "undecodable request";
        return out;
    }

    RemoteCallPacket reply;
    reply.version = 3;
    std::string firstMode;
    for (const auto& message : request.messages) {
        const Value envelope = message.value[0];
        const std::string method = envelope["method"].asString();
        Value record = Value::newObject({{"target", message.target}, {"response", message.response},
                                         {"method", method}, {"envelope", envelope},
                                         {"content_type", contentType}});
        std::string problem;
        const Value scenario = scenarioFor(method, problem);
        const std::string mode = scenario["$mode"].isString() ? scenario["$mode"].asString() : "reply";
        record.set("mode", mode);
        {
            std::lock_guard lock(mutex_);
            log_.push(record);
        }
        if (firstMode.empty()) {
            firstMode = mode;
            out.delayMs = mode == "delay" ? scenario["$delay_ms"].toNumber() : 0;
        }

        if (!problem.empty() || mode == "fault") {
            Value fault = scenario["$fault"].isObject()
                              ? scenario["$fault"]
                              : Value::newObject({{"code", "Server.Processing"},
                                                  {"description", problem.empty() ? "scenario fault" : problem},
                                                  {"details", ""}});
            reply.messages.push_back({message.response + "/onStatus", "null", fault});
            continue;
        }
        Value result = Value::newObject();
        result.set("method", envelope["method"]);
        result.set("params", envelope["params"]);
        if (mode != "no-return-code") result.set("return_code", scenario.has("return_code") ? scenario["return_code"] : Value(0));
        result.set("data", scenario["data"]);
        if (mode != "no-server-now") result.set("server_now", Value::date(serverNow()));
        for (const auto& [key, value] : scenario.object()->members()) {
            if (key.empty() || key[0] == '$' || result.has(key)) continue;
            result.set(key, value);
        }
        reply.messages.push_back({message.response + "/onResult", "null", result});
    }

    if (firstMode == "no-reply") {
        out.hold = true;
    } else if (firstMode == "http-500") {
        out.status = 500;
        out.body = "scenario error";
    } else if (firstMode == "close") {
        out.cutConnection = true;
    } else if (firstMode == "malformed") {
        out.body = std::string("\x00\x03\x00\x00\x00\x01\xFFnot a packet", 19);
    } else {
        try {
            const auto bytes = reply.encode();
            out.body.assign(bytes.begin(), bytes.end());
        } catch (const std::exception& e) {
            out.status = 500;
            out.body = std::string("cannot encode the scenario reply: ") + e.what();
        }
    }
    return out;
}

std::string Gateway::logJson() const {
    std::lock_guard lock(mutex_);
    JsonOptions o = jsonDates();
    o.indent = 1;
    return Json::stringify(log_, o);
}

void Gateway::waitOrStop(double ms) {
    std::unique_lock lock(mutex_);
    if (ms < 0) {
        stopped_.wait(lock, [this] { return stopping_; });
    } else {
        stopped_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return stopping_; });
    }
}

void Gateway::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
}

int Gateway::run() {
    server_ = std::make_unique<httplib::Server>();
    httplib::Server& svr = *server_;
    // One request per connection: a stop never waits for an idle client connection to time out.
    svr.set_keep_alive_max_count(1);

    svr.Get("/__log", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(logJson(), "application/json");
    });
    if (!options_.assetsDir.empty() && !svr.set_mount_point("/assets", options_.assetsDir)) {
        std::fprintf(stderr, "test-gateway: no assets folder %s\n", options_.assetsDir.c_str());
        return 2;
    }
    svr.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        const Answer a = answer(req.body, req.get_header_value("Content-Type"));
        if (a.hold) {
            waitOrStop(-1);
            res.status = 503;
            res.set_content("stopped", "text/plain");
            return;
        }
        if (a.delayMs > 0) waitOrStop(a.delayMs);
        if (a.cutConnection) {
            // Promise a body, then give up before sending it: the client sees the connection close.
            res.set_content_provider(64, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = a.status;
        res.set_content(a.body, "application/octet-stream");
    });

    const int port = options_.port == 0 ? svr.bind_to_any_port(options_.host)
                                        : (svr.bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "test-gateway: cannot bind %s:%d\n", options_.host.c_str(), options_.port);
        return 2;
    }
    if (!options_.portFile.empty()) {
        const std::string line = std::to_string(port) + "\n";
        if (options_.portFile == "-") {
            std::fputs(line.c_str(), stdout);
            std::fflush(stdout);
        } else {
            std::ofstream(options_.portFile) << line;
        }
    }
    std::fprintf(stderr, "test-gateway: listening on http://%s:%d/\n", options_.host.c_str(), port);

    // The stopper waits for a stop request or the time limit. The server's own stop() does nothing
    // until the listen loop is running, and a stop can come (a test's SIGTERM) before it starts, so
    // the stopper keeps asking until the loop has returned.
    std::atomic<bool> listenReturned{false};
    std::thread stopper([this, &svr, &listenReturned] {
        waitOrStop(options_.timeLimitSeconds > 0 ? options_.timeLimitSeconds * 1000.0 : -1.0);
        stop();
        while (!listenReturned.load()) {
            svr.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const bool ok = svr.listen_after_bind();
    listenReturned = true;
    stop();
    stopper.join();
    return ok ? 0 : 1;
}

}  // namespace zav::tools
