#pragma once
// A sound for tests: playing it appends its name to a shared log instead of making a noise.

#include <memory>
#include <string>
#include <vector>

#include "engine/media/ISound.h"

namespace engine::media {

class RecordingSound : public ISound {
public:
    using Log = std::vector<std::string>;

    RecordingSound(std::string name, std::shared_ptr<Log> log);

    void play() override;

    const std::string& name() const noexcept { return mName; }
    int playCount() const noexcept { return mPlayCount; }

private:
    std::string mName;
    std::shared_ptr<Log> mLog;
    int mPlayCount = 0;
};

}  // namespace engine::media
