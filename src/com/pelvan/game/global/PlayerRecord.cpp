/*
 * Funnels each change of the signed-in record through the same path: fetch a handle to the record,
 * write into it, then pass the list of touched figures to tell(), which calls the listeners.
 * Without a record the methods return an empty Change whose `written` is false, and tell() is not
 * reached. The listener list and the `telling` flag are shared by all callers and have no lock, so
 * changes and registrations belong on one thread. The tutorial record is stored apart from this
 * path.
 */
#include "com/pelvan/game/global/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

struct Listening {
    int id;
    PlayerRecord::Listener listener;
};

std::vector<Listening>& listeners() {
    static std::vector<Listening> all;
    return all;
}

// A change made while the listeners redisplay (a view showing a figure again) is not told again.
bool telling = false;

// The record to write, or null without one (a copy of the handle: writes reach the record itself).
Value record() {
    const Value& user = GlobalData::s_userData();
    return user.isObject() ? user : Value::null();
}

// A number of the record as a value to add to: 0 when it holds none.
double figure(const Value& user, const char* key) {
    // A missing or non-numeric member converts to NaN, which would otherwise spread into the sum
    // and be stored.
    const double n = user[key].toNumber();
    return std::isnan(n) ? 0 : n;
}

// The figures a table's steps wrote, as the status bar shows them.
std::vector<PlayerRecord::Figure> shown(const std::vector<PlayerRecordPatch::Figure>& written) {
    std::vector<PlayerRecord::Figure> out;
    for (const PlayerRecordPatch::Figure f : written) {
        switch (f) {
            case PlayerRecordPatch::Figure::Coin: out.push_back(PlayerRecord::Figure::Coin); break;
            case PlayerRecordPatch::Figure::Gold: out.push_back(PlayerRecord::Figure::Gold); break;
            case PlayerRecordPatch::Figure::Vip: out.push_back(PlayerRecord::Figure::Vip); break;
            case PlayerRecordPatch::Figure::Energy: out.push_back(PlayerRecord::Figure::Energy); break;
            case PlayerRecordPatch::Figure::FragmentEnergy: out.push_back(PlayerRecord::Figure::FragmentEnergy); break;
            // A step that touches no status-bar figure adds nothing to the list; the change still
            // counts as written.
            case PlayerRecordPatch::Figure::None: break;
        }
    }
    return out;
}

// The fragment energy's refill start, under "attrs" (made when the record holds none).
void storeFragmentStamp(Value user, const Value& date) {
    Value attrs = user["attrs"];
    if (!attrs.isObject()) {
        attrs = Value::newObject();
        user.set("attrs", attrs);
    }
    attrs.set("fragment_energy", date);
}

}  // namespace

bool PlayerRecord::Change::has(Figure f) const {
    return std::find(figures.begin(), figures.end(), f) != figures.end();
}

int PlayerRecord::listen(Listener listener) {
    // Ids count up from 1 and are not reused after unlisten(), so 0 can stand for "not listening"
    // and an old id cannot remove a newer listener.
    static int next = 0;
    listeners().push_back({++next, std::move(listener)});
    return next;
}

void PlayerRecord::unlisten(int id) {
    auto& all = listeners();
    all.erase(std::remove_if(all.begin(), all.end(), [id](const Listening& l) { return l.id == id; }), all.end());
}

PlayerRecord::Change PlayerRecord::tell(Change change) {
    // A nested change is still in the record and is returned to its caller; only the telling is
    // left out, which keeps a listener that writes from calling itself without end.
    if (!change.written || telling) return change;
    telling = true;
    // The destructor clears the flag even when a listener throws; left set, it would silence all
    // later changes.
    struct Done {
        ~Done() { telling = false; }
    } done;
    // A copy: a listener may stop listening while it is told.
    const std::vector<Listening> all = listeners();
    for (const Listening& l : all) l.listener(change);
    return change;
}

PlayerRecord::Change PlayerRecord::apply(const PlayerRecordPatch& patch, const Value& data) {
    return write([&](const Value& user) { return patch.applyTo(user, data); });
}

PlayerRecord::Change PlayerRecord::write(const std::function<std::vector<PlayerRecordPatch::Figure>(Value record)>& change) {
    Value user = record();
    if (!user.isObject()) return {};
    // Counts as written even when the callback answers no figures, so listeners also hear of
    // changes the status bar does not show.
    return tell({shown(change(user)), true});
}

void PlayerRecord::setTutorialRecord(const Value& record) { GlobalData::s_gUserData = record; }

PlayerRecord::Change PlayerRecord::setCoin(double coin) {
    Value user = record();
    if (!user.isObject()) return {};
    user.set("coin", coin);
    return tell({{Figure::Coin}, true});
}

PlayerRecord::Change PlayerRecord::setGold(double gold) {
    Value user = record();
    if (!user.isObject()) return {};
    user.set("gold", gold);
    return tell({{Figure::Gold}, true});
}

PlayerRecord::Change PlayerRecord::addCoin(double coin) {
    Value user = record();
    // Returning early for 0 also means that a missing total is not created as 0 and no listener is
    // told.
    if (!user.isObject() || coin == 0) return {};
    user.set("coin", figure(user, "coin") + coin);
    return tell({{Figure::Coin}, true});
}

PlayerRecord::Change PlayerRecord::addGold(double gold) {
    Value user = record();
    if (!user.isObject() || gold == 0) return {};
    user.set("gold", figure(user, "gold") + gold);
    return tell({{Figure::Gold}, true});
}

PlayerRecord::Change PlayerRecord::addScore(int score) {
    Value user = record();
    if (!user.isObject()) return {};
    // The sum is capped before it is stored, so the record does not hold a total above the cap in
    // between.
    const double total = ContestRules::scoreWithinCap(GlobalData::s_mConfig_simple["score_config"], figure(user, "score") + score);
    user.set("score", total);
    // The score is not a status-bar figure, so the list is empty, yet listeners are told because
    // `written` is true.
    return tell({{}, true});
}

PlayerRecord::Change PlayerRecord::setLevelAndExp(int lv, double exp) {
    Value user = record();
    // 0 and -1 mean "leave as it is". (5, -1) stores only the level and (0, 120) only the
    // experience; both report Exp, while (0, -1) writes nothing.
    if (!user.isObject() || (lv <= 0 && exp == -1)) return {};
    if (lv > 0) user.set("lv", lv);
    if (exp != -1) user.set("exp", exp);
    return tell({{Figure::Exp}, true});
}

PlayerRecord::Change PlayerRecord::setEnergyStamp(const Value& date) {
    Value user = record();
    if (!user.isObject() || date.isNullish()) return {};
    user.set("energy", date);
    return tell({{Figure::Energy}, true});
}

PlayerRecord::Change PlayerRecord::setFragmentEnergyStamp(const Value& date) {
    Value user = record();
    if (!user.isObject() || date.isNullish()) return {};
    storeFragmentStamp(user, date);
    return tell({{Figure::FragmentEnergy}, true});
}

PlayerRecord::Change PlayerRecord::applyRefill(const PlayerRecordPatch& patch, const Value& data, const Value& stamp,
                                               Figure meter) {
    Value user = record();
    if (!user.isObject()) return {};
    // The steps run first, so a valid stamp replaces a refill start they may have written
    // themselves.
    Change change{shown(patch.applyTo(user, data)), true};
    if (stamp.isDate()) {
        if (meter == Figure::FragmentEnergy) storeFragmentStamp(user, stamp);
        else user.set("energy", stamp);
    }
    // Added without looking for a duplicate: steps that wrote Gold and Energy, with the Energy
    // meter, give Gold, Energy, Energy.
    change.figures.push_back(meter);
    return tell(std::move(change));
}

PlayerRecord::Change PlayerRecord::layOver(const std::function<void(Value record)>& change) {
    Value user = record();
    if (!user.isObject()) return {};
    change(user);
    // The callback does not report what it wrote, so every figure is listed.
    return tell({{Figure::Coin, Figure::Gold, Figure::Vip, Figure::Energy, Figure::FragmentEnergy, Figure::Exp}, true});
}

}  // namespace com::pelvan::game::global
