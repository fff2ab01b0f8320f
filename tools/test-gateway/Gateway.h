#pragma once
// The local test gateway: a small HTTP server on a loopback address that decodes remote calls
// with the client's own codec and answers each one from a scenario folder.
//
// Scenario folders: one JSON file per command, named after the envelope's "method" (for example
// "user.get_info.json"); dates are written as {"$date": ms}. The file is an object whose members
// become the reply ("data", "return_code" and any other key), plus these control keys:
//   "$mode":     how to answer: "reply" (default), "no-reply" (hold the request until the gateway
//                stops), "http-500", "close" (cut the connection), "fault" (an onStatus answer),
//                "malformed" (a body that is no packet), "delay" (reply after "$delay_ms"),
//                "no-return-code", "no-server-now" (leave that key out of the reply), and the
//                faults of FaultModes.h ("reset", "hang", "truncated", "corrupt", "empty",
//                "status"), and the modes that act and then lose the answer: "late" (the answer
//                after "$delay_ms", by default longer than the client waits) and
//                "reset-after-acting" (and "corrupt-", "empty-", "truncated-after-acting", see
//                FaultModes.h); "$requests" picks which requests of the command get the mode;
//   "$delay_ms": the wait of the "delay" and "late" modes, in milliseconds;
//   "$fault":    the fault object of the "fault" mode;
//   "$replies":  a list of whole replies, one per request of the command (the last for every
//                later one), each with its own control keys.
// Each reply is {method, params, return_code, data, server_now}: method and params echo the
// request (the action id included), return_code defaults to 0 and server_now is the gateway's
// clock (or the fixed time given on the command line). A command without a file gets a fault.
// Several folders may be given: each command's file is taken from the last folder that has one,
// so a folder holding only the replies that differ is laid over a complete one. A request naming a
// stage (params "cid") is answered from "<method>.<cid>.json" where a folder has that file (the
// fights of several stages), before the command's own file of the same folder. Other "$" members
// of a reply file are tables of the world the kept state reads (a draw's "$pool", the sign-in's
// "$start": the start grant of every new account, see worldTable()); they are never sent.
//
// GET /__log answers with the last requests received as JSON (target, response, method,
// content_type, mode, envelope), each a bounded copy (see RequestLog.h). Files under the assets
// folder are served under /assets/, only when their real path lies inside that folder (a symbolic
// link that leads out of it is refused). Beside an asset, "<file>.content-type" names the
// Content-Type it is served with, "<file>.drop" cuts the connection instead of sending it, and
// "<file>.redirect" answers 302 with the address the side file holds as Location, and
// "<file>.pause" sends the first half of it and the rest only after a GET /__release (or the
// stop), so a client can be seen holding part of a body. Each /__release lets every paused asset
// request go on.
// GET /notice/ and GET /help/<page> (the start notice and the help pages the client opens at its
// server's address) answer a plain page saying what it is, served by this gateway at its address.
//
// Sandbox mode (sandboxKeyFile set): the payment commands are answered by the gateway itself, over a
// coin ledger per player (uid) that starts at sandboxStartCoins (unset: the coins of the scenario's
// "user.login" reply, else 1000). "user.zfb_pay" answers the address
// of its sandbox page, GET /sandbox/pay?order=ID, whose visit marks the order paid (its coins go to
// the ledger once) and links to /sandbox/return_game?order=ID; "user.get_coin" answers the ledger
// as data.user.coin; "user.appstore_pay" and "user.google_pay" check the receipt's signature with
// the key shared with the sandbox store (a forgery is answered with SANDBOX_FORGED and nothing
// else) and credit each transaction or item once (a repeat answers 0 with the coins unchanged).
// A scenario file of the command marked "$override": true is answered instead (an injected error).
// With a player state (stateDir), the ledger starts from the coins the state holds and keeps them there.
// Coins per product: the scenario's pay table (sys.get_config), as the coin shop's row shows them:
// column 0 x 10 x the coin rate ("task_money_rate", else 1) rounded up, + column 1 (or the row's
// "coin" field), times the quantity. A receipt of a product the table does not sell, or sells for no
// coins, is refused (230, "not on sale") and credits nothing.
//
// Player state (stateDir set): the replies of the commands that change the player's own record are
// the scenario's with the player's state laid over them, and the state is kept on disk per account
// (see PlayerState.h and docs/TEST-GATEWAY.md). Their answers are kept by the request's action id: a
// request sent again under it is answered the same and not done twice, across restarts too. The
// modes "reply", "delay", "late" and the "...-after-acting" ones act; every other mode fails before acting.
//
// Own fights (fightsFile set, with a player state): a fight command's reply is made from the
// player's record and worked out by the game's battle rules (see GatewayFights.h).
//
// Mutation (mutate set, see ReplyMutator.h): each normal reply of the command goes out with one field
// changed; its GET /__log entry carries what was changed as "mutation".
//
// Limits: a request body larger than maxBodyBytes is answered 413; a request that has not arrived
// whole within requestTimeLimitSeconds is answered 408 (see HttpServer.h).

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "FaultModes.h"
#include "RequestLog.h"

namespace zav::tools {

struct GatewayOptions {
    std::string host = "127.0.0.1";
    int port = 0;                        // 0: any free port
    std::string portFile;                // where the bound port is written ("-": standard output)
    std::vector<std::string> scenarioDirs;   // later folders over earlier ones
    std::string assetsDir;               // empty: no /assets/ route
    double timeLimitSeconds = 0;         // 0: no limit
    std::optional<double> serverNowMs;   // fixed server_now for reproducible replies
    std::size_t maxLogEntries = 1000;    // GET /__log keeps the last this many requests
    std::size_t maxLoggedBytes = 64 * 1024;              // of one logged request
    std::size_t maxBodyBytes = std::size_t(64) << 20;    // the client's own reply limit
    double requestTimeLimitSeconds = 10;
    std::string sandboxKeyFile;          // empty: no sandbox mode
    std::optional<double> sandboxStartCoins;   // unset: the login scenario's coin, else 1000
    std::string stateDir;                // empty: no player state is kept (see PlayerState.h)
    std::string mutate;                  // "SEED[:COMMAND]": replies mutated (see ReplyMutator.h)
    std::string fightsFile;              // with stateDir: the fights made from the player's record (GatewayFights.h)
};

constexpr int SANDBOX_FORGED = 6101;   // the return code of a receipt whose signature is not the key's

class HttpServer;
class PlayerStates;
class GatewayFights;
class ReplyMutator;
struct HttpRequest;
struct HttpResponse;

class Gateway {
public:
    explicit Gateway(GatewayOptions options);
    ~Gateway();

    // Binds, writes the port file and serves until stop() or the time limit. Returns an exit code.
    int run();
    // Safe from any thread; held and delayed replies end at once.
    void stop();

    // What one POST is answered with; the HTTP layer carries it out.
    struct Answer {
        int status = 200;
        std::string body;
        bool cutConnection = false;
        bool hold = false;         // no reply until the gateway stops
        double delayMs = 0;
        FaultModes::Shape shape;   // a reply spoilt on purpose
    };
    Answer answer(const std::string& requestBody, const std::string& contentType = {});

    std::string logJson() const;

private:
    // The scenario's reply of a command; `stage`, when given, the request's stage ("cid"), whose
    // own reply "<method>.<stage>.json" a folder may hold.
    platform::Value scenarioFor(const std::string& method, std::string& problem, const std::string& stage = {}) const;
    // A table of the world a command's reply files hold beside their reply (`member`, such as the
    // sign-in's "$start"): the latest folder whose file of the command has it wins, whatever later
    // folders' files of the command script otherwise; a file marked "$merge" lays its table over the
    // earlier folders' one. Undefined when no folder has it.
    platform::Value worldTable(const std::string& method, const std::string& member) const;
    double serverNow() const;
    void waitOrStop(double ms);
    HttpResponse serve(const HttpRequest& request);
    HttpResponse serveAsset(const std::string& relativePath);
    // GET /notice/ and /help/<page>: a plain page saying what it is (see Gateway.cpp).
    HttpResponse pageOfTheGame(const std::string& path) const;
    // Waits until a /__release after the one numbered `seen` (or the stop).
    void waitForRelease(std::uint64_t seen);

    // Sandbox mode: the reply of a payment command, or undefined for the scenario's.
    platform::Value sandboxAnswer(const std::string& method, const platform::Value& envelope);
    platform::Value ledgerAnswer(const std::string& method, const platform::Value& envelope, const std::string& uid);
    HttpResponse sandboxPage(const HttpRequest& request);
    std::string orderPage(const std::string& order) const;   // the order's sandbox page at this run's address
    double coinsOf(const std::string& pid);
    double startCoins() const;

    GatewayOptions options_;
    struct Sandbox;
    std::unique_ptr<Sandbox> sandbox_;
    std::unique_ptr<PlayerStates> states_;
    std::unique_ptr<GatewayFights> fights_;
    std::unique_ptr<ReplyMutator> mutator_;   // null: replies go as they are
    int port_ = 0;
    std::string assetsRoot_;             // the assets folder's real path
    std::unique_ptr<HttpServer> server_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::uint64_t releases_ = 0;         // GET /__release so far
    RequestLog log_;
    FaultModes faults_;
};

}  // namespace zav::tools
