#pragma once
// Buying the game's coins through the build's store channel (GlobalLocalStore::s_pf_type_curr).
//
// pay builds a PurchaseContext and takes the channel's branch: the channel SDK's payment (its
// answer runs the coin check: "user.get_coin", then reGetCoin), the web payment page ("user.zfb_pay"
// answers an address; "return_game" or the sheet's close button runs the coin check), the App Store
// flow (buy_os; the delivered transactions are confirmed with "user.appstore_pay" and credited by
// the reply), or the Korean stores and Google Play, whose purchase records go to the server first.
// The desktop debug build (MainConfig::s_isWindows, never set in a release build) pays through
// "user.local_pay_test".
//
// Confirmations ("user.appstore_pay", "user.google_pay", "user.kt_pay", "user.tstore_pay",
// "user.naver_pay") are queued per command: every one is sent, the next when the previous one is
// answered or failed. Coin checks asked for while one is pending collapse into one more check after
// it. A transaction is finished (and a Google Play purchase consumed) on every successful reply of
// its confirmation; the award and the update events come only when the coins rose.
//
// The record update of a crediting reply (updateRecord): the ten keys of data.user, coin last,
// through PlayerRecordPatch; the status bar's VIP, coin and gold; the hero count; then the events.
// A reply whose data.user or coin is missing or of another kind applies nothing.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform::events { struct Event; }

namespace com::pelvan::game::global {

class GlobalPay {
public:
    GlobalPay() = delete;

    // ---- Channel payment ----
    static void pay(const std::string& _pids, const platform::Value& _status);
    static void payByOther();

    // ---- App Store ----
    // The bridge's class slot (MainConfig::classStoreIOS): set on the App Store channels.
    static bool classStoreIOS();
    static void setOS_payFun();
    // Asks the store for the details of the products and answers when they came. Every asker
    // waits in turn (a screen and its pop-up may both ask): the first success answers each waiting
    // asker once, in the order they asked, and forgets them all; a failure forgets them unanswered.
    // An asker whose `alive` flag is gone or false by then (its panel was torn down) is skipped.
    // Without the store facility nothing happens.
    static void storeList_os(const std::vector<std::string>& _arr, std::function<void()> _reFun,
                             std::weak_ptr<bool> alive = {});
    static void buy_os(const std::string& _id, int _num);
    static void finishTransaction(const std::string& _order_id);
    static void onEVENT_PRODUCT_DETAILS_SUCCESS(platform::events::Event& _event);
    static void onEVENT_PRODUCT_DETAILS_FAIL(platform::events::Event& _event);
    static void onEVENT_PURCHASE_TRANSACTION_SUCCESS(platform::events::Event& _event);
    static void onEVENT_PURCHASE_TRANSACTION_CANCEL(platform::events::Event& _event);
    struct StoreAsker {
        std::function<void()> answer;
        std::weak_ptr<bool> alive;   // empty: always answered
        bool guarded = false;
    };
    static inline std::vector<StoreAsker> storeList_os_askers;

    // ---- Google Play ----
    static void reloadInventory_googlePay();
    static void re_google_pay(const platform::Value& _re);

    // ---- Coin check ----
    static void reGetCoin(const platform::Value& _re);
    // Sends "user.get_coin" with the error code, or, while one is pending, one more after it.
    static void requestCoins(int errorCode);

    // ---- The record update shared by the crediting and the coin check ----
    // Applies data.user (U1: nine keys, then coin = the user's coin; U2: status bar; U3: hero
    // count) and sends the events (U4) in order; false (nothing applied) without data.user or a
    // numeric coin.
    static bool updateRecord(const platform::Value& data, const char* where,
                             std::initializer_list<const char*> events);
    // U1 to U3 alone; false (nothing applied) without data.user or a numeric coin.
    static bool applyUser(const platform::Value& data, const char* where);
    // U4: the events on the game bus, in order.
    static void sendEvents(std::initializer_list<const char*> events);

    static constexpr int TEXT_NO_PAY = 90060;

    static void resetForTests();
};

}  // namespace com::pelvan::game::global
