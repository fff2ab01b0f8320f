#pragma once
// A GpuStage for unit tests: it hands out RecordingGpuContexts and lets a test decide what the device
// does. Requests are answered asynchronously: the "gpuContextCreate" or "error" event is queued and
// sent by deliverPending(), as a real surface would on a later turn of the event loop.
//
//   auto stage = std::make_shared<RecordingGpuStage>();
//   stage->refuseProfile("baselineExtended");   // requestGpuContext throws GpuError at once
//   stage->failRequests(3702, "no GPU");         // the next requests end in an "error" event
//   stage->deliverPending();                     // sends what is queued
//   stage->loseContext();                        // driverInfo "Disposed"; a new context follows

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuStage.h"

namespace platform::gpu {

class RecordingGpuContext;
class RecordingGpuLog;

class RecordingGpuStage : public GpuStage {
public:
    explicit RecordingGpuStage(std::shared_ptr<RecordingGpuLog> log = nullptr);
    ~RecordingGpuStage() override;

    std::shared_ptr<GpuContext> gpuContext() const override;
    void requestGpuContext(std::string_view renderMode, std::string_view profile) override;
    void setX(double value) override;
    void setY(double value) override;

    // --- test controls
    // requestGpuContext with this profile throws GpuError at once.
    void refuseProfile(std::string_view profile);
    // Requests answered from now on end in an "error" event with this id and text.
    void failRequests(int errorID, std::string text);
    // Requests answered from now on create a context again.
    void acceptRequests();
    // Sends the queued events in order; returns how many were sent.
    int deliverPending();
    bool hasPending() const noexcept { return !pending_.empty(); }
    // The device loses the context: it reads "Disposed" from now on. With restore, a new context of
    // the same profile is queued and announced by the next deliverPending().
    void loseContext(bool restore = true);
    // Sends an "error" event at once.
    void sendError(int errorID, std::string text);
    // Puts a live context on the surface at once, without any event (a context owned by someone else).
    std::shared_ptr<RecordingGpuContext> createContextNow(std::string profile = "baseline");
    // From now on the stage answers by itself, as a real surface does: each request is sent on a
    // later turn of the main loop (a timer), so a whole program can run on it.
    void answerOnLaterTurns();

    std::shared_ptr<RecordingGpuContext> recordingContext() const { return context_; }
    const std::shared_ptr<RecordingGpuLog>& log() const noexcept { return log_; }
    int requestCount() const noexcept { return requests_; }
    int contextsCreated() const noexcept { return contextsCreated_; }

private:
    struct Pending {
        bool error;
        std::string profile;
        int errorID;
        std::string text;
    };

    void scheduleDelivery();

    std::shared_ptr<RecordingGpuLog> log_;
    std::shared_ptr<RecordingGpuContext> context_;
    std::vector<std::string> refused_;
    std::vector<Pending> pending_;
    std::string failText_;
    int failErrorID_ = 0;
    bool failing_ = false;
    bool answersByItself_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int requests_ = 0;
    int contextsCreated_ = 0;
};

}  // namespace platform::gpu
