#pragma once
// Paints a host's overlay into a framebuffer with GL: the part of the framebuffer the visible
// layers cover is read back, the layers are composed over it on the CPU, and the result is copied
// back. The context must be current; GL entry points come from the given getter (an OpenGL ES 3 or
// a desktop core context). The GL state is left as found.

#include <cstdint>
#include <functional>

namespace platform {

class Host;

class OverlayPainter {
public:
    using ProcGetter = std::function<void*(const char*)>;

    OverlayPainter() = delete;

    // Draws host's visible overlay layers into the framebuffer of width x height pixels (GL rows
    // bottom up) whose top-left pixel is native stage pixel (0, 0).
    static void paint(const Host& host, unsigned framebuffer, int width, int height, const ProcGetter& getProcAddress);
    // Fills the whole framebuffer with the opaque colour 0xRRGGBB.
    static void clear(unsigned framebuffer, std::uint32_t rgb, const ProcGetter& getProcAddress);
};

}  // namespace platform
