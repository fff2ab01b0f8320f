#pragma once
// The event class of the server protocol: a plain event with a data payload, which its sender sets
// after construction. The dispatcher raises "event_send", "event_re", "error_broadcast",
// "error_service" and "net_timeout" as NetEvents.

#include <string_view>

#include "engine/events/Event.h"
#include "platform/Value.h"

namespace com::pelvan::events {

class NetEvent : public engine::events::Event {
public:
    static constexpr std::string_view ERROR_BROADCAST = "error_broadcast";
    static constexpr std::string_view ERROR_SERVICE = "error_service";
    static constexpr std::string_view NET_LOADING = "net_loading";

    explicit NetEvent(std::string_view _type, bool _bubbles = false, bool _cancelable = false);

    bool cancelable() const noexcept { return cancelable_; }

    // The payload; no value until the sender sets it.
    void setData(platform::Value value) noexcept { Event::setData(std::move(value)); }

private:
    bool cancelable_;
};

}  // namespace com::pelvan::events
