#include "platform/store/EncryptedLocalStore.h"

#include "platform/store/SealedStore.h"

#include <cstdio>
#include <memory>

namespace platform::store {

namespace {

struct State {
    std::optional<StoreSettings> settings;
    std::unique_ptr<SealedStore> store;
    std::function<void(const std::string&)> warning;
};

State& state() {
    static State s;
    return s;
}

SealedStore& open() {
    State& s = state();
    if (!s.store) {
        if (!s.settings) s.settings = StoreSettings::defaults();
        s.store = std::make_unique<SealedStore>(
            *s.settings, [](const std::string& message) { EncryptedLocalStore::warn(message); });
    }
    return *s.store;
}

}  // namespace

void EncryptedLocalStore::configure(const StoreSettings& settings) {
    close();
    state().settings = settings;
}

void EncryptedLocalStore::setItem(const std::string& name, const Bytes& bytes) { open().setItem(name, bytes); }

std::optional<EncryptedLocalStore::Bytes> EncryptedLocalStore::getItem(const std::string& name) {
    return open().getItem(name);
}

void EncryptedLocalStore::removeItem(const std::string& name) { open().removeItem(name); }

void EncryptedLocalStore::reset() { open().reset(); }

std::string EncryptedLocalStore::installId() { return open().installId(); }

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

void EncryptedLocalStore::close() { state().store.reset(); }

void EncryptedLocalStore::resetForTests() {
    close();
    state().settings.reset();
    state().warning = nullptr;
}

}  // namespace platform::store
