#pragma once
// A short MP3 of digital silence, written from one fixed frame (no encoder): MPEG-1 layer III,
// 44100 Hz, mono, 32 kbit/s, every frame 104 bytes of which all but the header are zero. A frame
// with zero side information decodes to 1152 zero samples.

#include <cstdint>
#include <vector>

namespace standin {

struct SilentMp3 {
    static constexpr int kSampleRate = 44100;
    static constexpr int kSamplesPerFrame = 1152;
    static constexpr int kFrameBytes = 104;  // 144 * 32000 / 44100, no padding
    static constexpr int kFrames = 20;       // 23040 samples, about 0.52 s

    static std::vector<std::uint8_t> bytes(int frames = kFrames);
    static double seconds(int frames = kFrames) { return double(frames) * kSamplesPerFrame / kSampleRate; }
};

}  // namespace standin
