#include "SilentMp3.h"

namespace standin {

std::vector<std::uint8_t> SilentMp3::bytes(int frames) {
    // Sync and MPEG-1 layer III without CRC; bit rate index 1 (32 kbit/s), 44100 Hz, no padding;
    // mono, no copyright, original, no emphasis.
    static const std::uint8_t header[4] = {0xFF, 0xFB, 0x10, 0xC4};
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(frames) * kFrameBytes);
    for (int i = 0; i < frames; ++i) {
        out.insert(out.end(), header, header + 4);
        out.insert(out.end(), kFrameBytes - 4, 0);
    }
    return out;
}

}  // namespace standin
