/*
 * Stores named values in a vector searched from the front, which keeps first-set order at the cost
 * of a linear lookup, and reports assignments to registered callbacks. Values wait here until
 * applyTo writes them to a target through the setters of PropertiesByName.
 */
#include "lattice/core/PropertyProxy.h"

#include "lattice/core/PropertiesByName.h"

namespace lattice::core {

PropertyProxy::PropertyProxy(OnChangeCallback onChangeCallback) {
    if (onChangeCallback) addOnChangeCallback(std::move(onChangeCallback));
}

std::shared_ptr<PropertyProxy> PropertyProxy::fromObject(const platform::Value& source,
                                                         OnChangeCallback onChangeCallback) {
    auto proxy = std::make_shared<PropertyProxy>(std::move(onChangeCallback));
    if (source.isObject() && source.object()) {
        // Written straight into the entries, so the new callback is not called for the initial
        // members.
        for (const auto& [key, value] : source.object()->members()) proxy->mEntries.emplace_back(key, value);
    }
    return proxy;
}

void PropertyProxy::setProperty(std::string_view name, platform::Value value) {
    bool found = false;
    for (Entry& entry : mEntries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            found = true;
            break;
        }
    }
    if (!found) mEntries.emplace_back(std::string(name), std::move(value));
    const std::string key(name);
    // A copy: a callback may add or remove callbacks.
    const auto callbacks = mCallbacks;
    // The value is already stored, so a callback reading the proxy sees the new one. A callback
    // removed during this round is still called in it; one added waits for the next assignment.
    for (const auto& [id, callback] : callbacks) callback(this, key);
}

platform::Value PropertyProxy::getProperty(std::string_view name) const {
    for (const Entry& entry : mEntries) {
        if (entry.first == name) return entry.second;
    }
    // A stored undefined looks the same as a missing name; hasProperty tells them apart.
    return platform::Value();
}

bool PropertyProxy::hasProperty(std::string_view name) const noexcept {
    for (const Entry& entry : mEntries) {
        if (entry.first == name) return true;
    }
    return false;
}

PropertyProxy::CallbackId PropertyProxy::addOnChangeCallback(OnChangeCallback callback) {
    // The number is used up even for an empty callback, which is not stored: if the second of
    // three is empty, callbackIds gives 1 and 3.
    const CallbackId id = mNextId++;
    if (callback) mCallbacks.emplace_back(id, std::move(callback));
    return id;
}

void PropertyProxy::removeOnChangeCallback(CallbackId id) {
    for (auto it = mCallbacks.begin(); it != mCallbacks.end(); ++it) {
        if (it->first == id) {
            mCallbacks.erase(it);
            return;
        }
    }
}

std::vector<PropertyProxy::CallbackId> PropertyProxy::callbackIds() const {
    std::vector<CallbackId> ids;
    for (const auto& entry : mCallbacks) ids.push_back(entry.first);
    return ids;
}

void PropertyProxy::applyTo(const platform::Value& target) const {
    setPropertiesByName(target, *this);
}

}  // namespace lattice::core
