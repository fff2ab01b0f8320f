/*
 * Creates contexts from a zero-delay timer and announces the outcome by an event. A request, a
 * context asking to be recreated and a test loss all meet in scheduleCreate. The timer and the
 * context's callback hold alive_ weakly, so that either can fire after the stage is gone without
 * touching it.
 */
#include "platform/gpu/GlStage.h"

#include <cmath>

#include "platform/Host.h"
#include "platform/gpu/GlContext.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuProfile.h"
#include "platform/gpu/GpuRenderMode.h"
#include "platform/utils/TimerQueue.h"

namespace platform::gpu {

GlStage::GlStage(Host& host) : host_(host) {}

GlStage::~GlStage() {
    *alive_ = false;
    if (context_) context_->dispose(false);
}

std::shared_ptr<GpuContext> GlStage::gpuContext() const { return context_; }

void GlStage::requestGpuContext(std::string_view renderMode, std::string_view profile) {
    if (!GpuProfile::isValid(profile)) throw GpuError("requestGpuContext: unknown profile \"" + std::string(profile) + "\"");
    if (renderMode != GpuRenderMode::AUTO && renderMode != GpuRenderMode::SOFTWARE)
        throw GpuError("requestGpuContext: unknown render mode \"" + std::string(renderMode) + "\"");
    profile_ = std::string(profile);
    scheduleCreate();
}

void GlStage::setX(double value) {
    GpuStage::setX(value);
    // The host takes both coordinates together, so each setter sends the pair. Halves round away
    // from zero: 10.5 becomes 11, and -10.5 becomes -11.
    host_.setBackBufferPosition(int(std::lround(x())), int(std::lround(y())));
}

void GlStage::setY(double value) {
    GpuStage::setY(value);
    host_.setBackBufferPosition(int(std::lround(x())), int(std::lround(y())));
}

void GlStage::scheduleCreate() {
    // Several requests before the timer fires give one context and one event, with the profile of
    // the last request, as profile_ is read only then.
    if (pending_) return;
    pending_ = true;
    std::weak_ptr<bool> alive = alive_;
    platform::utils::setTimeout([this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        // Cleared before the creation, so that a listener of either event can request again.
        pending_ = false;
        std::shared_ptr<GlContext> created;
        try {
            std::weak_ptr<bool> stageAlive = alive_;
            created = std::make_shared<GlContext>(host_, profile_, [this, stageAlive](bool recreate) {
                if (recreate && !stageAlive.expired()) scheduleCreate();
            });
        } catch (const std::exception& e) {
            GpuStageEvent error(GpuStageEvent::ERROR, GpuStageEvent::NO_CONTEXT_AVAILABLE, e.what());
            dispatchEvent(error);
            return;
        }
        // Stored before the event goes out, so that a listener finds the new context through
        // gpuContext().
        context_ = created;
        GpuStageEvent event(GpuStageEvent::CONTEXT_CREATE);
        dispatchEvent(event);
    }, 0);
}

void GlStage::loseContextForTests() {
    if (!context_) return;
    context_->loseDevice();
    scheduleCreate();
}

}  // namespace platform::gpu
