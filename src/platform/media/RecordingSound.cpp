/*
 * Stands in for real playback by writing text lines to a log that a decoder, its sounds and their
 * channels share. The decoder builds a sound from text bytes, play() logs and keeps a new channel,
 * and the channel logs its own later changes.
 */
#include "platform/media/RecordingSound.h"

#include <cstdlib>
#include <sstream>

#include "platform/utils/ByteArray.h"

namespace platform::media {

namespace {
// Stream formatting keeps log lines short: 45.0 gives "45", where std::to_string would give
// "45.000000".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

RecordingSound::RecordingSound(std::string name, double lengthMs, std::shared_ptr<Log> log)
    : mName(std::move(name)), mLength(lengthMs), mLog(std::move(log)) {}

std::shared_ptr<SoundChannel> RecordingSound::play(double startMs, int loops, double volume) {
    const double v = SoundChannel::clampVolume(volume);
    // The volume is logged as clamped, so 1.5 appears as 1; the start and loop count appear as
    // given.
    if (mLog) mLog->push_back("play " + mName + " " + number(startMs) + " " + std::to_string(loops) + " " + number(v));
    auto channel = std::make_shared<RecordingSoundChannel>(mName, v, mLog);
    mChannels.push_back(channel);
    return channel;
}

Sound::Decoder RecordingSound::decoder(std::shared_ptr<Log> log) {
    return [log](const platform::utils::ByteArray& bytes) -> std::shared_ptr<Sound> {
        std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.length());
        if (text.empty() || text == "bad") throw SoundDecodeError("not a sound");
        double length = 1000;
        // "main:2500" gives the name "main" and length 2500. The length is read first, because the
        // resize cuts it off.
        if (const auto colon = text.find(':'); colon != std::string::npos) {
            length = std::atof(text.c_str() + colon + 1);
            text.resize(colon);
        }
        return std::make_shared<RecordingSound>(text, length, log);
    };
}

RecordingSoundChannel::RecordingSoundChannel(std::string name, double volume, std::shared_ptr<RecordingSound::Log> log)
    : mName(std::move(name)), mVolume(volume), mLog(std::move(log)) {}

void RecordingSoundChannel::stop() {
    if (mLog) mLog->push_back("stop " + mName);
    mStopped = true;
}

void RecordingSoundChannel::setVolume(double volume) {
    mVolume = clampVolume(volume);
    if (mLog) mLog->push_back("volume " + mName + " " + number(mVolume));
}

void RecordingSoundChannel::finish() {
    // Nothing marks the channel as finished, so a second call delivers the event again.
    if (!mStopped) dispatchComplete();
}

}  // namespace platform::media
