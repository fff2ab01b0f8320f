/*
 * Turns a context's state calls into OpenGL ES 3 calls. Setters validate their arguments and store
 * programs, buffers, textures and constants in members; drawTriangles then binds and uploads what
 * the program reads, skipping what its caches say GL already holds. A change of render target runs
 * bindTarget, applyScissor and applyCulling again, because viewport, y direction and winding
 * depend on it. Depth and stencil clears of the back buffer may wait until a depth-tested draw
 * could see them.
 */
#include "platform/gpu/GlContext.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/Host.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix3D.h"
#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GlIndexBuffer.h"
#include "platform/gpu/GlProgram.h"
#include "platform/gpu/GlRectangleTexture.h"
#include "platform/gpu/GlTexture.h"
#include "platform/gpu/GlTextureStorage.h"
#include "platform/gpu/GlVertexBuffer.h"
#include "platform/gpu/GpuCompareMode.h"
#include "platform/gpu/GpuContextBlendFactor.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuProgramType.h"
#include "platform/gpu/GpuTextureFormat.h"
#include "platform/gpu/GpuTriangleFace.h"
#include "platform/gpu/ShaderByteCode.h"

namespace platform::gpu {

namespace {

std::string str(std::string_view s) { return std::string(s); }

// Throws on an unknown name, so a caller that looks names up before touching GL leaves the former
// state in force.
unsigned blendFactor(std::string_view name) {
    using F = GpuContextBlendFactor;
    if (name == F::ZERO) return GL_ZERO;
    if (name == F::ONE) return GL_ONE;
    if (name == F::SOURCE_ALPHA) return GL_SRC_ALPHA;
    if (name == F::ONE_MINUS_SOURCE_ALPHA) return GL_ONE_MINUS_SRC_ALPHA;
    if (name == F::DESTINATION_ALPHA) return GL_DST_ALPHA;
    if (name == F::ONE_MINUS_DESTINATION_ALPHA) return GL_ONE_MINUS_DST_ALPHA;
    if (name == F::SOURCE_COLOR) return GL_SRC_COLOR;
    if (name == F::ONE_MINUS_SOURCE_COLOR) return GL_ONE_MINUS_SRC_COLOR;
    if (name == F::DESTINATION_COLOR) return GL_DST_COLOR;
    if (name == F::ONE_MINUS_DESTINATION_COLOR) return GL_ONE_MINUS_DST_COLOR;
    throw GpuError("setBlendFactors: unknown blend factor \"" + str(name) + "\"");
}

unsigned compareMode(std::string_view name) {
    using C = GpuCompareMode;
    if (name == C::ALWAYS) return GL_ALWAYS;
    if (name == C::NEVER) return GL_NEVER;
    if (name == C::LESS) return GL_LESS;
    if (name == C::LESS_EQUAL) return GL_LEQUAL;
    if (name == C::EQUAL) return GL_EQUAL;
    if (name == C::GREATER_EQUAL) return GL_GEQUAL;
    if (name == C::GREATER) return GL_GREATER;
    if (name == C::NOT_EQUAL) return GL_NOTEQUAL;
    throw GpuError("setDepthTest: unknown compare mode \"" + str(name) + "\"");
}

// v & (v - 1) removes the lowest set bit, so nothing remains of a power of two: 64 & 63 is 0,
// while 96 & 95 is 64. The first test rules out 0 and negative values.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

GlContext::GlContext(Host& host, std::string profile, std::function<void(bool)> onDisposed)
    : host_(host), device_(std::make_shared<GlDevice>(host)), onDisposed_(std::move(onDisposed)),
      profile_(std::move(profile)) {
    driverInfo_ = host.driverInfo();
    const bool extended = profile_ == "baselineExtended";
    maxVertexConstants_ = extended ? 250 : 128;
    maxFragmentConstants_ = extended ? 64 : 28;
    // Each register is four floats, so 250 registers take 1000 values, all zero until set.
    vertexConstants_.assign(std::size_t(maxVertexConstants_) * 4, 0.0f);
    fragmentConstants_.assign(std::size_t(maxFragmentConstants_) * 4, 0.0f);

    const GlFunctions& gl = device_->gl();
    gl.GenVertexArrays(1, &vertexArray_.name);
    device_->track(GlDevice::Kind::VertexArray, vertexArray_.name);
    gl.BindVertexArray(vertexArray_.name);
    // Mirrors GL's binding so that drawTriangles can skip binding the same array again.
    boundVertexArray_ = vertexArray_.name;
    // Blending stays enabled for good; factors ONE and ZERO simply replace the destination.
    // setBlendFactors therefore has only the factors to change.
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ZERO);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_FALSE);
    bindTarget();
}

GlContext::~GlContext() {
    // Gives up the device without calling onDisposed_, unlike dispose.
    if (!isLost()) device_->lose();
}

bool GlContext::isLost() const { return !device_->alive(); }

void GlContext::check(const char* operation) const { device_->checkAlive(operation); }

void GlContext::loseDevice() {
    device_->lose();
    driverInfo_ = std::string(DISPOSED);
    // The program, textures, attributes and target are plain pointers to objects of the lost
    // device, so they are all dropped here. Pending clears go too, since there is no buffer left
    // to apply them to.
    program_ = nullptr;
    depthTested_ = false;
    pendingDepth_.reset();
    pendingStencil_.reset();
    textures_.fill(nullptr);
    attributes_.fill({});
    target_ = nullptr;
}

// --- back buffer and frame ------------------------------------------------------------------

void GlContext::configureBackBuffer(int width, int height, int, bool, bool) {
    check("configureBackBuffer");
    if (width < 1 || height < 1 || width > device_->maxTextureSize() || height > device_->maxTextureSize())
        throw GpuError("configureBackBuffer: invalid size " + std::to_string(width) + "x" + std::to_string(height));
    // What a resize leaves of the depth and stencil is the host's: a clear still pending came first.
    clearPendingDepthStencil();
    host_.setBackBufferSize(width, height);
    // The viewport depends on the back buffer's size, so it has to be set again after the resize.
    bindTarget();
}

void GlContext::bindTarget() {
    const GlFunctions& gl = device_->gl();
    // Three cases: a texture with its own orientation uses its whole area, a texture standing in
    // for the back buffer uses the back buffer's place and size within it, and with no target the
    // host's framebuffer is used.
    if (ownWayUp()) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
        gl.Viewport(0, 0, target_->width(), target_->height());
    } else if (target_) {
        const Host::Origin origin = host_.backBufferOrigin();
        gl.BindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
        gl.Viewport(origin.x, origin.y, host_.backBufferWidth(), host_.backBufferHeight());
    } else {
        // In a window the back buffer is the part of the window at the stage's position.
        const Host::Origin origin = host_.backBufferOrigin();
        gl.BindFramebuffer(GL_FRAMEBUFFER, host_.defaultFramebuffer());
        gl.Viewport(origin.x, origin.y, host_.backBufferWidth(), host_.backBufferHeight());
    }
}

void GlContext::clear(double red, double green, double blue, double alpha, double depth, std::uint32_t stencil,
                      std::uint32_t mask) {
    check("clear");
    const GlFunctions& gl = device_->gl();
    bindTarget();
    unsigned bits = 0;
    // Colours and depth are limited to 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0.
    auto unit = [](double v) { return float(std::clamp(v, 0.0, 1.0)); };
    if (mask & GpuClearMask::COLOR) bits |= GL_COLOR_BUFFER_BIT;
    // The back buffer's depth and stencil, while nothing reads or writes them, are cleared later if
    // ever (GlContext.h); a texture drawn into has neither.
    const bool deferred = !target_ && !depthTested_;
    if (mask & GpuClearMask::DEPTH) {
        // A later deferred clear replaces the stored value, so however many clears come before the
        // first depth-tested draw, at most one is carried out for them.
        if (deferred) pendingDepth_ = unit(depth);
        else bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask & GpuClearMask::STENCIL) {
        // Only the low eight bits count: 0x1FF is stored as 255.
        if (deferred) pendingStencil_ = int(stencil & 0xFF);
        else bits |= GL_STENCIL_BUFFER_BIT;
    }
    gl.ClearColor(unit(red), unit(green), unit(blue), unit(alpha));
    gl.ClearDepthf(unit(depth));
    gl.ClearStencil(int(stencil & 0xFF));
    // A clear covers the whole target, whatever the scissor; in a window that is the whole window,
    // so the area around the stage shows the clear colour too.
    gl.Disable(GL_SCISSOR_TEST);
    // GL's depth clear obeys the depth mask, so with writes off the buffer would keep its old
    // values. The caller's mask is put back right after the clear.
    gl.DepthMask(GL_TRUE);
    // bits is 0 when the mask asks only for deferred parts. The host's skipping concerns the
    // screen alone, so a texture target is cleared regardless.
    if (bits != 0 && (target_ || !host_.screenDrawsSkipped())) gl.Clear(bits);
    gl.DepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
    // Turns the scissor test back on if a rectangle is set.
    applyScissor();
}

void GlContext::present() {
    check("present");
    if (target_) throw GpuError("present: the context is drawing into a texture");
    host_.present();
}

void GlContext::setDepthTest(bool depthMask, std::string_view passCompareMode) {
    check("setDepthTest");
    // Looked up before any state changes, so an unknown name leaves the former depth test whole.
    const unsigned func = compareMode(passCompareMode);
    const GlFunctions& gl = device_->gl();
    depthMask_ = depthMask;
    gl.DepthMask(depthMask ? GL_TRUE : GL_FALSE);
    gl.DepthFunc(func);
    // ALWAYS without depth writes neither rejects a pixel nor stores anything, so the test can be
    // off. ALWAYS with writes needs it on, because GL writes no depth while the test is disabled.
    depthTested_ = !(func == GL_ALWAYS && !depthMask);
    if (!depthTested_) {
        gl.Disable(GL_DEPTH_TEST);
        return;
    }
    gl.Enable(GL_DEPTH_TEST);
    // The coming draws will read or write the back buffer's depth, so a waiting clear must land
    // first. While a texture is the target it keeps waiting, and setRenderToBackBuffer carries it
    // out.
    if (!target_) clearPendingDepthStencil();
}

// Carries out the waiting clears on the back buffer, whatever the current target, and then
// restores that target. Together with setDepthTest and setRenderToBackBuffer this keeps the rule
// that nothing is pending while the back buffer is drawn to with depth testing on.
void GlContext::clearPendingDepthStencil() {
    if (!pendingDepth_ && !pendingStencil_) return;
    const GlFunctions& gl = device_->gl();
    unsigned bits = 0;
    if (pendingDepth_) {
        gl.ClearDepthf(*pendingDepth_);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (pendingStencil_) {
        gl.ClearStencil(*pendingStencil_);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    pendingDepth_.reset();
    pendingStencil_.reset();
    GlTextureStorage* const target = target_;
    // With target_ null, bindTarget selects the back buffer, the one these clears belong to; the
    // real target returns below.
    target_ = nullptr;
    bindTarget();
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    if (!host_.screenDrawsSkipped()) gl.Clear(bits);
    gl.DepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
    target_ = target;
    bindTarget();
    // Must follow the return of target_, as the scissor is computed from the size and orientation
    // of the current target.
    applyScissor();
}

void GlContext::setCulling(std::string_view face) {
    check("setCulling");
    if (!GpuTriangleFace::isValid(face)) throw GpuError("setCulling: unknown face \"" + str(face) + "\"");
    // Kept as a name so that applyCulling can work out the GL state again whenever the target
    // changes.
    culling_ = str(face);
    applyCulling();
}

void GlContext::applyCulling() {
    const GlFunctions& gl = device_->gl();
    if (culling_ == GpuTriangleFace::NONE) {
        gl.Disable(GL_CULL_FACE);
        return;
    }
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(culling_ == GpuTriangleFace::FRONT ? GL_FRONT : culling_ == GpuTriangleFace::BACK ? GL_BACK
                                                                                                  : GL_FRONT_AND_BACK);
    // Front faces wind clockwise as the picture shows them; drawing into a texture flips y, and
    // with it the winding GL sees.
    gl.FrontFace(ownWayUp() ? GL_CCW : GL_CW);
}

void GlContext::drawToBitmapData(platform::display::BitmapData& destination) {
    check("drawToBitmapData");
    // The host reads the back buffer's rectangle, top row first.
    auto pixels = host_.readBackBuffer();
    const int w = pixels->width();
    // Only the common area is copied; destination pixels beyond it keep their values.
    const int cw = std::min(w, destination.width()), ch = std::min(pixels->height(), destination.height());
    for (int y = 0; y < ch; ++y)
        std::memcpy(destination.data() + std::size_t(y) * std::size_t(destination.width()),
                    pixels->data() + std::size_t(y) * std::size_t(w), std::size_t(cw) * 4);
    // Puts the current target's framebuffer and viewport back in force after the host's read.
    bindTarget();
}

void GlContext::dispose(bool recreate) {
    // A second call does nothing, so the callback is not run again for a context already lost.
    if (isLost()) return;
    host_.makeCurrent();
    loseDevice();
    // Runs last, after loseDevice has emptied the context's state, so the callback meets no
    // leftover program or target.
    if (onDisposed_) onDisposed_(recreate);
}

// --- state ------------------------------------------------------------------------------------

void GlContext::setBlendFactors(std::string_view sourceFactor, std::string_view destinationFactor) {
    check("setBlendFactors");
    // Both names are resolved before the GL call, so one bad name changes neither factor.
    const unsigned src = blendFactor(sourceFactor), dst = blendFactor(destinationFactor);
    device_->gl().BlendFunc(src, dst);
}

void GlContext::setScissorRectangle(const platform::geom::Rectangle* rectangle) {
    check("setScissorRectangle");
    // The rectangle is copied, so later changes to the caller's object have no effect until it is
    // set again. Null removes the limit.
    if (rectangle) scissor_ = *rectangle;
    else scissor_.reset();
    applyScissor();
}

void GlContext::applyScissor() {
    const GlFunctions& gl = device_->gl();
    if (!scissor_) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    const int tw = ownWayUp() ? target_->width() : host_.backBufferWidth();
    const int th = ownWayUp() ? target_->height() : host_.backBufferHeight();
    // A pixel is inside when its centre is: fractional edges round to the nearest pixel boundary.
    auto edge = [](double v, int limit) { return std::clamp(int(std::ceil(v - 0.5)), 0, limit); };
    // Both edges are rounded, not the width, so rectangles sharing an edge neither overlap nor
    // leave a gap: x = 10.4 with width 5.2 runs from 10 to 16. Edges outside the target are
    // clamped to it.
    const int x0 = edge(scissor_->x, tw), x1 = edge(scissor_->x + scissor_->width, tw);
    const int y0 = edge(scissor_->y, th), y1 = edge(scissor_->y + scissor_->height, th);
    // A negative size becomes 0, which GL accepts and which lets no pixel through.
    const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    // y counts from the top of the target: texture rows already run top down (row 0 at the top),
    // the back buffer's GL rows run bottom up from its origin on the host's surface.
    gl.Enable(GL_SCISSOR_TEST);
    if (ownWayUp()) {
        gl.Scissor(x0, y0, w, h);
    } else {
        const Host::Origin origin = host_.backBufferOrigin();
        // The lower edge is measured from the bottom: with th = 600, y0 = 100 and h = 50 the box
        // starts 450 rows above the origin.
        gl.Scissor(origin.x + x0, origin.y + th - y0 - h, w, h);
    }
}

// Finds the GL storage behind either texture class and accepts it only if it belongs to this
// context's device and still has a GL name. A null texture or another class ends in the same error
// as a foreign one, so callers that allow null test for it first.
GlTextureStorage* GlContext::storageOf(TextureBase* texture, const char* operation) const {
    GlTextureStorage* storage = nullptr;
    if (auto* t = dynamic_cast<GlTexture*>(texture)) storage = &t->storage();
    else if (auto* r = dynamic_cast<GlRectangleTexture*>(texture)) storage = &r->storage();
    if (!storage || storage->device() != device_.get())
        throw GpuError(std::string(operation) + ": the texture belongs to another context");
    if (storage->name() == 0) throw GpuError(std::string(operation) + ": the texture is disposed");
    return storage;
}

void GlContext::setRenderToTexture(TextureBase* texture, bool, int, int surfaceSelector) {
    check("setRenderToTexture");
    if (!texture) throw GpuError("setRenderToTexture: texture is null");
    if (surfaceSelector != 0) throw GpuError("setRenderToTexture: only surface 0 exists");
    GlTextureStorage* storage = storageOf(texture, "setRenderToTexture");
    // Called before target_ changes, so an exception raised here leaves the former target in
    // place.
    storage->framebuffer();
    target_ = storage;
    asBackBuffer_ = false;
    // These three read target_ and asBackBuffer_, so both members must be set before them.
    bindTarget();
    applyScissor();
    applyCulling();
}

void GlContext::setRenderToTextureAsBackBuffer(TextureBase* texture) {
    check("setRenderToTextureAsBackBuffer");
    if (!texture) throw GpuError("setRenderToTextureAsBackBuffer: texture is null");
    GlTextureStorage* storage = storageOf(texture, "setRenderToTextureAsBackBuffer");
    const Host::Origin origin = host_.backBufferOrigin();
    // The picture keeps the offset it has on the host's surface, so the texture must hold origin
    // plus size: 800x600 at (20, 30) needs at least 820x630.
    if (storage->width() < origin.x + host_.backBufferWidth() || storage->height() < origin.y + host_.backBufferHeight())
        throw GpuError("setRenderToTextureAsBackBuffer: the texture is smaller than the back buffer's place");
    storage->framebuffer();
    target_ = storage;
    // Keeps the back buffer's orientation and viewport while the pixels go to the texture, so the
    // same drawing calls give the same layout.
    asBackBuffer_ = true;
    bindTarget();
    applyScissor();
    applyCulling();
}

int GlContext::backBufferOriginX() const { return host_.backBufferOrigin().x; }

int GlContext::backBufferOriginY() const { return host_.backBufferOrigin().y; }

void GlContext::setRenderToBackBuffer() {
    check("setRenderToBackBuffer");
    target_ = nullptr;
    asBackBuffer_ = false;
    bindTarget();
    applyScissor();
    applyCulling();
    // Depth testing may have been turned on while a texture was the target; the waiting clear is
    // due now, before the first draw reaches the back buffer.
    if (depthTested_) clearPendingDepthStencil();
}

// --- programs and constants -------------------------------------------------------------------

std::shared_ptr<GpuProgram> GlContext::createProgram() {
    check("createProgram");
    return std::make_shared<GlProgram>(device_);
}

void GlContext::setProgram(GpuProgram* program) {
    check("setProgram");
    if (!program) {
        // Unsetting is allowed; drawTriangles throws until a program is set again.
        program_ = nullptr;
        return;
    }
    auto* gp = dynamic_cast<GlProgram*>(program);
    if (!gp || gp->device() != device_.get()) throw GpuError("setProgram: the program belongs to another context");
    // A plain pointer that keeps nothing alive: the caller must hold the program for as long as it
    // is set. It may still lack code here, since drawTriangles checks for that.
    program_ = gp;
}

void GlContext::setProgramConstantsFromVector(std::string_view programType, int firstRegister,
                                              std::span<const double> data, int numRegisters) {
    check("setProgramConstantsFromVector");
    if (!GpuProgramType::isValid(programType))
        throw GpuError("setProgramConstantsFromVector: unknown program type \"" + str(programType) + "\"");
    const bool vertex = programType == GpuProgramType::VERTEX;
    // A negative count means every whole register in data: 10 values give 2 registers, and the
    // last two values are ignored.
    if (numRegisters < 0) numRegisters = int(data.size() / 4);
    const int limit = vertex ? maxVertexConstants_ : maxFragmentConstants_;
    // The whole run must fit: with a limit of 128, four registers starting at 126 are refused.
    if (firstRegister < 0 || firstRegister + numRegisters > limit)
        throw GpuError("setProgramConstantsFromVector: registers " + std::to_string(firstRegister) + " to " +
                       std::to_string(firstRegister + numRegisters - 1) + " out of range");
    if (data.size() < std::size_t(numRegisters) * 4) throw GpuError("setProgramConstantsFromVector: too few values");
    // Register n starts at float 4 * n, so register 5 begins at index 20.
    float* dst = (vertex ? vertexConstants_ : fragmentConstants_).data() + firstRegister * 4;
    for (int i = 0; i < numRegisters * 4; ++i) dst[i] = float(data[std::size_t(i)]);
    // The new serial marks the constants as changed. Nothing is sent to GL here; drawTriangles
    // compares the serial with the one each program last received.
    ++(vertex ? vertexSerial_ : fragmentSerial_);
}

void GlContext::setProgramConstantsFromMatrix(std::string_view programType, int firstRegister,
                                              const platform::geom::Matrix3D& matrix, bool transposedMatrix) {
    // Register k takes row k of the matrix when transposed, else column k (the raw order).
    double values[16];
    matrix.copyRawDataTo(values, 0, transposedMatrix);
    // A matrix fills four registers, so the range check there refuses a firstRegister above the
    // limit minus 4.
    setProgramConstantsFromVector(programType, firstRegister, values, 4);
}

// --- buffers, textures, drawing -----------------------------------------------------------------

std::shared_ptr<GpuVertexBuffer> GlContext::createVertexBuffer(int numVertices, int data32PerVertex,
                                                               std::string_view bufferUsage) {
    check("createVertexBuffer");
    if (!GpuBufferUsage::isValid(bufferUsage))
        throw GpuError("createVertexBuffer: unknown buffer usage \"" + str(bufferUsage) + "\"");
    if (numVertices <= 0 || numVertices > 65535 || data32PerVertex <= 0 || data32PerVertex > 64)
        throw GpuError("createVertexBuffer: invalid size");
    // The buffer only learns whether its usage is something other than STATIC_DRAW. It shares
    // ownership of the device and so can outlive this context object.
    return std::make_shared<GlVertexBuffer>(device_, numVertices, data32PerVertex,
                                            bufferUsage != GpuBufferUsage::STATIC_DRAW);
}

std::shared_ptr<GpuIndexBuffer> GlContext::createIndexBuffer(int numIndices, std::string_view bufferUsage) {
    check("createIndexBuffer");
    if (!GpuBufferUsage::isValid(bufferUsage))
        throw GpuError("createIndexBuffer: unknown buffer usage \"" + str(bufferUsage) + "\"");
    if (numIndices <= 0 || numIndices > 524287) throw GpuError("createIndexBuffer: invalid size");
    return std::make_shared<GlIndexBuffer>(device_, numIndices, bufferUsage != GpuBufferUsage::STATIC_DRAW);
}

void GlContext::setVertexBufferAt(int index, GpuVertexBuffer* buffer, int bufferOffset, std::string_view format) {
    check("setVertexBufferAt");
    if (index < 0 || index > 7) throw GpuError("setVertexBufferAt: attribute index out of range");
    if (!buffer) {
        // An emptied slot is an error only if a later draw's program reads that attribute.
        attributes_[std::size_t(index)] = {};
        return;
    }
    auto* vb = dynamic_cast<GlVertexBuffer*>(buffer);
    if (!vb || vb->device() != device_.get())
        throw GpuError("setVertexBufferAt: the buffer belongs to another context");
    if (format == GpuVertexBufferFormat::BYTES_4)
        throw GpuError("setVertexBufferAt: the bytes4 format is not supported by this backend");
    const int components = GpuVertexBufferFormat::componentCount(format);
    if (components == 0) throw GpuError("setVertexBufferAt: unknown format \"" + str(format) + "\"");
    // Offsets count 32-bit values, not bytes: with 5 values per vertex, 2 components fit at offset
    // 3 but not at 4.
    if (bufferOffset < 0 || bufferOffset + components > vb->data32PerVertex())
        throw GpuError("setVertexBufferAt: offset out of range");
    // Only recorded here; drawTriangles hands it to GL. The buffer is not owned, so it must stay
    // alive while set.
    attributes_[std::size_t(index)] = {vb, bufferOffset, components};
}

void GlContext::setTextureAt(int sampler, TextureBase* texture) {
    check("setTextureAt");
    if (sampler < 0 || sampler > 7) throw GpuError("setTextureAt: sampler index out of range");
    // Stores the GL storage rather than the texture object. Its name is checked again at draw time
    // because the texture may be disposed in between.
    textures_[std::size_t(sampler)] = texture ? storageOf(texture, "setTextureAt") : nullptr;
}

// Returns one GL sampler object per distinct combination of settings, creating it at first use.
// Textures carry no sampling state of their own here, so one texture can be read with different
// settings by different programs.
unsigned GlContext::samplerFor(std::uint32_t bits) {
    const std::uint32_t key = bits & 0xFFF00000u;  // wrapping, mip-mapping and filtering fields
    auto it = samplers_.find(key);
    if (it != samplers_.end()) return it->second;
    const GlFunctions& gl = device_->gl();
    unsigned s = 0;
    gl.GenSamplers(1, &s);
    device_->track(GlDevice::Kind::Sampler, s);
    const int filter = int((bits >> ShaderByteCode::SAMPLER_FILTER_SHIFT) & 0xF);
    const int mip = int((bits >> ShaderByteCode::SAMPLER_MIPMAP_SHIFT) & 0xF);
    const bool repeat = ((bits >> ShaderByteCode::SAMPLER_REPEAT_SHIFT) & 0xF) != 0;
    const bool linear = filter != 0;
    int minFilter = linear ? GL_LINEAR : GL_NEAREST;
    // Mip value 1 reads the nearest level and 2 blends two levels; other values stay on the base
    // level.
    if (mip == 1) minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (mip == 2) minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    gl.SamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    // Magnification has no mip-mapped variants, so only the filter field matters.
    gl.SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    gl.SamplerParameteri(s, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(s, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    samplers_[key] = s;
    return s;
}

// Checks the buffers and program, then brings GL up to date in steps: target, program, constants,
// textures, vertex array, attributes and index buffer. Each cached step compares the wanted state
// with what was last sent, so code that changes these GL bindings elsewhere must also make the
// cache forget them.
void GlContext::drawTriangles(GpuIndexBuffer& indexBuffer, int firstIndex, int numTriangles) {
    check("drawTriangles");
    auto* ib = dynamic_cast<GlIndexBuffer*>(&indexBuffer);
    if (!ib || ib->device() != device_.get()) throw GpuError("drawTriangles: the index buffer belongs to another context");
    if (ib->name() == 0) throw GpuError("drawTriangles: the index buffer is disposed");
    if (!program_ || program_->name() == 0) throw GpuError("drawTriangles: no program with uploaded code is set");
    // A negative count draws all whole triangles from firstIndex on: 12 indices starting at 3 give
    // 3 triangles.
    if (numTriangles < 0) numTriangles = (ib->numIndices() - firstIndex) / 3;
    if (firstIndex < 0 || firstIndex + numTriangles * 3 > ib->numIndices())
        throw GpuError("drawTriangles: the triangles run past the index buffer");
    // An empty draw leaves before any GL call, so missing textures or attributes are not reported
    // for it.
    if (numTriangles == 0) return;

    const GlFunctions& gl = device_->gl();
    bindTarget();
    if (device_->takeTextureBindingsChanged()) boundTextures_.fill(0);  // an upload bound another texture
    GlProgram& p = *program_;
    if (usedProgram_ != p.name()) {
        gl.UseProgram(p.name());
        usedProgram_ = p.name();
    }
    // Uniform values belong to the linked program, so the serial is kept there and not in the
    // context: after a change, each program gets the new values once, at its next draw.
    if (p.vertexConstants() > 0 && p.linked().uploadedVertexSerial != vertexSerial_) {
        // Sends no more registers than the program uses, and never more than the array holds.
        gl.Uniform4fv(p.vertexConstantsLocation(), std::min(p.vertexConstants(), maxVertexConstants_),
                      vertexConstants_.data());
        p.linked().uploadedVertexSerial = vertexSerial_;
    }
    if (p.fragmentConstants() > 0 && p.linked().uploadedFragmentSerial != fragmentSerial_) {
        gl.Uniform4fv(p.fragmentConstantsLocation(), std::min(p.fragmentConstants(), maxFragmentConstants_),
                      fragmentConstants_.data());
        p.linked().uploadedFragmentSerial = fragmentSerial_;
    }
    // Texture rows run from the top down while the back buffer's run from the bottom up, so the
    // sign of y is reversed for a texture with its own orientation. applyCulling and applyScissor
    // follow the same choice.
    const float flip = ownWayUp() ? -1.0f : 1.0f;
    if (p.linked().uploadedYFlip != flip) {
        gl.Uniform1f(p.yFlipLocation(), flip);
        p.linked().uploadedYFlip = flip;
    }

    for (int s = 0; s < 8; ++s) {
        // Slots the program does not read are skipped, so stale or empty ones do no harm.
        if (!(p.samplerMask() & (1u << s))) continue;
        GlTextureStorage* tex = textures_[std::size_t(s)];
        if (!tex || tex->name() == 0) throw GpuError("drawTriangles: sampler " + std::to_string(s) + " has no texture");
        // GL leaves the result undefined when a draw samples the texture it is writing to.
        if (tex == target_) throw GpuError("drawTriangles: sampler " + std::to_string(s) + " reads the render target");
        const unsigned sampler = samplerFor(p.samplerBits(s));
        if (boundTextures_[std::size_t(s)] != tex->name()) {
            // BindTexture acts on the active unit, so the unit must be chosen first.
            gl.ActiveTexture(GL_TEXTURE0 + unsigned(s));
            gl.BindTexture(GL_TEXTURE_2D, tex->name());
            boundTextures_[std::size_t(s)] = tex->name();
        }
        // Samplers are bound to a unit independently of textures, so they need a cache of their
        // own.
        if (boundSamplers_[std::size_t(s)] != sampler) {
            gl.BindSampler(unsigned(s), sampler);
            boundSamplers_[std::size_t(s)] = sampler;
        }
    }

    // A draw whose attributes all come from one buffer uses that buffer's vertex array, which keeps
    // every attribute it was given enabled (each points within that buffer); the context's own array
    // enables exactly the attributes of each draw.
    GlVertexBuffer* only = nullptr;
    bool oneBuffer = true;
    for (int a = 0; a < 8; ++a) {
        if (!(p.attributeMask() & (1u << a))) continue;
        const Attribute& at = attributes_[std::size_t(a)];
        if (!at.buffer || at.buffer->name() == 0)
            throw GpuError("drawTriangles: attribute va" + std::to_string(a) + " has no vertex buffer");
        // Compares each used attribute's buffer with the previous one; a single difference settles
        // that the draw mixes buffers.
        if (only && only != at.buffer) oneBuffer = false;
        only = at.buffer;
    }
    // only stays null when the program reads no attributes, and then the context's own array
    // serves.
    GlVertexArray& va = only && oneBuffer ? only->vertexArray() : vertexArray_;
    // A buffer's array is created the first time a draw uses that buffer alone.
    if (va.name == 0) {
        gl.GenVertexArrays(1, &va.name);
        device_->track(GlDevice::Kind::VertexArray, va.name);
    }
    // The release flag is asked first so that it is consumed on every draw. Comparing names is not
    // enough after a deletion: GL falls back to array 0 when the bound array is deleted, and a new
    // array may receive the old name.
    if (device_->takeVertexArrayReleased() || boundVertexArray_ != va.name) {
        gl.BindVertexArray(va.name);
        boundVertexArray_ = va.name;
    }
    std::uint32_t enabled = 0;
    for (int a = 0; a < 8; ++a) {
        if (!(p.attributeMask() & (1u << a))) continue;
        const Attribute& at = attributes_[std::size_t(a)];
        // The stride is in bytes: 5 values per vertex give 20.
        const GlVertexArray::Attribute want{at.buffer->name(), at.offset, at.components, at.buffer->data32PerVertex() * 4};
        // Attribute pointers are part of the vertex array's state, so the record of what was
        // applied lives with each array.
        GlVertexArray::Attribute& have = va.applied[std::size_t(a)];
        if (have.buffer != want.buffer || have.offset != want.offset || have.components != want.components ||
            have.stride != want.stride) {
            // VertexAttribPointer captures the buffer bound at that moment, so the binding has to
            // come first.
            gl.BindBuffer(GL_ARRAY_BUFFER, want.buffer);
            gl.VertexAttribPointer(unsigned(a), want.components, GL_FLOAT, GL_FALSE, want.stride,
                                   reinterpret_cast<const void*>(std::intptr_t(want.offset) * 4));
            have = want;
        }
        enabled |= 1u << a;
    }
    // If a buffer's array has attributes 0 and 1 enabled and this draw needs only 0, both stay on;
    // the context's own array would switch 1 off, as its pointer may refer to an unrelated buffer.
    const std::uint32_t keep = &va == &vertexArray_ ? enabled : (va.enabled | enabled);
    for (int a = 0; a < 8; ++a) {
        const std::uint32_t bit = 1u << a;
        // Only differences from the array's recorded mask reach GL.
        if ((keep & bit) && !(va.enabled & bit)) gl.EnableVertexAttribArray(unsigned(a));
        if (!(keep & bit) && (va.enabled & bit)) gl.DisableVertexAttribArray(unsigned(a));
    }
    va.enabled = keep;

    // The index buffer binding is stored in the bound vertex array, so it must follow
    // BindVertexArray and is set for every draw.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->name());
    // Skipped, the state is set as for the draw; only the pixels are left out.
    if (target_ || !host_.screenDrawsSkipped())
        gl.DrawElements(GL_TRIANGLES, numTriangles * 3, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(std::intptr_t(firstIndex) * 4));
    // Reading the error can force the driver to wait for earlier work, so it is done only on
    // request.
    if (errorChecking_) {
        const unsigned err = gl.GetError();
        if (err != GL_NO_ERROR) throw GpuError("drawTriangles: GL error " + std::to_string(err));
    }
}

int GlContext::maxTextureSize() const { return device_->maxTextureSize(); }

std::shared_ptr<GpuTexture> GlContext::createTexture(int width, int height, std::string_view format,
                                                     bool optimizeForRenderToTexture, int) {
    check("createTexture");
    if (!GpuTextureFormat::isValid(format)) throw GpuError("createTexture: unknown format \"" + str(format) + "\"");
    // Both sides must be powers of two, so 256x64 passes and 300x64 does not;
    // createRectangleTexture takes other sizes.
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || width > device_->maxTextureSize() ||
        height > device_->maxTextureSize())
        throw GpuError("createTexture: invalid size " + std::to_string(width) + "x" + std::to_string(height) +
                       " (powers of two up to " + std::to_string(device_->maxTextureSize()) + ")");
    // The flag serves only for this check and is not passed on to the texture.
    if (optimizeForRenderToTexture && format != GpuTextureFormat::BGRA)
        throw GpuError("createTexture: a compressed texture cannot be drawn into");
    return std::make_shared<GlTexture>(device_, width, height, str(format));
}

std::shared_ptr<RectangleTexture> GlContext::createRectangleTexture(int width, int height, std::string_view format,
                                                                    bool) {
    check("createRectangleTexture");
    if (format != GpuTextureFormat::BGRA)
        throw GpuError("createRectangleTexture: unsupported format \"" + str(format) + "\"");
    // Any size from 1x1 up to the device's limit is accepted, without the power-of-two rule.
    if (width < 1 || height < 1 || width > device_->maxTextureSize() || height > device_->maxTextureSize())
        throw GpuError("createRectangleTexture: invalid size " + std::to_string(width) + "x" + std::to_string(height));
    return std::make_shared<GlRectangleTexture>(device_, width, height);
}

}  // namespace platform::gpu
