#pragma once
// The sandbox stand-ins of the in-app purchase facility and of the Google Play purchase extension,
// for tests and sandbox runs only: a build registers them when a setting enables them (never by
// default).
//
// In-app purchase, under "platform.ext.productStore::ProductStore", "::ProductEvent",
// "::Transaction" and "::TransactionEvent": a store object made with no arguments answers
// requestProductsDetails(list), makePurchaseTransaction(id, quantity) and finishTransaction(id);
// its events (types: the classes' constants) come through the timer queue, as the device's do.
// Google Play, under "platform.ext.googlePlay::GooglePlay" (its getInstance): setServiceBuyFun(f),
// purchaseSpell(productId), consumeSpell(itemId) and reloadInventory(), which hands f every
// purchase not consumed yet as {json, signature, itemId}.
//
// Products come from a JSON file ({"products": [{"id": "...", "title": "...", "price": "..."}]}).
// Each purchase takes the next scripted outcome ("success" when none is left): "success", "cancel"
// or "fail". A transaction carries an identifier, a date, the quantity and a receipt: the text
// "<payload>.<signature>", the payload a JSON record of the transaction and the signature
// crypto_auth of it (hex) with the key shared with the test gateway (one key file, 32 bytes).
// Transactions not finished, and purchases not consumed, are kept in the state file, so a store
// made anew (the next start) delivers them again.

#include <string>
#include <vector>

namespace platform {

class SandboxStore {
public:
    struct Settings {
        std::string productsFile;
        std::string keyFile;
        std::string stateFile;               // "": kept in memory for the run only
        std::vector<std::string> outcomes;   // scripted, in order
    };

    SandboxStore() = delete;

    static constexpr const char* GOOGLE_PLAY = "platform.ext.googlePlay::GooglePlay";

    // Registers the five classes; false (nothing registered) when the products or the key cannot
    // be read.
    static bool install(const Settings& settings);
    // Registers them from ZAV_SANDBOX_STORE (the products file), ZAV_SANDBOX_KEY (the key file),
    // ZAV_SANDBOX_STATE and ZAV_SANDBOX_OUTCOMES (comma separated) when the first two are set.
    static bool installFromEnvironment();
    // Appends scripted outcomes.
    static void script(const std::vector<std::string>& outcomes);

    // "<payload>.<hex signature>" of the payload with the key.
    static std::string sign(const std::string& payload, const unsigned char* key);
    // Whether the receipt's signature is the key's of its payload.
    static bool verify(const std::string& receipt, const unsigned char* key);

    // The identifiers of the transactions not finished, and the item ids not consumed.
    static std::vector<std::string> unfinished();
    static std::vector<std::string> unconsumed();

    static void resetForTests();
};

}  // namespace platform
