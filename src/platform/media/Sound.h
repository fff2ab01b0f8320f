#pragma once
// A decoded sound (an MP3, the one format the mixer reads): its length, and play() from a start
// position with a loop count and a volume, answering the playing channel (null when nothing can play:
// no audio device, or every mixing channel busy).
//
// Sounds are made by fromBytes(), which decodes with the installed decoder: the mixer's by default,
// a recording fake in unit tests (setDecoderForTests).

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/Value.h"

namespace platform::utils { class ByteArray; }

namespace platform::media {

class SoundChannel;

class SoundDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Sound : public platform::Object {
public:
    ~Sound() override = default;
    std::string qualifiedTypeName() const override { return "platform.media::Sound"; }

    // Length in milliseconds.
    virtual double length() const = 0;
    // Plays from startMs into the sound, `loops` extra times after the first (0: once), at the volume
    // (clamped into 0..1).
    virtual std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1.0) = 0;

    // Decodes the whole buffer; raises SoundDecodeError for bytes that are no sound.
    using Decoder = std::function<std::shared_ptr<Sound>(const platform::utils::ByteArray& bytes)>;
    static std::shared_ptr<Sound> fromBytes(const platform::utils::ByteArray& bytes);
    // Null restores the mixer's decoder.
    static void setDecoderForTests(Decoder decoder);
};

}  // namespace platform::media
