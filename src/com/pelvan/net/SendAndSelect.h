#pragma once
// The one road between the game and its server. Static only.
//
// Every command, sent through its sender in SendServiceRPCFun, arrives at sendAndSelectService,
// which stamps it with an action id, files it in the pending table, wraps it in the request
// envelope {method, params, uid, sessionid, app_version, cfg_version} and hands it to the gateway
// connection. Replies come back to reCheckFun and transport faults to reErrorCheckFun, which match
// them to the pending request, call the caller's reply function and raise the protocol events on
// s_SendServiceRPCDispatcher from which the start-up code drives the busy indicator, the error
// dialogs and the retry:
//
//   "event_send"      each request handed to the transport       {method, nowLoading}
//   "event_re"        a reply with return code 0 to a pending id {holdLoading, method}
//   "error_broadcast" a reply with a non-zero return code        the whole reply
//   "error_service"   a transport fault, or a reply that is no   the fault information with
//                     envelope at all                            "actions": the pending commands
//   "net_timeout"     15 one-second ticks after the latest send  no value
//                     of a non-quiet command, still unanswered
//   "resent_refused"  a refusal (a code below FIRST_SESSION_CODE) the whole reply
//                     of a request sent again by the retry
//   "answered_late"   the answer of a request that timed out,    {method}
//                     after its reply function has run
//   "answered_unreadable"  an answer that came whole and cannot  {method, params}
//                     be decoded, after "error_broadcast" told it
//
// A request is sent again only when its first answer never came, so the server may well have
// done what it asked: a refusal of the send again is often the server refusing to do it twice
// (a gift claimed already). It is no failure to tell the player: it raises "resent_refused"
// instead of "error_broadcast", and the game asks the server again for what it shows
// (game/global/ShownRefresh.h). The codes from FIRST_SESSION_CODE (an expired login, a stale
// configuration) are the session's, whatever request they answer: they stay "error_broadcast", as
// does a refusal of the sign-in and configuration commands, which have nothing to have done twice.
// A request that timed out has had the screens that waited for it closed under the retry dialog,
// so its reply function may find no one to play its answer (a fight's formation is gone). Its
// answer, whenever it comes (late, or to the retry), is followed by "answered_late", on which the
// game asks the server again for the record and what it shows, so the player sees what the server
// did, never the numbers from before. While the game holds late answers (holdLateAnswers, the
// retry dialog is up) an answer of a failed request is kept, not played under the dialog, and is
// played when the hold ends; pressing Retry then sends nothing more for it.
// An answer that came whole and cannot be decoded was made by a server that did what it was asked:
// it is told as unreadable, then "answered_unreadable" follows, on which the game asks the server
// again for the record and what it shows, as after a late answer.
// One action is answered once: an answer to an action id answered already (the late answer of a
// send the retry repeated, or the retry's answer after the late one) is dropped with a console
// line, whatever its code.
//
// Each pending request is either waiting for its answer or failed: its fault has been reported
// (the connection's "NET_ERROR" after the call failed on the way, see reCallFailed) or it timed
// out. A failed request stays pending, keeps its action id and waits for the player's retry; the
// retry (reSend) sends again only the failed requests, never one still waiting or answered, so a
// command reaches the server once per send and once more per retry, each time under its one
// action id, and a server can drop repeats.
//
// Rules worth knowing:
// - At most one request per command is in flight: a second one is dropped without a trace, event
//   or console line.
// - A command that spends or buys (isSpending) is sent once per tap: the same
//   order again (the same request data) is dropped also for SPEND_GUARD_MS after the first one's
//   answer came (a tap two frames after the first, whose answer came between them, is the same
//   tap, not a second order).
// - Quiet commands (SendServiceRPCFun::ignoreList) start no time-out and are dropped, not re-sent;
//   a transport fault of one leaves the pending table with a log line and shows nothing.
// - A reply's pending record is removed, and the time-out settled, before its reply function runs:
//   the reply function may send its own command again, and what it sends gets its own time-out.
//   The time-out keeps running while any non-quiet request still waits for its answer: a failed
//   request is no longer waited for (its fault has been told), so a fault that leaves nothing
//   waiting ends the time-out, and a retry starts it again.
// - A command the device answers itself (s_deviceAnswer gives its data: the forced tutorial's
//   canned replies) is answered locally, before sendAndSelectService returns; everything else
//   still goes to the server.
// - The server clock (s_systemTimer_nowSecond, seconds with the fraction of the reply's
//   milliseconds) is set from each reply's server_now (a reply without a date keeps the clock) and
//   ticks once a second from the first reply on, standing still while the game is in the
//   background.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace engine::events { class EventDispatcher; }
namespace platform::utils { class Timer; }
namespace com::pelvan::events { class NetEvent; }

namespace com::pelvan::net {

class RemotingConnect;
class RpcTransport;

class SendAndSelect {
public:
    // A reply function gets the whole reply envelope.
    using ReplyFunction = std::function<void(const platform::Value&)>;

    SendAndSelect() = delete;

    // ---- The protocol's vocabulary ----
    static constexpr const char* EVENT_SEND = "event_send";
    static constexpr const char* EVENT_RE = "event_re";
    static constexpr const char* NET_TIMEOUT = "net_timeout";
    static constexpr const char* RESENT_REFUSED = "resent_refused";
    static constexpr const char* ANSWERED_LATE = "answered_late";
    static constexpr const char* ANSWERED_UNREADABLE = "answered_unreadable";
    // The first return code of the session's own (the expired login's 100000, the stale
    // configuration's 100002, ...); the codes below it are a command's refusals.
    static constexpr int FIRST_SESSION_CODE = 100000;
    static constexpr const char* ACTIONID = "actionID";
    static constexpr const char* ACTIONID_a = "a";
    static constexpr const char* SEND_TIME = "sendTime";
    static constexpr const char* RE_FUNCTION = "reFunction";
    static constexpr const char* RECONNECTION = "reconnection";
    static constexpr const char* SEND_METHOD = "sendMethod";
    static constexpr const char* SESSIONID = "sessionid";
    static constexpr const char* AVATARLOCK = "avatarLock";
    static constexpr const char* UID = "uid";
    static constexpr const char* SERVER_NOW = "server_now";
    static constexpr const char* SERVER_NOW_TIMER = "$datetime";
    static constexpr const char* DATA = "data";
    static constexpr const char* RETURN_CODE = "return_code";
    static constexpr const char* METHOD = "method";
    static constexpr const char* PARAMS = "params";
    static constexpr double RANDOM_NUM = 1000000000;
    static constexpr const char* GUIDE_SIGN = "guideSign";
    static constexpr const char* ID_MAC = "mac_id";
    static constexpr const char* ANA_INDEX = "ana_index/";
    static constexpr const char* ANA_OPERATION = "operation/";
    static constexpr const char* PF = "pf";
    // Raised on the game's event bus after each non-quiet request.
    static constexpr const char* SHUAXIN = "shuaxin";
    // The code of the fault raised for a reply that is not an envelope.
    static constexpr const char* REPLY_NO_ENVELOPE = "SendAndSelect.Reply.NoEnvelope";
    // How long after its answer a spending command is still taken as the same order (see above).
    static constexpr std::int64_t SPEND_GUARD_MS = 500;
    // The return code of a successful reply whose data the client cannot read (see replyUnreadable);
    // its text is the error dialog's message.
    static constexpr int REPLY_UNREADABLE = 99010;

    // ---- Session values (secrets: the session ids and the device id are never logged) ----
    static inline std::string s_uid;
    static inline std::string s_sessionid;
    static inline std::string s_appVersion;
    static inline std::string s_cfgVersion;
    // Kept here for the login, payment and event code; the dispatcher does not read them.
    static inline std::string s_MACID;
    static inline std::string s_serviceId;
    static inline std::string s_userCurrPF;
    static inline std::string s_userCurrPF_uid;
    static inline std::string s_userCurrPF_sessionid;
    // The analytics key and address of the configuration reply.
    static inline std::string s_data_ana_key;
    static inline std::string s_data_ana_url;

    // ---- Pending requests, in the order they were first filed ----
    struct PendingRecord {
        ReplyFunction reFunction;        // may be empty
        platform::Value sendTime;        // date of the latest send
        std::string sendMethod;          // the command, such as "user.full_energy"
        platform::Value params;          // the caller's request data, holding "actionID"
        std::uint64_t attempt = 0;       // which send of the request this is (a re-send is a new one)
        bool failed = false;             // its fault was reported or it timed out: only a retry sends it
        int retries = 0;                 // how many times it was sent again under its action id
        bool timedOut = false;           // a send of it timed out: its answer is followed by "answered_late"
    };
    using ServiceData = std::vector<std::pair<std::string, PendingRecord>>;
    static ServiceData s_serviceData;

    // The record filed under the action id, or null.
    static PendingRecord* findPending(const std::string& _actionid);

    // ---- Protocol events ----
    static std::shared_ptr<engine::events::EventDispatcher> s_SendServiceRPCDispatcher;
    // The last "event_send" and "event_re" raised (their data is cleared when the next one comes).
    static std::shared_ptr<events::NetEvent> s_sendNetEventObj;
    static std::shared_ptr<events::NetEvent> s_reNetEventObj;

    // ---- Time-out: one for all requests in flight ----
    static std::unique_ptr<platform::utils::Timer> s_serviceTimeOut;
    static int s_serviceTimeOutNum;   // 0 while no time-out runs, else 1 to 15

    // ---- Server clock ----
    static double s_systemTimer_nowSecond;            // seconds since 1970 UTC, fraction kept
    static platform::Value s_systemTimeDate;          // server_now of the last reply with one
    static std::unique_ptr<platform::utils::Timer> s_systemTimer;
    // Called on each clock tick (not in the background).
    static std::function<void()> s_serviceTimeCallFunBySec;
    // The data the device answers the command with instead of the server, or no value (nullish)
    // to send it out; filled by the tutorial (GuideMaster::install), empty: everything goes out.
    static inline std::function<platform::Value(const std::string& method)> s_deviceAnswer;
    // Writes a line of the traffic to the game's debug console: the line's colour, its kind
    // ("Send", "Return", "Ignore" ...), the command and the action id or note; filled by the game
    // (DispatcherHooks::install), empty: no console line.
    static inline std::function<void(const char* colour, const char* word, const std::string& method,
                                     const std::string& id)>
        s_consoleLine;
    // The player record, which the record trace (ZAV_RECORD_TRACE) writes beside each command;
    // filled by the game (DispatcherHooks::install), empty: null.
    static inline std::function<platform::Value()> s_playerRecord;

    // ---- Operations ----
    // Sends one command (see above). `_send_data` no value: a new empty record; an empty
    // `_actionid`: a new one. `_isListenerFun` is accepted and ignored.
    static void sendAndSelectService(const std::string& _method, platform::Value _send_data,
                                     ReplyFunction _reFun, ReplyFunction _isListenerFun,
                                     const std::string& _actionid);
    // True when the command is pending under another action id.
    static bool checkRepeat(const std::string& _method, const std::string& _actionid);
    // The retry: sends every failed request again under its own action id (a request still
    // waiting for its answer is left alone); pending quiet ones are dropped instead.
    static void reSend();
    // True when a request that is not quiet has failed and waits for a retry; `afterRetry`: one
    // that had been sent again already.
    static bool hasFailed(bool afterRetry = false);
    // Takes every request still waiting for its answer as failed (a connection error that names
    // no call); the number taken.
    static int failWaiting();
    // Drops the failed requests (their retry was declined), so their commands can be sent anew;
    // the number dropped.
    static int dropFailed();
    // How many failures of single calls the transport has reported (see reCallFailed), so a
    // listener of the connection's "NET_ERROR" can tell whether the error named its call.
    static inline std::uint64_t s_callFailures = 0;
    // While held (the retry dialog is up), an answer to a failed request is kept instead of played;
    // ending the hold plays what was kept, in the order it came (`play` false: drops it, as the
    // player left for the title screen, whose sign-in reads what the server did). The number
    // played or dropped.
    static int holdLateAnswers(bool hold, bool play = true);
    // How many answers are kept by the hold.
    static std::size_t heldAnswers();
    // Drops every pending request and stops the time-out.
    static void reSetServiceData();
    static void clearTimeOut();
    static void onServiceTimeOut();
    // The transport's result handler: one reply.
    static void reCheckFun(const platform::Value& _dataObj);
    // The transport's fault handler.
    static void reErrorCheckFun(const platform::Value& _dataObj);
    // The fault of one request: a quiet command's leaves the pending table with one log line and
    // raises nothing; any other goes to reErrorCheckFun.
    // A transport fault of one send (`_attempt`) of the request: it counts only while that send is
    // the request's latest and the request still waits (a re-sent or dropped request's earlier
    // send failing later tells the player nothing new).
    static void reRequestFault(const std::string& _actionid, const std::string& _method, std::uint64_t _attempt,
                               const platform::Value& _dataObj);
    // One send of the request failed on the way (the connection raises its "NET_ERROR" next): the
    // request is failed and waits for the retry; a quiet one leaves the pending table. A failure
    // of an earlier send, or of a request failed already, changes nothing.
    static void reCallFailed(const std::string& _actionid, const std::string& _method, std::uint64_t _attempt,
                             const platform::Value& _dataObj);
    // Drops the pending quiet commands (a transport error they share), one log line each; the
    // number dropped.
    static int dropQuiet(const std::string& _why);
    // Sets the server clock (seconds) and starts its tick once.
    static void setSystem(double _time);
    static void onSystemTimer();

    // A reply with return code 0 whose data cannot be read (`what` names the field, for the log):
    // raised as "error_broadcast" with the return code REPLY_UNREADABLE, so the player is told of
    // it in the error dialog and the screens that wait for the answer are let go. Nothing of the
    // reply is taken. `_whole`: the whole answer could not be decoded, and "answered_unreadable"
    // follows (the broadcast's data holds ANSWERED_UNREADABLE: true).
    static void replyUnreadable(const platform::Value& _reply, const std::string& _what, bool _whole = false);

    // True for the commands that spend or buy.
    static bool isSpending(const std::string& _method);

    // True for the commands of the sign-in and the configuration, which do nothing the server could
    // have done the first time: a refusal of one is told also when the retry sent it.
    static bool opensSession(const std::string& _method);

    // True for the quiet commands.
    static bool isQuiet(const std::string& _method);
    // A quiet command's failure takes it off the pending table and tells no one: true when it was one.
    static bool failQuietly(const std::string& _actionid, const std::string& _method, const platform::Value& _dataObj);
    // A new action id: "a", the date in milliseconds, floor(random x 1e9).
    static std::string makeActionId();

    // Opens the gateway connection (RpcStaticCall::connectNet) / the open one, or null.
    static void setConnectNet(const std::string& _rpcURL, const std::string& _mainFunName);
    static std::shared_ptr<RemotingConnect> getConnectNetRemoting();

    // Requests go through the open gateway connection (RpcStaticCall::callService) unless another
    // transport is installed here (tests install a fake; null restores the connection).
    static void setTransport(std::shared_ptr<RpcTransport> transport);
    static RpcTransport* transport();

    static void resetForTests();
    // The guard's window for tests whose taps come at once on a clock that stands still (their
    // repeated orders are separate taps); resetForTests restores SPEND_GUARD_MS.
    static void setSpendGuardForTests(std::int64_t ms);

private:
    static void settleTimeOut();
    // Runs the reply function of an answer with code 0 and raises what follows it.
    static void playAnswer(const platform::Value& _dataObj, const ReplyFunction& _reFun, bool _late);
    static void removePending(const std::string& _actionid);
    static void console(const char* colour, const char* word, const std::string& method,
                        const std::string& id);
};

}  // namespace com::pelvan::net
