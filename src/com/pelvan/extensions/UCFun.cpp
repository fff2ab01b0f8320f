/*
 * Finds the SDK's classes by name, builds one SDK object from them and keeps the results in a
 * single set of slots. The statics fill a slot when it is first asked for, and the registered
 * extension class only forwards method names to those statics, so both ways in share the same
 * object.
 */
#include "com/pelvan/extensions/UCFun.h"

#include <string>
#include <vector>

#include "platform/ExtensionRegistry.h"

namespace com::pelvan::extensions {

namespace {

using platform::Value;

struct Slots {
    Value instance;   // undefined until made
    Value sdk = Value::null();
    Value callbackEvent = Value::null();
    Value constants = Value::null();
    Value statusCode = Value::null();
};

Slots& slots() {
    static Slots s;
    return s;
}

// Only a found class fills the slot for good; a miss leaves it null, so a class registered later
// is picked up by the next call.
Value classIn(Value& slot, const char* name) {
    if (slot.isNullish()) {
        Value found = platform::ExtensionRegistry::lookUp(name);
        slot = platform::asExtension(found) ? found : Value::null();
    }
    return slot;
}

// The facade as an extension class: its statics by method name.
class UCFunClass : public platform::Extension {
public:
    std::string qualifiedTypeName() const override { return UCFun::NAME; }
    Value call(const std::string& method, const std::vector<Value>& args) override {
        if (method == "getInstance") return UCFun::getInstance();
        if (method == "getUCGameSDK") return UCFun::getUCGameSDK();
        if (method == "getCallbackEvent") return UCFun::getCallbackEvent();
        if (method == "getConstants") return UCFun::getConstants();
        if (method == "getStatusCode") return UCFun::getStatusCode();
        // The five names above ignore their arguments; other names get the base class's answer.
        return Extension::call(method, args);
    }
};

}  // namespace

Value UCFun::getInstance() {
    Slots& s = slots();
    if (s.instance.isNullish()) {
        // Without the class, or when construct gives nothing, the slot stays undefined and the
        // next call tries again.
        if (auto cls = platform::asExtension(getUCGameSDK())) {
            auto made = cls->construct();
            if (made) s.instance = Value(std::static_pointer_cast<platform::Object>(made));
        }
    }
    return s.instance;
}

Value UCFun::getUCGameSDK() { return classIn(slots().sdk, UC_GAME_SDK); }
Value UCFun::getCallbackEvent() { return classIn(slots().callbackEvent, CALLBACK_EVENT); }
Value UCFun::getConstants() { return classIn(slots().constants, CONSTANTS); }
Value UCFun::getStatusCode() { return classIn(slots().statusCode, STATUS_CODE); }

void UCFun::registerClass() {
    platform::ExtensionRegistry::registerClass(NAME, [] { return std::make_shared<UCFunClass>(); });
}

// Puts the slots back to their starting values, so the next getInstance constructs a new SDK
// object.
void UCFun::resetForTests() { slots() = Slots(); }

}  // namespace com::pelvan::extensions
