#pragma once
// MPEG audio (MP3) to 16-bit samples, through libmpg123, and samples to the device's format.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::media {

// Interleaved 16-bit samples of `channels` channels at `rate` sample frames a second.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// Decodes the whole buffer. SoundDecodeError (Sound.h) when it holds no MPEG audio frame or
// decoding fails; a damaged frame within the stream is skipped as the decoder resyncs.
Pcm decodeMp3(const std::uint8_t* bytes, std::size_t size);

// The samples as `rate` sample frames a second in `channels` channels (the samples unchanged when
// they are so already); SoundDecodeError when they cannot be converted.
Pcm convertPcm(Pcm pcm, int rate, int channels);

}  // namespace platform::media
