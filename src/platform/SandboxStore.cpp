#include "platform/SandboxStore.h"

#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/store/KeyFile.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/TimerQueue.h"

namespace platform {

namespace {

struct State {
    Value products = Value::newObject();   // id -> product
    store::KeyFile::Key key{};
    std::string stateFile;
    Value transactions = Value::newArray();   // not finished
    Value purchases = Value::newArray();      // not consumed
    std::deque<std::string> outcomes;
    int next = 1;
    bool loaded = false;
};

State& state() {
    static State s;
    return s;
}

std::string hex(const unsigned char* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

void save() {
    State& s = state();
    if (s.stateFile.empty()) return;
    std::ofstream(s.stateFile, std::ios::binary | std::ios::trunc)
        << Json::stringify(Value::newObject({{"transactions", s.transactions}, {"purchases", s.purchases}, {"next", s.next}}));
}

void loadState() {
    State& s = state();
    if (s.loaded || s.stateFile.empty()) return;
    s.loaded = true;
    std::ifstream in(s.stateFile, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Value v = Json::parse(text.str());
        if (v["transactions"].isArray()) s.transactions = v["transactions"];
        if (v["purchases"].isArray()) s.purchases = v["purchases"];
        if (v["next"].isNumber()) s.next = v["next"].toInt32();
    } catch (const std::exception&) {
        std::fprintf(stderr, "zav: sandbox store state %s is not JSON; starting empty\n", s.stateFile.c_str());
    }
}

std::string takeOutcome() {
    State& s = state();
    if (s.outcomes.empty()) return "success";
    std::string o = s.outcomes.front();
    s.outcomes.pop_front();
    return o;
}

void later(std::function<void()> fn) { utils::setTimeout(std::move(fn), 0); }

void removeWhere(Value& list, const char* key, const std::string& id) {
    Value kept = Value::newArray();
    for (std::size_t i = 0; i < list.length(); ++i)
        if (list[i][key].toString() != id) kept.push(list[i]);
    list = kept;
}

// A class that only answers constants.
class ConstantsClass : public Extension {
public:
    explicit ConstantsClass(std::vector<std::string> names) : names_(std::move(names)) {}
    Value member(const std::string& name) override {
        for (const auto& n : names_)
            if (n == name) return Value("sandbox." + name);
        return Value();
    }

private:
    std::vector<std::string> names_;
};

const std::vector<std::string> kProductEvents = {"PRODUCT_DETAILS_SUCCESS", "PRODUCT_DETAILS_FAIL"};
const std::vector<std::string> kTransactionEvents = {
    "PURCHASE_TRANSACTION_SUCCESS", "PURCHASE_TRANSACTION_CANCEL", "PURCHASE_TRANSACTION_FAIL",
    "FINISH_TRANSACTION_SUCCESS",   "RESTORE_TRANSACTION_SUCCESS", "RESTORE_TRANSACTION_FAIL",
    "RESTORE_TRANSACTION_COMPLETE"};

Value dateOf(const Value& transaction) { return Value::date(transaction["time"].toNumber()); }

// The transaction as the facility hands it over.
Value delivered(const Value& t) {
    return Value::newObject({{"identifier", t["identifier"]}, {"receipt", t["receipt"]},
                             {"productIdentifier", t["productIdentifier"]}, {"productQuantity", t["productQuantity"]},
                             {"date", dateOf(t)}});
}

class ProductStoreObject : public Extension {
public:
    void deliver(const Value& list) {
        std::weak_ptr<Extension> self = weak_from_this();
        later([self, list] {
            auto store = self.lock();
            if (!store) return;
            Value transactions = Value::newArray();
            for (std::size_t i = 0; i < list.length(); ++i) transactions.push(delivered(list[i]));
            ExtensionEvent event;
            event.type = "sandbox.PURCHASE_TRANSACTION_SUCCESS";
            event.fields = Value::newObject({{"transactions", transactions}});
            store->dispatchEvent(event);
        });
    }
    void send(const std::string& kind) {
        std::weak_ptr<Extension> self = weak_from_this();
        later([self, kind] {
            if (auto store = self.lock()) {
                ExtensionEvent event;
                event.type = "sandbox." + kind;
                store->dispatchEvent(event);
            }
        });
    }
    Value call(const std::string& method, const std::vector<Value>& args) override {
        State& s = state();
        if (method == "requestProductsDetails") {
            bool all = !args.empty() && args[0].isArray();
            for (std::size_t i = 0; all && i < args[0].length(); ++i) all = s.products.has(args[0][i].toString());
            send(all ? "PRODUCT_DETAILS_SUCCESS" : "PRODUCT_DETAILS_FAIL");
            return Value();
        }
        if (method == "makePurchaseTransaction") {
            const std::string id = args.empty() ? std::string() : args[0].toString();
            const int quantity = args.size() > 1 ? args[1].toInt32() : 1;
            const std::string outcome = takeOutcome();
            if (!s.products.has(id) || outcome == "fail") {
                send("PURCHASE_TRANSACTION_FAIL");
                return Value();
            }
            if (outcome == "cancel") {
                send("PURCHASE_TRANSACTION_CANCEL");
                return Value();
            }
            const double now = utils::dateNowMs();
            const std::string identifier = "sbx-" + std::to_string(s.next++);
            const std::string payload = Json::stringify(Value::newObject(
                {{"identifier", identifier}, {"productIdentifier", id}, {"productQuantity", quantity}, {"time", now}}));
            Value t = Value::newObject({{"identifier", identifier}, {"receipt", SandboxStore::sign(payload, s.key.data())},
                                        {"productIdentifier", id}, {"productQuantity", quantity}, {"time", now}});
            s.transactions.push(t);
            save();
            deliver(Value::newArray({t}));
            return Value();
        }
        if (method == "finishTransaction") {
            if (!args.empty()) removeWhere(s.transactions, "identifier", args[0].toString());
            save();
            send("FINISH_TRANSACTION_SUCCESS");
            return Value();
        }
        return Value();
    }
};

class ProductStoreClass : public Extension {
public:
    std::shared_ptr<Extension> construct() override {
        loadState();
        auto store = std::make_shared<ProductStoreObject>();
        // A store made anew delivers what was bought and never finished.
        if (state().transactions.length() > 0) store->deliver(state().transactions);
        return store;
    }
    Value member(const std::string&) override { return Value(); }
};

class GooglePlay : public Extension {
public:
    Value call(const std::string& method, const std::vector<Value>& args) override {
        State& s = state();
        if (method == "getInstance") return Value(std::static_pointer_cast<Object>(shared_from_this()));
        if (method == "setServiceBuyFun") {
            buyFun_ = args.empty() ? Value() : args[0];
            return Value();
        }
        if (method == "purchaseSpell") {
            loadState();
            const std::string id = args.empty() ? std::string() : args[0].toString();
            if (!s.products.has(id) || takeOutcome() != "success") return Value();
            const std::string itemId = "gp-" + std::to_string(s.next++);
            const std::string json = Json::stringify(
                Value::newObject({{"productId", id}, {"orderId", itemId}, {"purchaseTime", utils::dateNowMs()}}));
            const std::string signed_ = SandboxStore::sign(json, s.key.data());
            Value purchase = Value::newObject(
                {{"json", json}, {"signature", signed_.substr(signed_.rfind('.') + 1)}, {"itemId", itemId}});
            s.purchases.push(purchase);
            save();
            hand(Value::newArray({purchase}));
            return Value();
        }
        if (method == "consumeSpell") {
            if (!args.empty()) removeWhere(s.purchases, "itemId", args[0].toString());
            save();
            return Value();
        }
        if (method == "reloadInventory") {
            loadState();
            hand(s.purchases);
            return Value();
        }
        return Value();
    }

private:
    void hand(const Value& list) {
        const Value fun = buyFun_;
        Value copy = Value::newArray();
        for (std::size_t i = 0; i < list.length(); ++i) copy.push(list[i]);
        later([fun, copy] {
            auto f = fun.refAs<ExtensionCallback>();
            if (!f) return;
            for (std::size_t i = 0; i < copy.length(); ++i) (*f)({copy[i]});
        });
    }
    Value buyFun_;
};

}  // namespace

std::string SandboxStore::sign(const std::string& payload, const unsigned char* key) {
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), key);
    return payload + "." + hex(mac, sizeof mac);
}

bool SandboxStore::verify(const std::string& receipt, const unsigned char* key) {
    const std::size_t dot = receipt.rfind('.');
    if (dot == std::string::npos || receipt.size() - dot - 1 != crypto_auth_BYTES * 2) return false;
    unsigned char mac[crypto_auth_BYTES];
    std::size_t length = 0;
    if (sodium_hex2bin(mac, sizeof mac, receipt.data() + dot + 1, crypto_auth_BYTES * 2, nullptr, &length, nullptr) != 0 ||
        length != sizeof mac)
        return false;
    return crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(receipt.data()), dot, key) == 0;
}

bool SandboxStore::install(const Settings& settings) {
    if (sodium_init() < 0) return false;
    std::ifstream in(settings.productsFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zav: sandbox store products %s cannot be read; no store\n", settings.productsFile.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Value products = Value::newObject();
    try {
        const Value list = Json::parse(text.str())["products"];
        for (std::size_t i = 0; list.isArray() && i < list.length(); ++i)
            if (list[i]["id"].isString()) products.set(list[i]["id"].asString(), list[i]);
    } catch (const std::exception&) {
        std::fprintf(stderr, "zav: sandbox store products %s are not JSON; no store\n", settings.productsFile.c_str());
        return false;
    }
    State& s = state();
    try {
        s.key = store::KeyFile::loadOrCreate(settings.keyFile);
    } catch (const std::exception&) {
        std::fprintf(stderr, "zav: sandbox store key %s cannot be read; no store\n", settings.keyFile.c_str());
        return false;
    }
    s.products = products;
    s.stateFile = settings.stateFile;
    s.loaded = false;
    for (const auto& o : settings.outcomes) s.outcomes.push_back(o);
    ExtensionRegistry::registerClass("platform.ext.productStore::ProductStore",
                                     [] { return std::make_shared<ProductStoreClass>(); });
    ExtensionRegistry::registerClass("platform.ext.productStore::ProductEvent",
                                     [] { return std::make_shared<ConstantsClass>(kProductEvents); });
    ExtensionRegistry::registerClass("platform.ext.productStore::TransactionEvent",
                                     [] { return std::make_shared<ConstantsClass>(kTransactionEvents); });
    ExtensionRegistry::registerClass("platform.ext.productStore::Transaction",
                                     [] { return std::make_shared<ConstantsClass>(std::vector<std::string>{}); });
    ExtensionRegistry::registerClass(GOOGLE_PLAY, [] { return std::make_shared<GooglePlay>(); });
    return true;
}

bool SandboxStore::installFromEnvironment() {
    const char* products = std::getenv("ZAV_SANDBOX_STORE");
    const char* key = std::getenv("ZAV_SANDBOX_KEY");
    if (!products || !*products || !key || !*key) return false;
    Settings settings;
    settings.productsFile = products;
    settings.keyFile = key;
    if (const char* file = std::getenv("ZAV_SANDBOX_STATE")) settings.stateFile = file;
    if (const char* outcomes = std::getenv("ZAV_SANDBOX_OUTCOMES")) {
        std::stringstream list(outcomes);
        for (std::string o; std::getline(list, o, ',');)
            if (!o.empty()) settings.outcomes.push_back(o);
    }
    return install(settings);
}

void SandboxStore::script(const std::vector<std::string>& outcomes) {
    for (const auto& o : outcomes) state().outcomes.push_back(o);
}

std::vector<std::string> SandboxStore::unfinished() {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < state().transactions.length(); ++i) ids.push_back(state().transactions[i]["identifier"].toString());
    return ids;
}

std::vector<std::string> SandboxStore::unconsumed() {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < state().purchases.length(); ++i) ids.push_back(state().purchases[i]["itemId"].toString());
    return ids;
}

void SandboxStore::resetForTests() { state() = State{}; }

}  // namespace platform
