#include "platform/store/EncryptedLocalStore.h"

#include "platform/store/SealedStore.h"
#include "platform/store/StoreError.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

namespace platform::store {

namespace {

struct State {
    std::optional<StoreSettings> settings;
    std::unique_ptr<SealedStore> store;
    bool opened = false;        // opening was tried since the last configure or close
    bool sessionOnly = false;   // the disk is not written any more this session
    // This session's writes since it went without the store (no value: removed), and whether the
    // store was wiped meanwhile (the database's entries then read as missing).
    std::map<std::string, std::optional<EncryptedLocalStore::Bytes>> session;
    bool sessionWiped = false;
    std::string sessionInstallId;
    std::function<void(const std::string&)> warning;
    EncryptedLocalStore::FaultHandler faultHandler;
    std::vector<StoreFault> waitingFaults;
    std::vector<StoreFault::Kind> told;   // the kinds reported since the last configure or close
    std::function<int(const std::string&)> writeFault;
};

State& state() {
    static State s;
    return s;
}

const char* kindText(StoreFault::Kind kind) {
    switch (kind) {
        case StoreFault::Kind::NoSpace: return "no space left for the device store";
        case StoreFault::Kind::ReadOnly: return "the device store cannot be written";
        case StoreFault::Kind::Unusable: return "the device store cannot be used";
        case StoreFault::Kind::KeySetAside: return "the store key file was set aside";
        case StoreFault::Kind::DatabaseSetAside: return "the device store was set aside";
        case StoreFault::Kind::DatabaseEmpty: return "the device store was empty";
        case StoreFault::Kind::KeyMissing: return "the store key file was missing";
        case StoreFault::Kind::KeyMismatch: return "the device store does not match its key";
        case StoreFault::Kind::EntriesDropped: return "entries of the device store were dropped";
    }
    return "";
}

void report(const StoreFault& fault, const std::string& during = {}) {
    State& s = state();
    for (const auto kind : s.told)
        if (kind == fault.kind) return;
    s.told.push_back(fault.kind);
    // The store itself warned of the rest (files set aside, starts afresh, entries dropped).
    if (fault.kind == StoreFault::Kind::NoSpace || fault.kind == StoreFault::Kind::ReadOnly ||
        fault.kind == StoreFault::Kind::Unusable)
        EncryptedLocalStore::warn(std::string(kindText(fault.kind)) + ": " + fault.detail + during +
                                  "; this session keeps its values in memory only");
    if (s.faultHandler) s.faultHandler(fault);
    else s.waitingFaults.push_back(fault);
}

StoreFault faultOf(const StoreError& error) {
    StoreFault fault;
    switch (error.reason()) {
        case StoreError::Reason::NoSpace: fault.kind = StoreFault::Kind::NoSpace; break;
        case StoreError::Reason::ReadOnly: fault.kind = StoreFault::Kind::ReadOnly; break;
        case StoreError::Reason::Other: fault.kind = StoreFault::Kind::Unusable; break;
    }
    fault.path = error.path();
    fault.detail = error.what();
    return fault;
}

// From the first failure on, the session keeps its values in memory. A store that failed to read
// is let go of altogether; one that failed to write may still give what it holds.
void goWithout(const StoreError& error, bool keepReading, const std::string& during = {}) {
    State& s = state();
    s.sessionOnly = true;
    if (!keepReading) {
        s.store.reset();
        s.sessionWiped = true;   // what it held is out of reach: it reads as missing
    }
    report(faultOf(error), during);
}

SealedStore* open() {
    State& s = state();
    if (!s.opened) {
        s.opened = true;
        if (!s.settings) s.settings = StoreSettings::defaults();
        const auto warning = [](const std::string& message) { EncryptedLocalStore::warn(message); };
        const auto notice = [](const StoreFault& fault) { report(fault); };
        // Whether there is something to read (not a first start), before opening makes any file.
        std::error_code ec;
        const bool held = std::filesystem::exists(s.settings->keyPath(), ec) &&
                          std::filesystem::file_size(s.settings->databasePath(), ec) > 0 && !ec;
        try {
            s.store = std::make_unique<SealedStore>(*s.settings, warning, notice);
        } catch (const StoreError& error) {
            // A store that cannot be written (a read-only folder, a full device) is read as it
            // stands: what it holds stays readable, the session's writes stay in memory. The
            // system's reason is not needed for that: whatever failed, a store that holds
            // something and reads is read (a read-only folder makes the database engine fail
            // on its side files with no word of permissions).
            const bool cannotWrite =
                error.reason() == StoreError::Reason::ReadOnly || error.reason() == StoreError::Reason::NoSpace;
            if (!cannotWrite && !held) {
                goWithout(error, false);
                return nullptr;
            }
            s.sessionOnly = true;
            if (cannotWrite) report(faultOf(error));
            try {
                s.store = std::make_unique<SealedStore>(*s.settings, warning, notice, SealedStore::Access::ReadOnly);
            } catch (const StoreError& readError) {
                goWithout(error, false);
                // Nothing to read is no loss (a first start); files that are there and do not read are.
                if (cannotWrite && held)
                    report(faultOf(StoreError(readError.what(), StoreError::Reason::Other, readError.path())));
                return nullptr;
            }
            // It reads but could not be opened to write: told as a store that cannot be written.
            if (!cannotWrite) report(faultOf(StoreError(error.what(), StoreError::Reason::ReadOnly, error.path())));
        }
    }
    return s.store.get();
}

// Runs a write on the store while the session still writes to it; false when it does not (any
// more), and the caller keeps the value in memory.
template <class F>
bool written(const std::string& name, F&& write) {
    State& s = state();
    SealedStore* store = open();
    if (s.sessionOnly || !store) return false;
    try {
        if (s.writeFault)
            if (const int error = s.writeFault(name))
                throw StoreError("the device store " + s.settings->databasePath() + " failed: " + std::strerror(error),
                                 StoreError::reasonOf(error), s.settings->databasePath());
        write(*store);
        return true;
    } catch (const StoreError& error) {
        goWithout(error, true, name.empty() ? std::string() : " (writing " + SealedStore::printableName(name) + ")");
        return false;
    }
}

std::string randomInstallId() {
    unsigned char raw[16];
    if (sodium_init() >= 0) randombytes_buf(raw, sizeof raw);
    char hex[2 * sizeof raw + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return std::string(hex, 2 * sizeof raw);
}

void forgetSession() {
    State& s = state();
    s.store.reset();
    s.opened = false;
    s.sessionOnly = false;
    s.session.clear();
    s.sessionWiped = false;
    s.sessionInstallId.clear();
    s.told.clear();
}

}  // namespace

void EncryptedLocalStore::configure(const StoreSettings& settings) {
    close();
    state().settings = settings;
}

void EncryptedLocalStore::setItem(const std::string& name, const Bytes& bytes) {
    if (!written(name, [&](SealedStore& store) { store.setItem(name, bytes); })) state().session[name] = bytes;
}

std::optional<EncryptedLocalStore::Bytes> EncryptedLocalStore::getItem(const std::string& name) {
    State& s = state();
    SealedStore* store = open();
    if (const auto it = s.session.find(name); it != s.session.end()) return it->second;
    if (s.sessionWiped || !store) return std::nullopt;
    try {
        return store->getItem(name);
    } catch (const StoreError& error) {
        goWithout(error, false);
        return std::nullopt;
    }
}

void EncryptedLocalStore::removeItem(const std::string& name) {
    if (!written(name, [&](SealedStore& store) { store.removeItem(name); })) state().session[name] = std::nullopt;
}

void EncryptedLocalStore::reset() {
    if (written({}, [](SealedStore& store) { store.reset(); })) return;
    state().session.clear();
    state().sessionWiped = true;
}

std::string EncryptedLocalStore::installId() {
    State& s = state();
    std::string id;
    if (written({}, [&](SealedStore& store) { id = store.installId(); })) return id;
    if (s.sessionInstallId.empty()) {
        // The one the database holds when it still reads; else one for this session alone.
        if (s.store && !s.sessionWiped) {
            try {
                s.sessionInstallId = s.store->installId();
            } catch (const StoreError&) {
            }
        }
        if (s.sessionInstallId.empty()) s.sessionInstallId = randomInstallId();
    }
    return s.sessionInstallId;
}

void EncryptedLocalStore::setWarningHandler(std::function<void(const std::string&)> handler) {
    state().warning = std::move(handler);
}

void EncryptedLocalStore::warn(const std::string& message) {
    if (state().warning)
        state().warning(message);
    else
        std::fprintf(stderr, "[Store] %s\n", message.c_str());
}

void EncryptedLocalStore::warnDroppedEntry(const std::string& why, const std::string& name) {
    warn("dropped an entry that " + why + ": " + SealedStore::printableName(name));
}

void EncryptedLocalStore::setFaultHandler(FaultHandler handler) {
    State& s = state();
    s.faultHandler = std::move(handler);
    if (!s.faultHandler) return;
    const std::vector<StoreFault> waiting = std::move(s.waitingFaults);
    s.waitingFaults.clear();
    for (const auto& fault : waiting) s.faultHandler(fault);
}

bool EncryptedLocalStore::sessionOnly() { return state().sessionOnly; }

void EncryptedLocalStore::setWriteFaultForTests(std::function<int(const std::string& name)> hook) {
    state().writeFault = std::move(hook);
}

void EncryptedLocalStore::close() { forgetSession(); }

void EncryptedLocalStore::resetForTests() {
    forgetSession();
    state().settings.reset();
    state().warning = nullptr;
    state().faultHandler = nullptr;
    state().waitingFaults.clear();
    state().writeFault = nullptr;
}

}  // namespace platform::store
