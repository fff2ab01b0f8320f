#include "com/pelvan/extensions/EventDispatcherExt.h"

namespace com::pelvan::extensions {

void EventDispatcherExt::callBack(const platform::ExtensionEvent& event) {
    // A copy: the handler may replace or clear the forwarder while it runs.
    Handler handler = s_callBack;
    if (handler) handler(event);
}

const platform::ExtensionListener& EventDispatcherExt::listener() {
    static const platform::ExtensionListener relay = platform::makeExtensionListener(&EventDispatcherExt::callBack);
    return relay;
}

void EventDispatcherExt::listenTo(const std::shared_ptr<platform::Extension>& object) {
    if (object) object->addEventListener("status", listener());
}

void EventDispatcherExt::resetForTests() { s_callBack = nullptr; }

}  // namespace com::pelvan::extensions
