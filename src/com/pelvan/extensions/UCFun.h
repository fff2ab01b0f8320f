#pragma once
// The facade over the classes of the UC game SDK (channel "tvuc"): the SDK class, its call-back
// event, constants and status-code classes, each looked up by qualified name on first use and kept
// once found, and the one SDK object made from the SDK class.
//
// The channel code reaches the facade as the channel's main extension class (registered under
// NAME): "getInstance", "getUCGameSDK", "getCallbackEvent", "getConstants" and "getStatusCode"
// called on it answer as the statics here.

#include <memory>

#include "platform/Value.h"

namespace com::pelvan::extensions {

class UCFun {
public:
    UCFun() = delete;

    static constexpr const char* NAME = "com.pelvan.extensions::UCFun";
    static constexpr const char* UC_GAME_SDK = "cn.uc.gamesdk.ext::UCGameSDK";
    static constexpr const char* CALLBACK_EVENT = "cn.uc.gamesdk.ext::CallbackEvent";
    static constexpr const char* CONSTANTS = "cn.uc.gamesdk.ext::Constants";
    static constexpr const char* STATUS_CODE = "cn.uc.gamesdk.ext::StatusCode";

    // The SDK object, made once from the SDK class with no arguments; undefined while the class
    // is missing.
    static platform::Value getInstance();
    // Each class, or null while no class has its name (looked up again on the next call).
    static platform::Value getUCGameSDK();
    static platform::Value getCallbackEvent();
    static platform::Value getConstants();
    static platform::Value getStatusCode();

    // Registers the facade as an extension class under NAME.
    static void registerClass();
    static void resetForTests();
};

}  // namespace com::pelvan::extensions
