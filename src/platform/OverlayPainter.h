#pragma once
// Paints a host's overlay into a framebuffer with GL: the part of the framebuffer the visible
// layers cover is read back, the layers are composed over it on the CPU, and the result is copied
// back, drawn texel for pixel by a program of the painter's own (where the context builds none, it
// is blitted: a blit into a window is a draw of the driver's own, whose programs the driver
// compiles again at every start). The context must be current; GL entry points come from the given
// getter (an OpenGL ES 3 or a desktop core context). The GL state is left as found.

#include <cstdint>
#include <functional>

namespace platform {

class Host;

class OverlayPainter {
public:
    using ProcGetter = std::function<void*(const char*)>;

    OverlayPainter() = delete;

    // What the painter keeps between paints into one context: the program that copies the composed
    // pixels into the framebuffer (made at the first paint) with its uniforms' places.
    struct Kept {
        unsigned program = 0;
        unsigned vertexArray = 0;
        int picture = -1, origin = -1, box = -1;  // the program's uniforms
        bool refused = false;  // the context would not build the program: the pixels are blitted
    };
    // Draws host's visible overlay layers into the framebuffer of width x height pixels (GL rows
    // bottom up) whose top-left pixel is native stage pixel (0, 0). Without `kept` the paint makes
    // its program and deletes it after.
    static void paint(const Host& host, unsigned framebuffer, int width, int height, const ProcGetter& getProcAddress,
                      Kept* kept = nullptr);
    // Deletes what kept holds (its context current).
    static void release(Kept& kept, const ProcGetter& getProcAddress);
    // Fills the whole framebuffer with the opaque colour 0xRRGGBB.
    static void clear(unsigned framebuffer, std::uint32_t rgb, const ProcGetter& getProcAddress);
};

}  // namespace platform
