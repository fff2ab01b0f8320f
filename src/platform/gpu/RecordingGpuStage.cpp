/*
 * Stands in for a stage by queueing context requests and answering them later, either when a test
 * calls deliverPending() or from a timer. A request fixes its outcome when it is made; delivery
 * then creates the context or sends the error event. Losing a context can queue a replacement
 * through the same path. The contexts created here share the stage's log.
 */
#include "platform/gpu/RecordingGpuStage.h"

#include <algorithm>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuProfile.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/utils/TimerQueue.h"

namespace platform::gpu {

RecordingGpuStage::RecordingGpuStage(std::shared_ptr<RecordingGpuLog> log)
    : log_(log ? std::move(log) : std::make_shared<RecordingGpuLog>()) {}

// Timer callbacks capture a raw this, so they check this flag before touching the stage.
RecordingGpuStage::~RecordingGpuStage() { *alive_ = false; }

std::shared_ptr<GpuContext> RecordingGpuStage::gpuContext() const { return context_; }

void RecordingGpuStage::requestGpuContext(std::string_view renderMode, std::string_view profile) {
    ++requests_;
    log_->record("requestGpuContext(" + std::string(renderMode) + ", " + std::string(profile) + ")");
    // An invalid or refused profile throws at once and queues nothing, while failRequests() leads
    // to an error event at delivery. The request is logged and counted before either check.
    if (!GpuProfile::isValid(profile)) throw GpuError("Invalid profile: " + std::string(profile), 2008);
    if (std::find(refused_.begin(), refused_.end(), profile) != refused_.end())
        throw GpuError("The profile is not supported: " + std::string(profile), 3702);
    // The error number and text are copied into the entry, so a later acceptRequests() does not
    // rescue a request already queued.
    if (failing_) pending_.push_back(Pending{true, std::string(profile), failErrorID_, failText_});
    else pending_.push_back(Pending{false, std::string(profile), 0, {}});
    scheduleDelivery();
}

// Schedules nothing by itself: requests queued earlier wait for deliverPending() or for the timer
// of a later request.
void RecordingGpuStage::answerOnLaterTurns() { answersByItself_ = true; }

void RecordingGpuStage::scheduleDelivery() {
    if (!answersByItself_) return;
    std::weak_ptr<bool> alive = alive_;
    // Each request sets its own timer, but the first to fire empties the queue; the others then
    // find nothing to send.
    platform::utils::setTimeout(
        [this, alive] {
            if (alive.expired() || !*alive.lock()) return;
            deliverPending();
        },
        0);
}

void RecordingGpuStage::setX(double value) {
    log_->record("gpuStage.x = " + RecordingGpuLog::number(value));
    GpuStage::setX(value);
}

void RecordingGpuStage::setY(double value) {
    log_->record("gpuStage.y = " + RecordingGpuLog::number(value));
    GpuStage::setY(value);
}

void RecordingGpuStage::refuseProfile(std::string_view profile) { refused_.emplace_back(profile); }

void RecordingGpuStage::failRequests(int errorID, std::string text) {
    failing_ = true;
    failErrorID_ = errorID;
    failText_ = std::move(text);
}

void RecordingGpuStage::acceptRequests() { failing_ = false; }

int RecordingGpuStage::deliverPending() {
    int sent = 0;
    while (!pending_.empty()) {
        Pending p = std::move(pending_.front());
        // Removed before dispatching, because a listener may request another context and so change
        // the vector. The loop picks up such a request too, and the returned count includes it.
        pending_.erase(pending_.begin());
        ++sent;
        if (p.error) {
            GpuStageEvent event(GpuStageEvent::ERROR, p.errorID, p.text);
            dispatchEvent(event);
        } else {
            // Set before the event goes out, so that a listener calling gpuContext() gets the new
            // context.
            context_ = std::make_shared<RecordingGpuContext>(log_, p.profile);
            ++contextsCreated_;
            GpuStageEvent event(GpuStageEvent::CONTEXT_CREATE);
            dispatchEvent(event);
        }
    }
    return sent;
}

void RecordingGpuStage::loseContext(bool restore) {
    if (!context_) return;
    log_->record("(device lost the context)");
    context_->markLost();
    if (restore) {
        // Queued as a success even while failRequests() is in force. Until delivery, gpuContext()
        // still returns the lost context.
        pending_.push_back(Pending{false, context_->profile(), 0, {}});
        scheduleDelivery();
    }
}

void RecordingGpuStage::sendError(int errorID, std::string text) {
    GpuStageEvent event(GpuStageEvent::ERROR, errorID, std::move(text));
    dispatchEvent(event);
}

// Skips the queue, the profile checks and the event, so listeners are not told and pending
// requests stay pending; delivering one later replaces this context.
std::shared_ptr<RecordingGpuContext> RecordingGpuStage::createContextNow(std::string profile) {
    context_ = std::make_shared<RecordingGpuContext>(log_, std::move(profile));
    ++contextsCreated_;
    return context_;
}

}  // namespace platform::gpu
