// Energy, place and fragment-energy purchases of GlobalFunction: the dialogs, the requests and the
// handling of their replies. Replies reach the reply functions only with return code 0, so an
// error leaves the record as it was. Coins are paid through payCoinVip; the day's counters come
// from the replies (through PlayerRecordPatch), the place steps and prices from the configuration.
// Every purchase that went through ends with a notice of what it gave (the energy now, the bag's or
// the list's new size), followed by the VIP announcement of its coins.
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/global/PurchaseChecks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::global {

using platform::Value;
using com::pelvan::net::SendServiceRPCFun;

namespace {

const Value& simple(const char* row) { return GlobalData::s_mConfig_simple[row]; }
int intAt(const char* row, std::size_t i) { return platform::ToInt32(platform::ToNumber(simple(row)[i])); }
double numAt(const char* row, std::size_t i) { return platform::ToNumber(simple(row)[i]); }

std::string formatted(const std::string& message) {
    return com::pelvan::utils::Tools::formatLineX(message, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
}

// Grows the record's attrs entry by `step` places.
void growPlaces(const char* key, int step) {
    PlayerRecord::write([&](Value record) {
        Value attrs = record["attrs"];
        if (attrs.isObject()) attrs.set(key, platform::ToNumber(attrs[key]) + step);
        return std::vector<PlayerRecordPatch::Figure>{};
    });
}

const PlayerRecordPatch& energyPatch() {
    using M = PlayerRecordPatch::Mode;
    using F = PlayerRecordPatch::Figure;
    static const PlayerRecordPatch patch({
        {"attr_energy_extra", {"attrs", "energy_extra"}, M::Replace, F::None, PlayerRecordPatch::Expect::Number},
        {"energy_times", {"records", "energy_times"}, M::Replace, F::None, PlayerRecordPatch::Expect::Number},
    });
    return patch;
}

const PlayerRecordPatch& fragmentEnergyPatch() {
    using M = PlayerRecordPatch::Mode;
    using F = PlayerRecordPatch::Figure;
    static const PlayerRecordPatch patch({
        {"attr_fragment_energy_extra", {"attrs", "fragment_energy_extra"}, M::Replace, F::None,
         PlayerRecordPatch::Expect::Number},
        {"fragment_energy_times", {"records", "fragment_energy_times"}, M::Replace, F::None,
         PlayerRecordPatch::Expect::Number},
    });
    return patch;
}

void announce(const std::string& announcement) {
    if (!announcement.empty()) PlayerView::get().check_vip_gotoShop(announcement);
}

// A purchase ends with the words of what it gave; the VIP announcement of its coins, when there is
// one, follows them in the announcement's dialog (with its way to the coin shop).
void tellBought(const std::string& bought, const std::string& announcement) {
    if (announcement.empty()) PlayerView::get().popAlert("", formatted(bought), std::nullopt, true);
    else announce(bought + "\n" + announcement);
}

// The energy bought: the amount now and the bar's maximum.
std::string energyBought(int id, int amount, int max) { return GlobalLanguageStr::getLanguageStr(Value(id), amount, max); }

std::string placesBought(int id, const char* key) {
    return GlobalLanguageStr::getLanguageStr(Value(id), GlobalData::s_userData()["attrs"][key]);
}

}  // namespace

void GlobalFunction::popEnergy() {
    const PurchaseRules::EnergyOffer offer = PurchaseChecks::energyOffer();
    AlertButtonGroup buttons;
    buttons.ok = [] { service_energy(); };
    buttons.no = [] { functionNull(); };
    PlayerView::get().popAlert(GlobalLanguageStr::getLanguageStr(Value(20095)),
             formatted(GlobalLanguageStr::getLanguageStr(Value(90002), offer.price, offer.limit, offer.left)), buttons, true);
}

void GlobalFunction::service_energy() { SendServiceRPCFun::send_user_full_energy(re_fun, Value::null()); }

void GlobalFunction::service_avatarNum() {
    SendServiceRPCFun::send_user_expand_avatar_num(
        re_fun, Value::newObject({{"avatar_len", GlobalData::s_userData()["attrs"]["avatar_len"]}}));
}

void GlobalFunction::service_friend() {
    SendServiceRPCFun::send_user_expand_friend_len(
        re_fun, Value::newObject({{"friend_len", GlobalData::s_userData()["attrs"]["friend_len"]}}));
}

void GlobalFunction::re_fun(const Value& _re) {
    const std::string method = platform::ToString(_re[com::pelvan::net::SendAndSelect::METHOD]);
    const Value& data = _re[com::pelvan::net::SendAndSelect::DATA];
    std::string announcement;
    std::string bought;
    if (method == SendServiceRPCFun::ACTION_0005) {   // "user.full_energy"
        // The day's count and the extra, and the refill start (only a date): the meter is shown again.
        PlayerRecord::applyRefill(energyPatch(), data, data["energy"], PlayerRecord::Figure::Energy);
        // The reply holds the coin total after the purchase; without one nothing is paid here.
        // A total below zero is no total: nothing is paid from it.
        const auto total = com::pelvan::utils::ReplyFields(data, method).int32("coin");
        if (total && *total >= 0) {
            const double held = platform::ToNumber(GlobalData::s_userData()["coin"]);
            const int spent = platform::ToInt32(held - *total);
            if (spent > 0) {
                announcement = payCoinVip(spent, false, 0);
            } else if (spent < 0 || !std::isfinite(held)) {
                // The record was stale (or held no number): the server's total holds, no points.
                PlayerRecord::setCoin(*total);
            }
        }
        const EnergyState now = getEnergy();
        bought = energyBought(99301, platform::ToInt32(now.energy), now.max);
    } else if (method == SendServiceRPCFun::ACTION_0006) {   // "user.expand_avatar_len"
        growPlaces("avatar_len", intAt("avatar_len", 1));
        announcement = payCoinVip(intAt("avatar_len", 2), false, 0);
        bought = placesBought(99302, "avatar_len");
    } else if (method == SendServiceRPCFun::ACTION_0017) {   // "user.expand_friend_len"
        growPlaces("friend_len", intAt("friend_len", 1));
        announcement = payCoinVip(intAt("friend_len", 2), false, 0);
        bought = placesBought(99303, "friend_len");
    }
    if (bought.empty()) announce(announcement);
    else tellBought(bought, announcement);
}

void GlobalFunction::sevice_pvp_buy(const std::string& _title, std::function<void()> _reFun) {
    // A record without the day's count has bought nothing today (a new player's has none).
    const Value& count = GlobalData::s_userData()["records"]["fragment_energy_times"];
    const Value used = count.isNullish() ? Value(0) : count;
    const PurchaseRules::EnergyOffer offer = PurchaseChecks::huntOffer();
    const int max = offer.limit;
    const int remaining = offer.left;
    const int price = offer.price;
    const EnergyState power = getFragmentPower();
    const double limit = numAt("capacity_config", 4);
    if (platform::ToNumber(used) >= limit) {
        PlayerView::get().popError(GlobalLanguageStr::getLanguageStr(Value(10075)));
        return;
    }
    if (!(power.energy < power.max)) {
        PlayerView::get().popError(GlobalLanguageStr::getLanguageStr(Value(10135)));
        return;
    }
    if (platform::ToNumber(GlobalData::s_userData()["coin"]) < price) {
        PlayerView::get().popErrorCoin(price, nullptr, "");
        return;
    }
    if (!(platform::ToNumber(used) < limit)) {
        // The count or the limit is not a number.
        PlayerView::get().popError(GlobalLanguageStr::getLanguageStr(Value(90087), simple("capacity_config")[1]));
        return;
    }
    // The reply pays the price shown in the dialog, whatever the record holds by then.
    auto reBuy = [price, _reFun](const Value& _re) {
        const Value& data = _re[com::pelvan::net::SendAndSelect::DATA];
        PlayerRecord::applyRefill(fragmentEnergyPatch(), data, data["fragment_energy"],
                                  PlayerRecord::Figure::FragmentEnergy);
        if (_reFun) _reFun();
        const std::string announcement = payCoinVip(price, false, 0);
        const EnergyState now = getFragmentPower();
        tellBought(energyBought(99304, platform::ToInt32(now.energy), now.max), announcement);
    };
    AlertButtonGroup buttons;
    buttons.ok = [reBuy] { SendServiceRPCFun::send_user_full_fragment_energy(reBuy, Value::null()); };
    buttons.no = [] { functionNull(); };
    PlayerView::get().popAlert(_title,
             formatted(GlobalLanguageStr::getLanguageStr(Value(90088), GlobalLanguageStr::getStr(Value(90670)), price,
                                                         max, remaining)),
             buttons, true);
}

}  // namespace com::pelvan::game::global
