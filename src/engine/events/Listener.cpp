/*
 * Holds the parts of calling a listener that need Event's full definition, which the header only
 * forward-declares.
 */
#include "engine/events/Listener.h"

#include "platform/errors/TypeError.h"
#include "engine/events/Event.h"

namespace engine::events {

const platform::Value& Listener::eventData(Event* event) noexcept {
    // Static, since the returned reference must outlive this call.
    static const platform::Value null = nullptr;
    return event ? event->data() : null;
}

void Listener::throwCoercion(Event* event) {
    throw platform::errors::TypeError("Type Coercion failed: a listener cannot take " + event->toString());
}

}  // namespace engine::events
