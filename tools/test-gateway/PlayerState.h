#pragma once
// The player's own record as the test gateway keeps it: one state per account, on disk, laid over
// the scenario's replies so that what a player does survives a restart of the gateway and the
// client. The scenario stays the source of everything else (configuration, other players, fights).
//
// Folder layout (the folder given with --state):
//   accounts.json     the accounts seen so far: {"accounts": {account key: uid}, "next_uid": n}
//   player-<uid>.json one player's state: {"version", "account", "uid", "record", "mail",
//                     "fights_day", "signed_day", "extreme", "answered", "store_credited",
//                     "orders", "login_seen", "luck", "handbook"}
// The account key is the login's channel, its account name ("session_key") and the zone. The first
// account gets the uid of the scenario's "user.login" reply, each later one the next free number.
// "record" holds the parts of the player record the state owns (see docs/TEST-GATEWAY.md for the
// list); the login reply is the world's start grant (the "$start" beside the scenario's sign-in
// reply, what every new account is given) with these laid over it. The scenario's scripted sign-in
// record ("data") is another player's: it answers only the plays without a kept state. "mail" lists the mails
// deleted (by sender, time and content) and the gift mails claimed (by id); "extreme" the
// tournament gifts claimed ({type: {key: 1}}), the player's bet, all his bets with the time each
// was placed ("bets", whose outcomes are his gifts), his sign-up and the team he
// entered; "friends_asked" the players he sent a friend request; "requests_refused" the players
// whose friend request he turned down (his friend list itself is his record's "friends",
// KeptFriends.h); "gamble_draw" his gambles' random
// source (KeptTournament.h); "store_credited" the sandbox
// store's transactions credited to him; "signed_day" the UTC day of his last sign-in (the day his
// sign-in days and streak last counted), "fights_day" the last UTC day his day's counts started
// and "login_seen" the time of his latest sign-in, the answered "login_time" (none goes back with a
// clock moved back); "orders" his sandbox orders; "gifts" what the mystery shop and the zone boss
// keep of his (KeptGifts.h); "luck" his random source for draws (its
// seed and the count of numbers taken from it); "handbook" the hero kinds he has held ({template:
// 1}), which the handbook's store counts.
//
// "answered" is the window of the player's last kAnsweredWindow answers of the commands that keep
// state, oldest first: {"id", "method", "order", "return_code", "data"}, the action id
// (params "actionID"), the command, what the request asked for (its params without the action id,
// as JSON text) and the answer. A request of that player under an action id of the window is not
// applied again: the same command asking the same is answered with the kept answer, anything else
// is refused with ACTION_ID_REUSED and changes nothing. The window is kept with the state, so a
// restart of the gateway changes none of it.
//
// Every file is written whole to a temporary file beside it, flushed to the disk and renamed over
// the old one, so a gateway killed in the middle of a write leaves the previous state readable. A
// file that cannot be read as a state is reported by name on standard error and set aside as
// "<file>.corrupt" (or "<file>.corrupt-N"); that player starts again as a new account does.

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace zav::tools {

// The return code of a request whose action id the player has used for another command or for
// other params.
constexpr int ACTION_ID_REUSED = 6102;
// How many answers per player are kept for their action ids.
constexpr std::size_t kAnsweredWindow = 32;

// Writes `text` to `path` atomically (temporary file, fsync, rename, fsync of the folder). False
// with `error` set when it could not; the old file is then untouched. `halfWay`, when given, runs
// once half of the text is written (where a test cuts the write short).
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error,
                         const std::function<void()>& halfWay = {});

// One state file. Absent: undefined. Unreadable or not a JSON object: reported through `report`
// (a line naming the file and what is wrong), set aside, and undefined.
platform::Value readStateFile(const std::string& path, const std::function<void(const std::string&)>& report);

class PlayerStates {
public:
    // The scenario's reply object of a command ("data", "return_code", ...), undefined when none.
    using ScenarioLookup = std::function<platform::Value(const std::string& method)>;
    using Report = std::function<void(const std::string&)>;

    // `dir` empty: nothing is kept and apply() changes no reply.
    PlayerStates(std::string dir, ScenarioLookup scenario, Report report);

    bool enabled() const { return !dir_.empty(); }

    // Makes a fight's reply data for the player's own record in place of the scenario's (the
    // command, the request's params, the scenario's data, the player's login record); undefined
    // keeps the scenario's. See GatewayFights.h.
    using FightMaker = std::function<platform::Value(const std::string& method, const platform::Value& params,
                                                     const platform::Value& scenarioData, const platform::Value& record)>;
    void setFightMaker(FightMaker maker) { fightMaker_ = std::move(maker); }
    // A hero's full health from his record ({id, lv, slv, ...}), for the exploration army's
    // entries; none leaves an entry without its health.
    using HealthOf = std::function<std::optional<double>(const platform::Value& hero)>;
    void setHealthOf(HealthOf healthOf) { healthOf_ = std::move(healthOf); }
    // A change of the player's heroes or souls (a command of KeptHeroes::handles): the player's
    // login record as it is, the kept part of it to write, the answer to write, his kept random
    // source (the state's "luck") and the server's time; the refusal's return code, 0 when done.
    // None keeps those commands scripted.
    using HeroChange = std::function<int(const std::string& method, const platform::Value& params,
                                         const platform::Value& mine, platform::Value own, platform::Value& data,
                                         platform::Value luck, double nowMs)>;
    void setHeroChange(HeroChange change) { heroChange_ = std::move(change); }
    // A table of the world beside a command's reply (the command, the member), as the gateway
    // finds it across its scenario folders; none reads the member of the command's reply.
    using WorldTable = std::function<platform::Value(const std::string& method, const std::string& member)>;
    void setWorldTable(WorldTable table) { worldTable_ = std::move(table); }

    // Lays the player's state over the scenario reply of one command (the reply object, "data"
    // and "return_code" in it) and keeps what the command changed. `envelope` is the request,
    // `nowMs` the server's time (the timers the command starts).
    void apply(const std::string& method, const platform::Value& envelope, platform::Value& reply,
               double nowMs = std::nan(""));

    // A request under an action id the player's state has answered (the payments, which the
    // sandbox answers): `reply` becomes that answer, or the refusal of an id used for another
    // action; false when there is none. And the keeping of a reply as its id's answer.
    bool answeredBefore(const std::string& method, const platform::Value& envelope, platform::Value& reply);
    void keepAnswered(const std::string& method, const platform::Value& envelope, const platform::Value& reply);

    // The coins the state holds for a player, for the sandbox ledger; and their update.
    std::optional<double> coins(const std::string& uid);
    void setCoins(const std::string& uid, double coins);
    // Marks a store transaction (or item) credited to the player: true when it was not yet,
    // nothing without a state of that player.
    std::optional<bool> markCredited(const std::string& uid, const std::string& transaction);

    // The sandbox's orders of a player, kept in his state ("orders": {order: {"pid", "paid"}}) and
    // so written with his coins and his kept answers: an order made before a restart stays payable
    // and is paid once. keepOrder is false without a state of that player (the order is then the
    // gateway run's only).
    struct KeptOrder {
        std::string pid;
        bool paid = false;
    };
    bool keepOrder(const std::string& uid, const std::string& order, const std::string& pid);
    std::optional<KeptOrder> order(const std::string& uid, const std::string& order);
    // The order marked paid and the player's coins set to `coins`, in one write.
    bool payOrder(const std::string& uid, const std::string& order, double coins);

private:
    struct Player {
        platform::Value state;   // the file's object
    };
    void loadAccounts();
    Player* player(const std::string& uid);      // loaded on first use; null when unknown
    Player& playerForLogin(const platform::Value& params, const std::string& scenarioUid, double nowMs);
    void save(const std::string& uid);
    void saveAccounts();
    std::string playerPath(const std::string& uid) const;

    platform::Value record(Player& p);           // the owned part of the record (made when missing)
    // The world's start grant: what every new account of the world is given ("$start" beside the
    // sign-in's reply), a fresh copy; an empty record in a world without one.
    platform::Value startGrant();
    // The player the scripted replies are written against: the scenario's sign-in record laid over
    // the grant. What a scripted reply adds to its totals is what the command adds.
    platform::Value scriptedPlayer();
    platform::Value loginRecord(Player& p);      // the world's start grant with the state laid over it
    void overlayLogin(Player& p, platform::Value data);

    bool startDay(Player& p, double nowMs);
    void initUser(Player& p, const platform::Value& params, platform::Value data);
    void doGuide(Player& p, const platform::Value& params);
    // False when the player has too little energy for the fight (nothing is changed then).
    bool stageFight(Player& p, const platform::Value& params, platform::Value data, double nowMs);
    struct Energy {
        double amount = 0;     // now, the extra included
        double maximum = 0;    // what refilling reaches
        double extra = 0;      // points above the maximum
        double intervalMs = 0; // per point; 0 or less: always full
        double stampMs = NAN;  // the moment it began refilling from zero; none: full
    };
    enum class Bar { Energy, Fragment };   // the player's energy, the fragment hunt's
    Energy energy(Player& p, double nowMs, Bar bar = Bar::Energy);
    // The stamp and extra that give `amount` now.
    void setEnergy(Player& p, double amount, double nowMs, Bar bar = Bar::Energy);
    // Those below that may refuse answer 0 when done, else the refusal's return code (Refusals.h).
    int buyEnergy(Player& p, platform::Value data, double nowMs);
    bool huntFragment(Player& p, platform::Value data, double nowMs);
    int buyFragmentEnergy(Player& p, platform::Value data, double nowMs);
    void keepStars(Player& p, const std::string& stage, bool hard, const platform::Value& data);
    int battleGift(Player& p, const platform::Value& params, platform::Value data);
    // The refusal's code (the hunt's bar short), 0 when fought.
    int arenaFight(Player& p, const platform::Value& params, platform::Value data, double nowMs);
    void mailbox(Player& p, platform::Value data);
    bool deleteMail(Player& p, const platform::Value& params);
    int claimGift(Player& p, const platform::Value& params, platform::Value data, double nowMs);
    platform::Value tournamentGifts(Player& p, double nowMs);   // the gifts he won, his claims marked
    // The refusal's code, 0 when claimed (`data` then the answer).
    int claimTournamentGift(Player& p, const platform::Value& params, platform::Value& data, double nowMs);
    // `record`: the data is the tournament record ("user.my_extreme"), else the gift list (his).
    // The record's phase and match are those of the timetable at `nowMs`.
    void layTournament(Player& p, platform::Value data, bool record, double nowMs);
    // The kept answer of `actionId`, undefined when none; and the keeping of one.
    platform::Value answered(Player& p, const std::string& actionId);
    void keepAnswer(Player& p, const std::string& method, const platform::Value& params, const platform::Value& reply);
    void applyOnce(const std::string& method, const platform::Value& envelope, platform::Value& reply, double nowMs);
    bool answerAgain(const std::string& method, const platform::Value& envelope, platform::Value& reply);
    platform::Value heroes(Player& p);            // the player's heroes (made from the scenario's)
    // The hero kinds (templates) the player has held, noted before and after each command; true
    // when one is new. And the handbook's store made of them: per kind the heroes of it he holds
    // now, 0 for a kind held once and given away, none for a kind never held.
    bool noteHandbook(Player& p);
    platform::Value handbook(Player& p);
    void loseHeroes(Player& p, const platform::Value& ids);
    platform::Value gainHeroes(Player& p, const platform::Value& gained);
    void keepTotals(Player& p, const platform::Value& data);
    // Lays the player's own fields of the command's answer (kPlayerFields) from the kept record.
    void layKept(Player& p, const std::string& method, platform::Value data, double nowMs);
    // The player's record made at his first sign-in: counts, sign-in and mailbox of his own.
    void startAccount(Player& p, double nowMs);
    void noLettersOrName(platform::Value own);
    int dailyGift(Player& p, const platform::Value& params, platform::Value data, double nowMs);
    int signIn(Player& p, bool reward, platform::Value data, double nowMs);
    int unlockDN(Player& p, const platform::Value& params, platform::Value data);
    int levelUpDN(Player& p, const platform::Value& params, platform::Value data);
    int changeDN(Player& p, const std::string& key, const platform::Value& slot, double price, platform::Value data);
    int expandPlaces(Player& p, const char* places, platform::Value data);
    // The exploration army the player picks ("aids", his heroes): false, nothing changed, when it
    // names none or a hero he does not hold. And the army answered by the exploration's commands.
    static void layNewZoneRanks(const std::string& uid, const platform::Value& mine, platform::Value data);
    bool makeArmy(Player& p, const platform::Value& params, platform::Value data);
    void layArmy(Player& p, const std::string& method, const platform::Value& params, platform::Value data);
    void addEnergy(Player& p, double points, double nowMs);
    void addDust(Player& p, const platform::Value& dust);
    void give(Player& p, const platform::Value& gift, double nowMs);
    void layCollections(Player& p, platform::Value data);
    // The zones where the account a sign-in's params name ("pf" and "session_key", else
    // "sessionid") has a character (a name given), as "sys.get_user_zone" lists them: [{zone,
    // name, level}], from the accounts of this state; none for an account never signed in.
    platform::Value zonesOf(const platform::Value& params);

    std::string dir_;
    ScenarioLookup scenario_;
    Report report_;
    FightMaker fightMaker_;
    HealthOf healthOf_;
    HeroChange heroChange_;
    WorldTable worldTable_;
    std::mutex mutex_;
    bool accountsLoaded_ = false;
    std::map<std::string, std::string> accounts_;   // account key -> uid
    long nextUid_ = 0;
    double lastNowMs_ = std::nan("");   // the server's time of the latest command applied
    std::map<std::string, Player> players_;         // by uid
};

}  // namespace zav::tools
