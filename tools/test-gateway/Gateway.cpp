#include "Gateway.h"
#include "ReplyMutator.h"

#include <chrono>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "HttpServer.h"
#include "GatewayFights.h"
#include "KeptHeroes.h"
#include "PlayerState.h"
#include "Refusals.h"

#include <map>
#include <set>

#include "com/pelvan/game/global/PurchaseRules.h"
#include "platform/SandboxStore.h"
#include "platform/store/KeyFile.h"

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

// A scenario file's whole text read as JSON (its dates as dates); throws what the parser throws.
Value readScenarioFile(std::ifstream& in) {
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), jsonDates());
}

// Command names come from the request: only plain names may pick a file, so a request can never
// reach outside the scenario folder.
bool safeFileName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 200) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

const char* contentTypeOf(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".json") return "application/json";
    if (ext == ".xml") return "application/xml";
    if (ext == ".txt") return "text/plain";
    return "application/octet-stream";
}

// Lays `over` onto `base` in place: members that are objects on both sides merge, any other member
// (arrays included) replaces the one below it.
void mergeInto(Value& base, const Value& over) {
    for (const auto& [key, value] : over.object()->members()) {
        const std::string_view name = key.view();
        Value below = base[name];   // the same object: each layer is freshly read
        if (value.isObject() && below.isObject()) {
            mergeInto(below, value);
        } else {
            base.set(name, value);
        }
    }
}

}  // namespace

struct Gateway::Sandbox {
    platform::store::KeyFile::Key key{};
    std::map<std::string, double> coins;   // by uid
    struct Order {
        std::string uid, pid;
        bool paid = false;
    };
    std::map<std::string, Order> orders;
    std::set<std::string> credited;        // transaction identifiers and item ids
    std::map<std::string, std::string> ordered;   // uid and action id -> the order it made
    // Orders are named by the gateway's run, so a page of an earlier run's order names none of
    // this run's. With a player state a kept player's orders are kept with him (the order's name
    // ends in his uid): an earlier run's order is found there, payable once; without one such a
    // page is no order.
    std::string run = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
    int next = 1;
};

Gateway::Gateway(GatewayOptions options)
    : options_(std::move(options)), log_(options_.maxLogEntries, options_.maxLoggedBytes) {
    if (!options_.sandboxKeyFile.empty()) {
        sandbox_ = std::make_unique<Sandbox>();
        sandbox_->key = platform::store::KeyFile::loadOrCreate(options_.sandboxKeyFile);
    }
    states_ = std::make_unique<PlayerStates>(
        options_.stateDir,
        [this](const std::string& method) {
            std::string problem;
            return scenarioFor(method, problem);
        },
        [](const std::string& line) { std::fprintf(stderr, "test-gateway: %s\n", line.c_str()); });
    states_->setWorldTable([this](const std::string& method, const std::string& member) { return worldTable(method, member); });
    if (!options_.fightsFile.empty() && states_->enabled()) {
        fights_ = std::make_unique<GatewayFights>(
            options_.fightsFile,
            [this](const std::string& method) {
                std::string problem;
                return scenarioFor(method, problem);
            },
            [](const std::string& line) { std::fprintf(stderr, "test-gateway: %s\n", line.c_str()); });
        states_->setFightMaker([this](const std::string& method, const Value& params, const Value& data, const Value& record) {
            return fights_->make(method, params, data, record);
        });
        states_->setHealthOf([this](const Value& hero) { return fights_->fullHealth(hero); });
    }
    if (states_->enabled()) {
        // The heroes' own changes and the souls are worked out by the game's own rules.
        auto heroes = std::make_shared<KeptHeroes>(
            [this](const std::string& method) {
                std::string problem;
                return scenarioFor(method, problem);
            },
            [](const std::string& line) { std::fprintf(stderr, "test-gateway: %s\n", line.c_str()); });
        states_->setHeroChange([heroes](const std::string& method, const Value& params, const Value& mine, Value own,
                                        Value& data, Value luck, double nowMs) {
            return heroes->change(method, params, mine, own, data, luck, nowMs);
        });
    }
    if (!options_.mutate.empty()) {
        std::string problem;
        if (auto mutator = ReplyMutator::parse(options_.mutate, problem))
            mutator_ = std::make_unique<ReplyMutator>(*mutator);
        else
            std::fprintf(stderr, "test-gateway: %s\n", problem.c_str());
    }
}

// As the coin shop's row shows the product: its price (column 0) x 10 x the coin rate
// ("task_money_rate"; 1 where it is missing, 0 or no number), rounded up, and its bonus (column 1).
double Gateway::coinsOf(const std::string& pid) {
    std::string problem;
    const Value cfg = scenarioFor("sys.get_config", problem)["data"]["cfg"];
    const Value row = cfg["pay_config"][pid];
    if (row.isObject()) return row["coin"].toNumber();
    if (!row.isArray()) return 0;
    namespace rules = com::pelvan::game::global::PurchaseRules;
    const double price = row[0].toNumber();
    if (!std::isfinite(price)) return 0;
    const double coins = double(rules::coinsForPrice(price, rules::coinRate(cfg["system_simple"]["task_money_rate"]))) +
                         row[1].toNumber();
    return std::isfinite(coins) ? coins : 0;
}

double Gateway::startCoins() const {
    if (options_.sandboxStartCoins) return *options_.sandboxStartCoins;
    std::string problem;
    const Value coin = scenarioFor("user.login", problem)["data"]["coin"];
    return coin.isNumber() ? coin.toNumber() : 1000;
}

namespace {

// A uid that may end an order's name in a page's address: a kept player's number.
bool plainUid(const std::string& uid) {
    if (uid.empty() || uid.size() > 40) return false;
    for (unsigned char c : uid)
        if (!std::isalnum(c)) return false;
    return true;
}

}  // namespace

std::string Gateway::orderPage(const std::string& order) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/sandbox/pay?order=" + order;
}

// Called with the mutex held.
Value Gateway::sandboxAnswer(const std::string& method, const Value& envelope) {
    if (!sandbox_) return Value();
    Sandbox& sb = *sandbox_;
    const std::string uid = envelope["uid"].isNullish() ? std::string() : platform::ToString(envelope["uid"]);
    if (const auto kept = states_->coins(uid)) sb.coins[uid] = *kept;
    else if (!sb.coins.count(uid)) sb.coins[uid] = startCoins();
    const double before = sb.coins[uid];
    Value own = ledgerAnswer(method, envelope, uid);
    if (sb.coins[uid] != before) states_->setCoins(uid, sb.coins[uid]);
    return own;
}

// Called with the mutex held.
Value Gateway::ledgerAnswer(const std::string& method, const Value& envelope, const std::string& uid) {
    Sandbox& sb = *sandbox_;
    const Value& params = envelope["params"];
    auto user = [&] {
        return Value::newObject({{"data", Value::newObject({{"user", Value::newObject({{"coin", sb.coins[uid]}})},
                                                          {"gifts", Value::newArray()}})}});
    };
    if (method == "user.zfb_pay") {
        // One order per action: a request sent again under its id is the order already made.
        const std::string action = params["actionID"].isNullish() ? std::string() : platform::ToString(params["actionID"]);
        const std::string pid = params["pid"].isNullish() ? std::string() : platform::ToString(params["pid"]);
        // An order for a product the pay table does not sell would be a page that pays nothing.
        if (!(coinsOf(pid) > 0)) return Value::newObject({{"return_code", refusal::kNotOnSale}, {"data", Value::null()}});
        std::string order;
        if (const auto it = sb.ordered.find(uid + "\n" + action); !action.empty() && it != sb.ordered.end() &&
                                                                      sb.orders[it->second].pid == pid)
            order = it->second;
        else order = "o" + sb.run + "-" + std::to_string(sb.next++) + (plainUid(uid) ? "-" + uid : std::string());
        if (!action.empty()) sb.ordered[uid + "\n" + action] = order;
        if (!sb.orders.count(order)) {
            sb.orders[order] = {uid, pid, false};
            if (plainUid(uid)) states_->keepOrder(uid, order, pid);
        }
        return Value::newObject({{"data", orderPage(order)}});
    }
    if (method == "user.get_coin") return user();
    if (method == "user.appstore_pay" || method == "user.google_pay") {
        const bool apple = method == "user.appstore_pay";
        const std::string receipt = apple ? params["receipt"].toString()
                                          : params["json"].toString() + "." + params["signature"].toString();
        if (!platform::SandboxStore::verify(receipt, sb.key.data()))
            return Value::newObject({{"return_code", SANDBOX_FORGED}, {"data", Value::null()}});
        Value record;
        try {
            record = Json::parse(receipt.substr(0, receipt.rfind('.')));
        } catch (const std::exception&) {
            return Value::newObject({{"return_code", SANDBOX_FORGED}, {"data", Value::null()}});
        }
        const std::string id = apple ? record["identifier"].toString() : params["itemId"].toString();
        // A product the pay table does not sell (or sells for no coins) is refused, and stays the
        // store's to deliver again.
        const std::string pid = apple ? record["productIdentifier"].toString() : record["productId"].toString();
        const double coins = coinsOf(pid);
        if (!(coins > 0)) return Value::newObject({{"return_code", refusal::kNotOnSale}, {"data", Value::null()}});
        // Credited once, also across restarts where the player's state is kept.
        bool fresh = sb.credited.insert(id).second;
        if (const auto kept = states_->markCredited(uid, id)) fresh = fresh && *kept;
        if (fresh) sb.coins[uid] += coins * (apple ? record["productQuantity"].toNumber() : 1);
        return user();
    }
    return Value();
}

HttpResponse Gateway::sandboxPage(const HttpRequest& request) {
    const std::string query = request.target.find('?') == std::string::npos ? std::string()
                                                                             : request.target.substr(request.target.find('?') + 1);
    std::string order;
    if (query.rfind("order=", 0) == 0) order = query.substr(6);
    std::lock_guard lock(mutex_);
    auto it = sandbox_->orders.find(order);
    if (it == sandbox_->orders.end()) {
        // An order of an earlier run, kept with its player: his uid ends its name.
        const auto dash = order.rfind('-');
        const std::string uid = dash == std::string::npos ? std::string() : order.substr(dash + 1);
        if (const auto kept = plainUid(uid) ? states_->order(uid, order) : std::nullopt)
            it = sandbox_->orders.emplace(order, Sandbox::Order{uid, kept->pid, kept->paid}).first;
    }
    if (it == sandbox_->orders.end()) return {404, "text/html", "<html><body>No such order</body></html>", false};
    if (request.path == "/sandbox/pay") {
        if (!it->second.paid) {
            it->second.paid = true;
            const std::string& uid = it->second.uid;
            if (const auto kept = states_->coins(uid)) sandbox_->coins[uid] = *kept;
            else if (!sandbox_->coins.count(uid)) sandbox_->coins[uid] = startCoins();
            sandbox_->coins[uid] += coinsOf(it->second.pid);
            // Paid and credited in one write where the order is kept.
            if (!states_->payOrder(uid, order, sandbox_->coins[uid])) states_->setCoins(uid, sandbox_->coins[uid]);
        }
        return {200, "text/html",
                "<html><body><p>Order " + order + " is paid.</p><a href=\"http://127.0.0.1:" + std::to_string(port_) +
                    "/sandbox/return_game?order=" + order + "\">return_game</a></body></html>",
                false};
    }
    return {200, "text/html", "<html><body>Back to the game</body></html>", false};
}

Gateway::~Gateway() = default;

double Gateway::serverNow() const {
    if (options_.serverNowMs) return *options_.serverNowMs;
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

Value Gateway::scenarioFor(const std::string& method, std::string& problem, const std::string& stage) const {
    if (!safeFileName(method)) {
        problem = "no scenario for this command name";
        return Value();
    }
    // The latest folder holding the reply wins. A reply marked "$merge" holds only what differs
    // from the same reply in the earlier folders: it is laid over it, object by object.
    // A reply scripted for one stage ("<command>.<stage>.json") wins over the command's own reply
    // in the same folder; a later folder's reply of the command wins over both.
    const std::string staged = stage.empty() || !safeFileName(method + "." + stage) ? std::string() : method + "." + stage;
    std::vector<Value> layers;
    for (auto dir = options_.scenarioDirs.rbegin(); dir != options_.scenarioDirs.rend(); ++dir) {
        std::ifstream in;
        if (!staged.empty()) in.open(*dir + "/" + staged + ".json", std::ios::binary);
        if (!in.is_open()) in.open(*dir + "/" + method + ".json", std::ios::binary);
        if (!in) continue;
        Value v;
        try {
            v = readScenarioFile(in);
        } catch (const std::exception& e) {
            problem = "scenario " + method + ": " + e.what();
            return Value();
        }
        if (!v.isObject()) {
            problem = "scenario " + method + " is not a JSON object";
            return Value();
        }
        const bool merge = v["$merge"].toBoolean();
        layers.push_back(std::move(v));
        if (!merge) break;
    }
    if (layers.empty()) {
        problem = "no scenario reply for " + method;
        return Value();
    }
    if (layers.back()["$merge"].toBoolean()) {
        problem = "scenario " + method + " is marked \"$merge\" but no earlier folder has it";
        return Value();
    }
    Value reply = layers.back();
    for (auto layer = std::next(layers.rbegin()); layer != layers.rend(); ++layer) mergeInto(reply, *layer);
    reply.remove("$merge");
    return reply;
}

Value Gateway::worldTable(const std::string& method, const std::string& member) const {
    if (!safeFileName(method)) return Value();
    std::vector<Value> layers;
    for (auto dir = options_.scenarioDirs.rbegin(); dir != options_.scenarioDirs.rend(); ++dir) {
        std::ifstream in(*dir + "/" + method + ".json", std::ios::binary);
        if (!in) continue;
        Value v;
        try {
            v = readScenarioFile(in);
        } catch (const std::exception&) {
            continue;   // the reply's own lookup reports it
        }
        if (!v.isObject() || !v.has(member)) continue;
        layers.push_back(v[member]);
        if (!v["$merge"].toBoolean() || !v[member].isObject()) break;
    }
    if (layers.empty()) return Value();
    Value table = layers.back();
    for (auto layer = std::next(layers.rbegin()); layer != layers.rend(); ++layer) {
        if (table.isObject() && layer->isObject()) mergeInto(table, *layer);
        else table = *layer;
    }
    return table;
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
        log_.add(entry);
        out.status = 400;
        out.body = "undecodable request";
        return out;
    }

    RemoteCallPacket reply;
    reply.version = 3;
    std::string firstMode;
    Value firstScenario;
    for (const auto& message : request.messages) {
        const Value envelope = message.value[0];
        const std::string method = envelope["method"].asString();
        std::string problem;
        const Value cid = envelope["params"]["cid"];
        Value scenario = scenarioFor(method, problem, cid.isString() ? cid.asString() : std::string());
        // A scenario marked "$override" wins over the sandbox (a test's injected error).
        bool answeredBySandbox = false;
        if (!scenario["$override"].toBoolean()) {
            std::lock_guard lock(mutex_);
            // A payment is made once per action id, as every command that acts: a request sent
            // again is answered with the first one's answer (the same order), also after a restart.
            const bool pays = sandbox_ && (method == "user.zfb_pay" || method == "user.appstore_pay" ||
                                           method == "user.google_pay");
            Value again = Value::newObject();
            if (pays && states_->answeredBefore(method, envelope, again)) {
                // The order's page at this run's address (an earlier run listened elsewhere).
                if (method == "user.zfb_pay" && again["data"].isString()) {
                    const std::string page = again["data"].asString();
                    if (const auto at = page.find("/sandbox/pay?order="); at != std::string::npos)
                        again.set("data", orderPage(page.substr(at + 19)));
                }
                scenario = again;
                problem.clear();
                answeredBySandbox = true;
            } else if (Value own = sandboxAnswer(method, envelope); !own.isUndefined()) {
                scenario = own;
                problem.clear();
                answeredBySandbox = true;
                if (pays) states_->keepAnswered(method, envelope, own);
            }
        }
        const std::string mode = faults_.modeFor(method, scenario);
        // The modes that answer (or lose the answer after it was made) act as a normal reply does;
        // the others fail before the command is done.
        if (problem.empty() && FaultModes::acts(mode) && !answeredBySandbox)
            states_->apply(method, envelope, scenario, serverNow());
        // The envelope last: when one request is too large to log whole, it is what gets cut.
        Value logged = Value::newObject({{"target", message.target}, {"response", message.response},
                                         {"method", method}, {"content_type", contentType}, {"mode", mode}});
        if (firstMode.empty()) {
            firstMode = mode;
            firstScenario = scenario;
            out.delayMs = FaultModes::delayMs(mode, scenario);
        }

        if (!problem.empty() || mode == "fault") {
            Value fault = scenario["$fault"].isObject()
                              ? scenario["$fault"]
                              : Value::newObject({{"code", "Server.Processing"},
                                                  {"description", problem.empty() ? "scenario fault" : problem},
                                                  {"details", ""}});
            reply.messages.push_back({message.response + "/onStatus", "null", fault});
            logged.set("envelope", envelope);
            log_.add(logged);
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
        if (mutator_ && mode == "reply") {
            if (Value change = mutator_->mutate(method, result, scenario); !change.isUndefined())
                logged.set("mutation", change);
        }
        logged.set("envelope", envelope);
        log_.add(logged);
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
            FaultModes::shape(firstMode, firstScenario, out.status, out.body, out.shape);
        } catch (const std::exception& e) {
            out.status = 500;
            out.body = std::string("cannot encode the scenario reply: ") + e.what();
        }
    }
    return out;
}

std::string Gateway::logJson() const { return log_.json(); }

void Gateway::waitOrStop(double ms) {
    std::unique_lock lock(mutex_);
    if (ms < 0) {
        stopped_.wait(lock, [this] { return stopping_; });
    } else {
        stopped_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return stopping_; });
    }
}

void Gateway::stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    stopped_.notify_all();
    if (server_) server_->stop();
}

void Gateway::waitForRelease(std::uint64_t seen) {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this, seen] { return stopping_ || releases_ > seen; });
}

HttpResponse Gateway::serveAsset(const std::string& relativePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The real path, links resolved: it must lie inside the assets folder.
    const fs::path file = fs::canonical(fs::path(assetsRoot_) / fs::path(relativePath).relative_path(), ec);
    const std::string real = file.string();
    if (ec || real.size() <= assetsRoot_.size() || real.compare(0, assetsRoot_.size(), assetsRoot_) != 0 ||
        real[assetsRoot_.size()] != '/' || !fs::is_regular_file(file, ec))
        return {404, "text/plain", "no such asset", false};
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) return {404, "text/plain", "no such asset", false};
    // Side files beside an asset change how it is served: "<file>.content-type" holds the
    // Content-Type to send, "<file>.drop" makes the gateway cut the connection before the body,
    // "<file>.redirect" answers with a redirect to the address it holds,
    // "<file>.pause" holds the second half of the body until the next /__release.
    if (fs::exists(fs::path(real + ".drop"), ec)) return {200, contentTypeOf(file), bytes.str(), true};
    // "<file>.redirect" holds an address: the asset answers 302 with that Location.
    if (std::ifstream side(real + ".redirect"); side) {
        std::string target;
        std::getline(side, target);
        HttpResponse redirect{302, "text/plain", "moved", false};
        redirect.location = target;
        return redirect;
    }
    std::string type = contentTypeOf(file);
    if (std::ifstream side(real + ".content-type"); side) {
        std::string line;
        if (std::getline(side, line)) type = line;
    }
    HttpResponse response{200, type, bytes.str(), false};
    if (fs::exists(fs::path(real + ".pause"), ec)) {
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(mutex_);
            seen = releases_;
        }
        response.midBody = [this, seen] { waitForRelease(seen); };
    }
    return response;
}

// The pages the client opens beside the game, at its server's address: the start notice
// ("/notice/") and the help pages ("/help/<page>", with or without a closing "/"). The gateway has
// no news or help texts of the game's: each is a plain page saying what it is and whose it is.
HttpResponse Gateway::pageOfTheGame(const std::string& path) const {
    const std::string home = "http://127.0.0.1:" + std::to_string(port_) + "/";
    std::string title, words;
    if (path == "/notice/") {
        title = "Notice";
        words = "The game's start notice, served by the local test gateway at " + home +
                ", which stands in for the game server. It has no news.";
    } else {
        std::string page = path.substr(6);
        if (!page.empty() && page.back() == '/') page.pop_back();
        if (!safeFileName(page)) return {404, "text/plain", "not found", false};
        const std::string topic = page.size() > 5 && page.compare(page.size() - 5, 5, ".html") == 0
                                      ? page.substr(0, page.size() - 5)
                                      : page;
        title = "Help: " + topic;
        words = "The game's help page \"" + page + "\", served by the local test gateway at " + home +
                ", which stands in for the game server. It holds no help text.";
    }
    return {200, "text/html; charset=utf-8",
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" +
                title + "</h1><p>" + words + "</p></body></html>\n",
            false};
}

HttpResponse Gateway::serve(const HttpRequest& request) {
    if (request.method == "GET") {
        if (request.path == "/__log") return {200, "application/json", logJson(), false};
        if (sandbox_ && (request.path == "/sandbox/pay" || request.path == "/sandbox/return_game"))
            return sandboxPage(request);
        if (request.path == "/__release") {
            std::lock_guard lock(mutex_);
            ++releases_;
            stopped_.notify_all();
            return {200, "text/plain", "released", false};
        }
        if (!assetsRoot_.empty() && request.path.rfind("/assets/", 0) == 0)
            return serveAsset(request.path.substr(8));
        if (request.path == "/notice/" || request.path.rfind("/help/", 0) == 0) return pageOfTheGame(request.path);
        return {404, "text/plain", "not found", false};
    }
    if (request.method != "POST") return {405, "text/plain", "method not allowed", false};
    const Answer a = answer(request.body, request.header("content-type"));
    if (a.hold) {
        waitOrStop(-1);
        return {503, "text/plain", "stopped", false};
    }
    if (a.delayMs > 0) {
        waitOrStop(a.delayMs);
        // A gateway stopped before the time came never sends the answer: it is lost with it.
        std::lock_guard lock(mutex_);
        if (stopping_) return {503, "text/plain", "stopped", false};
    }
    // Promise a body, then give up before sending it: the client sees the connection close.
    if (a.cutConnection) return {200, "application/octet-stream", std::string(), true};
    HttpResponse response{a.status, "application/octet-stream", a.body, false};
    response.location = a.shape.location;
    response.partBytes = a.shape.partBytes;
    response.partEnd = a.shape.partEnd;
    if (response.partEnd == HttpResponse::PartEnd::Hold) response.hold = [this] { waitOrStop(-1); };
    return response;
}

int Gateway::run() {
    for (const std::string& dir : options_.scenarioDirs) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            std::fprintf(stderr, "test-gateway: no scenario folder %s\n", dir.c_str());
            return 2;
        }
    }
    if (!options_.assetsDir.empty()) {
        std::error_code ec;
        const auto root = std::filesystem::canonical(options_.assetsDir, ec);
        if (ec || !std::filesystem::is_directory(root, ec)) {
            std::fprintf(stderr, "test-gateway: no assets folder %s\n", options_.assetsDir.c_str());
            return 2;
        }
        assetsRoot_ = root.string();
    }
    HttpServerOptions serverOptions;
    serverOptions.host = options_.host;
    serverOptions.port = options_.port;
    serverOptions.maxBodyBytes = options_.maxBodyBytes;
    serverOptions.requestTimeLimitSeconds = options_.requestTimeLimitSeconds;
    auto server = std::make_unique<HttpServer>(serverOptions, [this](const HttpRequest& r) { return serve(r); });
    std::string error;
    const int port = server->bind(error);
    if (port <= 0) {
        std::fprintf(stderr, "test-gateway: cannot bind %s:%d: %s\n", options_.host.c_str(), options_.port,
                     error.c_str());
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
    port_ = port;
    std::fprintf(stderr, "test-gateway: listening on http://%s:%d/\n", options_.host.c_str(), port);
    {
        std::lock_guard lock(mutex_);
        server_ = std::move(server);
        if (stopping_) server_->stop();   // a stop that came before the server existed
    }

    std::thread timeLimit;
    if (options_.timeLimitSeconds > 0)
        timeLimit = std::thread([this] {
            waitOrStop(options_.timeLimitSeconds * 1000.0);
            stop();
        });
    server_->serve();
    stop();
    if (timeLimit.joinable()) timeLimit.join();
    return 0;
}

}  // namespace zav::tools
