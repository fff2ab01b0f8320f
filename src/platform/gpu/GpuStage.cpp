/*
 * Forwards a stage's listener calls to one ListenerList and sends events through it.
 */
#include "platform/gpu/GpuStage.h"

#include <utility>

namespace platform::gpu {

GpuStage::~GpuStage() = default;

GpuStage::ListenerHandle GpuStage::addEventListener(std::string_view type, Listener listener, int priority) {
    return listeners_.add(type, std::move(listener), priority);
}

void GpuStage::removeEventListener(ListenerHandle handle) { listeners_.remove(handle); }

bool GpuStage::hasEventListener(std::string_view type) const { return listeners_.has(type); }

void GpuStage::dispatchEvent(GpuStageEvent& event) {
    // The predicate reads the same event object that the listeners receive, so a
    // stopImmediatePropagation() made by one of them shows here.
    listeners_.dispatchUntil(event.type(), [&event] { return event.isImmediatePropagationStopped(); }, event);
}

}  // namespace platform::gpu
