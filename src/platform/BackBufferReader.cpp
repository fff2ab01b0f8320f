/*
 * Copies a rectangle of pixels out of GL with one glReadPixels and repacks them into a new bitmap.
 * The read borrows shared context state: the read framebuffer, the pack alignment and the pack
 * buffer are saved, replaced for the read and put back before the conversion starts. The
 * conversion then works on client memory alone, turning both the row order and the byte order.
 */
#include "platform/BackBufferReader.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/Host.h"
#include "platform/display/BitmapData.h"

namespace platform {

std::shared_ptr<display::BitmapData> readFramebuffer(unsigned framebuffer, int x, int y, int width, int height,
                                                     const std::function<void*(const char*)>& getProcAddress) {
    using GetIntegerv = void (*)(GLenum, GLint*);
    using BindFramebuffer = void (*)(GLenum, GLuint);
    using PixelStorei = void (*)(GLenum, GLint);
    using ReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    auto getIntegerv = reinterpret_cast<GetIntegerv>(getProcAddress("glGetIntegerv"));
    auto bindFramebuffer = reinterpret_cast<BindFramebuffer>(getProcAddress("glBindFramebuffer"));
    auto pixelStorei = reinterpret_cast<PixelStorei>(getProcAddress("glPixelStorei"));
    auto readPixels = reinterpret_cast<ReadPixels>(getProcAddress("glReadPixels"));
    if (!getIntegerv || !bindFramebuffer || !pixelStorei || !readPixels)
        throw HostError("read-back: the GL context lacks glReadPixels");

    GLint previousRead = 0, previousPack = 0, previousPackBuffer = 0;
    getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    getIntegerv(GL_PACK_ALIGNMENT, &previousPack);
    getIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &previousPackBuffer);
    using BindBuffer = void (*)(GLenum, GLuint);
    auto bindBuffer = reinterpret_cast<BindBuffer>(getProcAddress("glBindBuffer"));
    // While a pixel pack buffer is bound, glReadPixels takes its last argument as an offset into
    // that buffer, so it must be unbound for the bytes to land in rgba.
    if (previousPackBuffer && bindBuffer) bindBuffer(GL_PIXEL_PACK_BUFFER, 0);

    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4);
    bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows of four-byte pixels are multiples of 4 (width 3 gives 12 bytes), so this alignment adds
    // no padding and the vector's size fits.
    pixelStorei(GL_PACK_ALIGNMENT, 4);
    readPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    pixelStorei(GL_PACK_ALIGNMENT, previousPack);
    bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
    if (previousPackBuffer && bindBuffer) bindBuffer(GL_PIXEL_PACK_BUFFER, GLuint(previousPackBuffer));

    // GL rows run bottom up; the bitmap's top down. The colour stays as drawn (premultiplied).
    auto bitmap = std::make_shared<display::BitmapData>(width, height, true, 0);
    std::uint32_t* dst = bitmap->data();
    for (int r = 0; r < height; ++r) {
        // With height 3, r = 0 reads GL row 2 and r = 2 reads GL row 0.
        const std::uint8_t* src = rgba.data() + std::size_t(height - 1 - r) * width * 4;
        std::uint32_t* row = dst + std::size_t(r) * width;
        // Bytes R, G, B, A of 10 20 30 FF (hex) become the word 0xFF102030.
        for (int c = 0; c < width; ++c, src += 4)
            row[c] = (std::uint32_t(src[3]) << 24) | (std::uint32_t(src[0]) << 16) | (std::uint32_t(src[1]) << 8) | src[2];
    }
    return bitmap;
}

}  // namespace platform
