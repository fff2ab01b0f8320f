#include "platform/gpu/GpuStage.h"

#include <algorithm>

namespace platform::gpu {

GpuStage::~GpuStage() = default;

GpuStage::ListenerHandle GpuStage::addEventListener(std::string_view type, Listener listener, int priority) {
    const ListenerHandle handle = nextHandle_++;
    // Keep the list sorted by descending priority, stable for equal priorities.
    auto pos = std::find_if(listeners_.begin(), listeners_.end(),
                            [priority](const Entry& e) { return e.priority < priority; });
    listeners_.insert(pos, Entry{std::string(type), std::move(listener), priority, handle});
    return handle;
}

void GpuStage::removeEventListener(ListenerHandle handle) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [handle](const Entry& e) { return e.handle == handle; });
    if (it != listeners_.end()) listeners_.erase(it);
}

bool GpuStage::hasEventListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [type](const Entry& e) { return e.type == type; });
}

void GpuStage::dispatchEvent(GpuStageEvent& event) {
    // Snapshot the handles first: listeners may add or remove listeners while they run.
    std::vector<ListenerHandle> handles;
    for (const Entry& e : listeners_)
        if (e.type == event.type()) handles.push_back(e.handle);
    for (ListenerHandle h : handles) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [h](const Entry& e) { return e.handle == h; });
        if (it == listeners_.end()) continue;
        Listener call = it->listener;  // the entry may be erased while the listener runs
        call(event);
        if (event.isImmediatePropagationStopped()) break;
    }
}

}  // namespace platform::gpu
