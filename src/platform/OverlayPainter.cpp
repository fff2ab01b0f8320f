#include "platform/OverlayPainter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/BackBufferReader.h"
#include "platform/Host.h"
#include "platform/display/BitmapData.h"

namespace platform {

namespace {

struct Gl {
    void (*getIntegerv)(GLenum, GLint*) = nullptr;
    void (*getFloatv)(GLenum, GLfloat*) = nullptr;
    void (*getBooleanv)(GLenum, GLboolean*) = nullptr;
    GLboolean (*isEnabled)(GLenum) = nullptr;
    void (*enable)(GLenum) = nullptr;
    void (*disable)(GLenum) = nullptr;
    void (*bindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    void (*blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) = nullptr;
    void (*genTextures)(GLsizei, GLuint*) = nullptr;
    void (*deleteTextures)(GLsizei, const GLuint*) = nullptr;
    void (*bindTexture)(GLenum, GLuint) = nullptr;
    void (*activeTexture)(GLenum) = nullptr;
    void (*texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void (*pixelStorei)(GLenum, GLint) = nullptr;
    void (*texParameteri)(GLenum, GLenum, GLint) = nullptr;
    void (*bindBuffer)(GLenum, GLuint) = nullptr;
    void (*clearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*clear)(GLbitfield) = nullptr;
    void (*colorMask)(GLboolean, GLboolean, GLboolean, GLboolean) = nullptr;
    GLenum (*getError)() = nullptr;
    // For drawing the copy (optional: without them the copy is blitted).
    GLuint (*createShader)(GLenum) = nullptr;
    void (*shaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*) = nullptr;
    void (*compileShader)(GLuint) = nullptr;
    void (*getShaderiv)(GLuint, GLenum, GLint*) = nullptr;
    void (*deleteShader)(GLuint) = nullptr;
    GLuint (*createProgram)() = nullptr;
    void (*attachShader)(GLuint, GLuint) = nullptr;
    void (*linkProgram)(GLuint) = nullptr;
    void (*getProgramiv)(GLuint, GLenum, GLint*) = nullptr;
    void (*deleteProgram)(GLuint) = nullptr;
    void (*useProgram)(GLuint) = nullptr;
    GLint (*getUniformLocation)(GLuint, const GLchar*) = nullptr;
    void (*uniform1i)(GLint, GLint) = nullptr;
    void (*uniform2i)(GLint, GLint, GLint) = nullptr;
    void (*uniform4f)(GLint, GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*genVertexArrays)(GLsizei, GLuint*) = nullptr;
    void (*deleteVertexArrays)(GLsizei, const GLuint*) = nullptr;
    void (*bindVertexArray)(GLuint) = nullptr;
    void (*bindSampler)(GLuint, GLuint) = nullptr;
    void (*viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*drawArrays)(GLenum, GLint, GLsizei) = nullptr;

    explicit Gl(const OverlayPainter::ProcGetter& get) {
        auto load = [&](auto& fn, const char* name) { fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(get(name)); };
        load(getIntegerv, "glGetIntegerv");
        load(getFloatv, "glGetFloatv");
        load(getBooleanv, "glGetBooleanv");
        load(isEnabled, "glIsEnabled");
        load(enable, "glEnable");
        load(disable, "glDisable");
        load(bindFramebuffer, "glBindFramebuffer");
        load(genFramebuffers, "glGenFramebuffers");
        load(deleteFramebuffers, "glDeleteFramebuffers");
        load(framebufferTexture2D, "glFramebufferTexture2D");
        load(blitFramebuffer, "glBlitFramebuffer");
        load(genTextures, "glGenTextures");
        load(deleteTextures, "glDeleteTextures");
        load(bindTexture, "glBindTexture");
        load(activeTexture, "glActiveTexture");
        load(texImage2D, "glTexImage2D");
        load(pixelStorei, "glPixelStorei");
        load(texParameteri, "glTexParameteri");
        load(bindBuffer, "glBindBuffer");
        load(clearColor, "glClearColor");
        load(clear, "glClear");
        load(colorMask, "glColorMask");
        load(getError, "glGetError");
        load(createShader, "glCreateShader");
        load(shaderSource, "glShaderSource");
        load(compileShader, "glCompileShader");
        load(getShaderiv, "glGetShaderiv");
        load(deleteShader, "glDeleteShader");
        load(createProgram, "glCreateProgram");
        load(attachShader, "glAttachShader");
        load(linkProgram, "glLinkProgram");
        load(getProgramiv, "glGetProgramiv");
        load(deleteProgram, "glDeleteProgram");
        load(useProgram, "glUseProgram");
        load(getUniformLocation, "glGetUniformLocation");
        load(uniform1i, "glUniform1i");
        load(uniform2i, "glUniform2i");
        load(uniform4f, "glUniform4f");
        load(genVertexArrays, "glGenVertexArrays");
        load(deleteVertexArrays, "glDeleteVertexArrays");
        load(bindVertexArray, "glBindVertexArray");
        load(bindSampler, "glBindSampler");
        load(viewport, "glViewport");
        load(drawArrays, "glDrawArrays");
    }
    bool draws() const {
        return createShader && shaderSource && compileShader && getShaderiv && deleteShader && createProgram &&
               attachShader && linkProgram && getProgramiv && deleteProgram && useProgram && getUniformLocation &&
               uniform1i && uniform2i && uniform4f && genVertexArrays && deleteVertexArrays && bindVertexArray &&
               bindSampler && viewport && drawArrays && texParameteri;
    }
    bool complete() const {
        return getIntegerv && getFloatv && getBooleanv && isEnabled && enable && disable && bindFramebuffer &&
               genFramebuffers && deleteFramebuffers && framebufferTexture2D && blitFramebuffer && genTextures &&
               deleteTextures && bindTexture && activeTexture && texImage2D && pixelStorei && bindBuffer &&
               clearColor && clear && colorMask && getError;
    }
};

// Restores, when it goes, the GL state the painter changes.
class SavedState {
public:
    explicit SavedState(const Gl& gl) : gl_(gl) {
        gl.getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        gl.getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        gl.getIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        gl.getIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        gl.getIntegerv(GL_UNPACK_ALIGNMENT, &alignment_);
        gl.getIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength_);
        gl.getIntegerv(GL_UNPACK_SKIP_ROWS, &skipRows_);
        gl.getIntegerv(GL_UNPACK_SKIP_PIXELS, &skipPixels_);
        gl.getIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer_);
        gl.getFloatv(GL_COLOR_CLEAR_VALUE, clearColour_);
        gl.getBooleanv(GL_COLOR_WRITEMASK, colourMask_);
        scissor_ = gl.isEnabled(GL_SCISSOR_TEST);
        gl.disable(GL_SCISSOR_TEST);
        gl.colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        gl.pixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.pixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl.pixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        gl.pixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    }
    ~SavedState() {
        gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read_));
        gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw_));
        gl_.activeTexture(GLenum(activeTexture_));
        gl_.bindTexture(GL_TEXTURE_2D, GLuint(texture_));
        gl_.pixelStorei(GL_UNPACK_ALIGNMENT, alignment_);
        gl_.pixelStorei(GL_UNPACK_ROW_LENGTH, rowLength_);
        gl_.pixelStorei(GL_UNPACK_SKIP_ROWS, skipRows_);
        gl_.pixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels_);
        gl_.bindBuffer(GL_PIXEL_UNPACK_BUFFER, GLuint(unpackBuffer_));
        gl_.clearColor(clearColour_[0], clearColour_[1], clearColour_[2], clearColour_[3]);
        gl_.colorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
        if (scissor_) gl_.enable(GL_SCISSOR_TEST);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    const Gl& gl_;
    GLint read_ = 0, draw_ = 0, activeTexture_ = GL_TEXTURE0, texture_ = 0;
    GLint alignment_ = 4, rowLength_ = 0, skipRows_ = 0, skipPixels_ = 0, unpackBuffer_ = 0;
    GLfloat clearColour_[4] = {0, 0, 0, 0};
    GLboolean colourMask_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean scissor_ = GL_FALSE;
};

// The rest of the state a draw of the copy touches, saved and put back around it.
class SavedDrawState {
public:
    explicit SavedDrawState(const Gl& gl) : gl_(gl) {
        gl.getIntegerv(GL_CURRENT_PROGRAM, &program_);
        gl.getIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        gl.getIntegerv(GL_SAMPLER_BINDING, &sampler_);
        gl.getIntegerv(GL_VIEWPORT, viewport_);
        for (std::size_t i = 0; i < kCaps.size(); ++i) {
            enabled_[i] = gl.isEnabled(kCaps[i]);
            gl.disable(kCaps[i]);
        }
    }
    ~SavedDrawState() {
        for (std::size_t i = 0; i < kCaps.size(); ++i)
            if (enabled_[i]) gl_.enable(kCaps[i]);
        gl_.viewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        gl_.bindSampler(0, GLuint(sampler_));
        gl_.bindVertexArray(GLuint(vertexArray_));
        gl_.useProgram(GLuint(program_));
    }
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    static constexpr std::array<GLenum, 9> kCaps = {GL_BLEND,
                                                    GL_DEPTH_TEST,
                                                    GL_STENCIL_TEST,
                                                    GL_CULL_FACE,
                                                    GL_DITHER,
                                                    GL_POLYGON_OFFSET_FILL,
                                                    GL_SAMPLE_ALPHA_TO_COVERAGE,
                                                    GL_SAMPLE_COVERAGE,
                                                    GL_RASTERIZER_DISCARD};
    const Gl& gl_;
    GLint program_ = 0, vertexArray_ = 0, sampler_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
    std::array<GLboolean, kCaps.size()> enabled_{};
};

// The copy's program: each pixel of the box takes its texel as it is (texelFetch at the pixel's own
// place, no filtering, no blending), so the framebuffer gets exactly the composed pixels.
GLuint buildProgram(const Gl& gl, bool es) {
    const char* version = es ? "#version 300 es\n" : "#version 330 core\n";
    static constexpr const char* kVertex =
        "uniform vec4 box;\n"  // left, bottom, right, top in clip space
        "void main() {\n"
        "    gl_Position = vec4((gl_VertexID & 1) == 0 ? box.x : box.z, (gl_VertexID & 2) == 0 ? box.y : box.w, 0.0, 1.0);\n"
        "}\n";
    static constexpr const char* kFragment =
        "precision highp float;\n"
        "precision highp int;\n"
        "uniform highp sampler2D picture;\n"
        "uniform ivec2 origin;\n"  // the box's bottom-left pixel
        "out vec4 colour;\n"
        "void main() { colour = texelFetch(picture, ivec2(gl_FragCoord.xy) - origin, 0); }\n";
    auto shader = [&](GLenum kind, const char* body) -> GLuint {
        const GLuint id = gl.createShader(kind);
        if (!id) return 0;
        const GLchar* parts[] = {version, body};
        gl.shaderSource(id, 2, parts, nullptr);
        gl.compileShader(id);
        GLint ok = GL_FALSE;
        gl.getShaderiv(id, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            gl.deleteShader(id);
            return 0;
        }
        return id;
    };
    const GLuint vertex = shader(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = vertex ? shader(GL_FRAGMENT_SHADER, kFragment) : 0;
    GLuint program = 0;
    if (vertex && fragment) {
        program = gl.createProgram();
        gl.attachShader(program, vertex);
        gl.attachShader(program, fragment);
        gl.linkProgram(program);
        GLint ok = GL_FALSE;
        gl.getProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            gl.deleteProgram(program);
            program = 0;
        }
    }
    if (vertex) gl.deleteShader(vertex);
    if (fragment) gl.deleteShader(fragment);
    return program;
}

// Draws the bound texture 0's w x h texels into the box of the bound draw framebuffer whose
// bottom-left pixel is (x, y); false when the program cannot be had (the caller then blits).
bool drawCopy(const Gl& gl, bool es, OverlayPainter::Kept& kept, int width, int height, int x, int y, int w, int h) {
    if (kept.refused || !gl.draws()) return false;
    if (!kept.program) {
        kept.program = buildProgram(gl, es);
        if (!kept.program) {
            kept.refused = true;
            while (gl.getError() != GL_NO_ERROR) {
            }
            return false;
        }
        gl.genVertexArrays(1, &kept.vertexArray);
        kept.picture = gl.getUniformLocation(kept.program, "picture");
        kept.origin = gl.getUniformLocation(kept.program, "origin");
        kept.box = gl.getUniformLocation(kept.program, "box");
    }
    const SavedDrawState saved(gl);
    // One level, no mipmaps: complete only so.
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.useProgram(kept.program);
    gl.bindVertexArray(kept.vertexArray);
    gl.bindSampler(0, 0);
    gl.uniform1i(kept.picture, 0);
    gl.uniform2i(kept.origin, x, y);
    const auto clip = [](int p, int size) { return float(2.0 * p / size - 1.0); };
    gl.uniform4f(kept.box, clip(x, width), clip(y, height), clip(x + w, width), clip(y + h, height));
    gl.viewport(0, 0, width, height);
    gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    return true;
}

}  // namespace

void OverlayPainter::paint(const Host& host, unsigned framebuffer, int width, int height,
                           const ProcGetter& getProcAddress, Kept* kept) {
    if (!host.overlayShown() || width < 1 || height < 1) return;
    // The part of the framebuffer the layers cover, in native stage pixels from the top left.
    const Host::PixelBox bounds = host.overlayBounds();
    const int x0 = std::max(0, bounds.left), y0 = std::max(0, bounds.top);
    const int x1 = std::min(width, bounds.right), y1 = std::min(height, bounds.bottom);
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;

    const Gl gl(getProcAddress);
    if (!gl.complete()) return;
    auto area = readFramebuffer(framebuffer, x0, height - y1, w, h, getProcAddress);
    host.composeOverlay(*area, x0, y0);

    // Back to GL's rows, bottom up, as BGRA bytes (premultiplied, as the framebuffer holds them): the
    // window's own channel order, in which a blit, where the pixels are blitted, costs the driver
    // fewer programs of its own than from RGBA.
    std::vector<std::uint8_t> bgra(std::size_t(w) * std::size_t(h) * 4);
    const std::uint32_t* src = area->data();
    for (int r = 0; r < h; ++r) {
        const std::uint32_t* row = src + std::size_t(h - 1 - r) * std::size_t(w);
        std::uint8_t* out = bgra.data() + std::size_t(r) * std::size_t(w) * 4;
        for (int c = 0; c < w; ++c, out += 4) {
            out[0] = std::uint8_t(row[c]);
            out[1] = std::uint8_t(row[c] >> 8);
            out[2] = std::uint8_t(row[c] >> 16);
            out[3] = std::uint8_t(row[c] >> 24);
        }
    }

    const SavedState saved(gl);
    GLuint texture = 0, source = 0;
    gl.activeTexture(GL_TEXTURE0);
    gl.genTextures(1, &texture);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    // GL ES takes BGRA as its own internal format (EXT_texture_format_BGRA8888); desktop GL refuses
    // that and takes BGRA rows into an RGBA8 texture; a GL ES without the extension takes RGBA alone.
    constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT, GL_BGRA
    while (gl.getError() != GL_NO_ERROR) {
    }
    gl.texImage2D(GL_TEXTURE_2D, 0, GLint(kBgra), w, h, 0, kBgra, GL_UNSIGNED_BYTE, bgra.data());
    if (gl.getError() != GL_NO_ERROR) {
        gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, kBgra, GL_UNSIGNED_BYTE, bgra.data());
        if (gl.getError() != GL_NO_ERROR) {
            for (std::size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
            gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bgra.data());
        }
    }
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    Kept once;
    Kept& programs = kept ? *kept : once;
    if (!drawCopy(gl, host.isGLES(), programs, width, height, x0, height - y1, w, h)) {
        gl.genFramebuffers(1, &source);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, source);
        gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gl.blitFramebuffer(0, 0, w, h, x0, height - y1, x1, height - y0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        gl.deleteFramebuffers(1, &source);
    }
    if (!kept) release(once, getProcAddress);
    gl.bindTexture(GL_TEXTURE_2D, 0);
    gl.deleteTextures(1, &texture);
}

void OverlayPainter::release(Kept& kept, const ProcGetter& getProcAddress) {
    const Gl gl(getProcAddress);
    if (kept.program && gl.deleteProgram) gl.deleteProgram(kept.program);
    if (kept.vertexArray && gl.deleteVertexArrays) gl.deleteVertexArrays(1, &kept.vertexArray);
    kept = Kept{};
}

void OverlayPainter::clear(unsigned framebuffer, std::uint32_t rgb, const ProcGetter& getProcAddress) {
    const Gl gl(getProcAddress);
    if (!gl.complete()) return;
    const SavedState saved(gl);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    gl.clearColor(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT);
}

}  // namespace platform
