#pragma once
// A bag of named values that a control applies to one of its children (label properties, skin
// properties ...). Names enumerate in the order they were first set; every assignment, also of
// the value held, calls every change callback with the proxy and the name. Values are dynamic:
// numbers, strings, or display objects and formats as references.
//
//   auto proxy = PropertyProxy::fromObject(Value::newObject({{"alpha", 0.5}}), onChange);
//   proxy->setProperty("textFormat", Value(format));
//   proxy->applyTo(label);   // through the label's property table

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace lattice::core {

// A native object, so that selectors and Values can hold one as a reference.
class PropertyProxy : public platform::Object {
public:
    using OnChangeCallback = std::function<void(PropertyProxy* proxy, const std::string& name)>;
    using CallbackId = std::uint64_t;
    using Entry = std::pair<std::string, platform::Value>;

    // With a first change callback when given (its handle is the first one, see callbackIds).
    explicit PropertyProxy(OnChangeCallback onChangeCallback = nullptr);

    // A new proxy holding a copy of every member of an anonymous object (none for anything else,
    // null included).
    static std::shared_ptr<PropertyProxy> fromObject(const platform::Value& source,
                                                     OnChangeCallback onChangeCallback = nullptr);

    // Stores the value (a new name goes last) and calls every callback with (this, name).
    void setProperty(std::string_view name, platform::Value value);
    // The value stored under the name, or undefined.
    platform::Value getProperty(std::string_view name) const;
    bool hasProperty(std::string_view name) const noexcept;
    // The names and values in first-set order.
    const std::vector<Entry>& entries() const noexcept { return mEntries; }
    bool empty() const noexcept { return mEntries.empty(); }

    // Returns the handle that removes the callback.
    CallbackId addOnChangeCallback(OnChangeCallback callback);
    // Nothing when no callback has that handle.
    void removeOnChangeCallback(CallbackId id);
    // The handles of the callbacks held, in the order they were added.
    std::vector<CallbackId> callbackIds() const;

    // Writes every stored value, in order, to the target's property of that name (an anonymous
    // object or a native object with a property table; see PropertiesByName.h for the errors).
    void applyTo(const platform::Value& target) const;

private:
    std::vector<Entry> mEntries;
    std::vector<std::pair<CallbackId, OnChangeCallback>> mCallbacks;
    CallbackId mNextId = 1;
};

}  // namespace lattice::core
