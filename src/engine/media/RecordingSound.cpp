/*
 * Counts each play even without a log; sounds sharing one log record their order.
 */
#include "engine/media/RecordingSound.h"

namespace engine::media {

RecordingSound::RecordingSound(std::string name, std::shared_ptr<Log> log)
    : mName(std::move(name)), mLog(std::move(log)) {}

void RecordingSound::play() {
    ++mPlayCount;
    if (mLog) mLog->push_back(mName);
}

}  // namespace engine::media
