#pragma once
// A sound for unit tests: playing it writes a line such as "play main 45 0 0.8" (name, start ms,
// loops, volume) into a shared log, and its channels log "stop main" and "volume main 0.5". A test
// ends a channel with finish(), which delivers "soundComplete" as the mixer would on the main loop.

#include <memory>
#include <string>
#include <vector>

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace platform::media {

class RecordingSoundChannel;

class RecordingSound : public Sound {
public:
    using Log = std::vector<std::string>;

    RecordingSound(std::string name, double lengthMs, std::shared_ptr<Log> log);

    double length() const override { return mLength; }
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1.0) override;

    const std::string& name() const noexcept { return mName; }
    // Channels in the order played.
    const std::vector<std::shared_ptr<RecordingSoundChannel>>& channels() const noexcept { return mChannels; }

    // A decoder for Sound::setDecoderForTests: the bytes are the sound's name as text, optionally
    // followed by ":" and its length in ms (default 1000); "bad" and empty bytes are refused.
    static Sound::Decoder decoder(std::shared_ptr<Log> log);

private:
    std::string mName;
    double mLength;
    std::shared_ptr<Log> mLog;
    std::vector<std::shared_ptr<RecordingSoundChannel>> mChannels;
};

class RecordingSoundChannel : public SoundChannel {
public:
    RecordingSoundChannel(std::string name, double volume, std::shared_ptr<RecordingSound::Log> log);

    void stop() override;
    double volume() const override { return mVolume; }
    void setVolume(double volume) override;

    bool stopped() const noexcept { return mStopped; }
    // Ends the sound as if it had played out: "soundComplete" unless stopped.
    void finish();

private:
    std::string mName;
    double mVolume;
    std::shared_ptr<RecordingSound::Log> mLog;
    bool mStopped = false;
};

}  // namespace platform::media
