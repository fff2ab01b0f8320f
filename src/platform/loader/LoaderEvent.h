#pragma once
// The outcome of a picture or byte load, as its listeners and the image loader's "error" event
// receive it: "complete", "ioError" (a failed transfer, an HTTP error status, a time-out, bytes that
// do not decode) or "securityError" (an address the load policy refuses, a body or picture over a
// cap), with the runtime's error text.

#include <string>

#include "platform/Value.h"

namespace platform::loader {

class LoaderEvent : public platform::Object {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    LoaderEvent(std::string type, std::string text = {}, int errorID = 0)
        : type(std::move(type)), text(std::move(text)), errorID(errorID) {}

    std::string qualifiedTypeName() const override {
        if (type == IO_ERROR) return "platform.events::IOErrorEvent";
        if (type == SECURITY_ERROR) return "platform.events::SecurityErrorEvent";
        return "platform.events::Event";
    }

    const std::string type;
    const std::string text;
    const int errorID;
};

}  // namespace platform::loader
