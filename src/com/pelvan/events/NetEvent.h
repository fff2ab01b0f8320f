#pragma once
// The event of the server protocol: an engine event whose data payload its sender sets after
// creating it (and may clear again later). The request dispatcher raises "event_send", "event_re",
// "error_broadcast", "error_service" and "net_timeout" with it; the push bridge "event_token" and
// "event_notification".

#include <string_view>

#include "engine/events/Event.h"
#include "platform/Value.h"

namespace com::pelvan::events {

class NetEvent : public engine::events::Event {
public:
    // A reply with a non-zero return code; data: the whole reply.
    static constexpr const char* ERROR_BROADCAST = "error_broadcast";
    // A transport fault; data: the fault information with "actions" added.
    static constexpr const char* ERROR_SERVICE = "error_service";
    // Nothing raises it.
    static constexpr const char* NET_LOADING = "net_loading";

    // Data is no value until the sender sets it.
    explicit NetEvent(std::string_view _type, bool _bubbles = false, bool _cancelable = false);

    // The payload (same as data()).
    void setData(platform::Value value) noexcept { engine::events::Event::setData(std::move(value)); }
};

}  // namespace com::pelvan::events
