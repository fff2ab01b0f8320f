/*
 * Implements the drawing context as a fake that draws nothing: calls are checked, written as text
 * to a shared RecordingGpuLog, and remembered as state and counters. Drawing and state calls
 * refuse a lost context first, then bad arguments, and only then log and store, so a refused call
 * leaves no trace. Objects made here carry the log, a weak pointer to the context and an id, and
 * later calls recognise them by dynamic_cast. drawTriangles needs a program and a buffer on
 * attribute 0 to be set beforehand.
 */
#include "platform/gpu/RecordingGpuContext.h"

#include "platform/gpu/GpuCompareMode.h"
#include "platform/gpu/GpuContextBlendFactor.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuProgramType.h"
#include "platform/gpu/GpuTextureFormat.h"
#include "platform/gpu/GpuTriangleFace.h"
#include "platform/gpu/RecordingGpuIndexBuffer.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuProgram.h"
#include "platform/gpu/RecordingGpuTexture.h"
#include "platform/gpu/RecordingGpuVertexBuffer.h"
#include "platform/gpu/RecordingRectangleTexture.h"
#include "platform/geom/Matrix3D.h"
#include "platform/geom/Rectangle.h"

namespace platform::gpu {

namespace {

using L = RecordingGpuLog;

std::string str(std::string_view s) { return std::string(s); }
std::string flag(bool b) { return b ? "true" : "false"; }
std::string num(double v) { return L::number(v); }

// Gives an object the same label as its creation line, such as program#7, so that log lines can be
// matched up. An object of another implementation becomes "program#?" instead of raising an error.
std::string nameOf(GpuProgram* p) {
    if (!p) return "null";
    auto* r = dynamic_cast<RecordingGpuProgram*>(p);
    return r ? "program#" + std::to_string(r->id()) : "program#?";
}
std::string nameOf(GpuVertexBuffer* b) {
    if (!b) return "null";
    auto* r = dynamic_cast<RecordingGpuVertexBuffer*>(b);
    return r ? "vb#" + std::to_string(r->id()) : "vb#?";
}
std::string nameOf(GpuIndexBuffer* b) {
    if (!b) return "null";
    auto* r = dynamic_cast<RecordingGpuIndexBuffer*>(b);
    return r ? "ib#" + std::to_string(r->id()) : "ib#?";
}
std::string nameOf(TextureBase* t) {
    if (!t) return "null";
    // RecordedTexture does not derive from TextureBase, so this is a cast across the hierarchy,
    // which succeeds only when the concrete object has both bases. It serves both texture kinds
    // with one branch.
    if (auto* r = dynamic_cast<RecordedTexture*>(t)) return "texture#" + std::to_string(r->id());
    return "texture#?";
}

// Also false for null and for textures that are not recorded, since the cast yields null for them.
bool textureDisposed(TextureBase* t) {
    auto* r = dynamic_cast<RecordedTexture*>(t);
    return r && r->disposed();
}

}  // namespace

RecordingGpuContext::RecordingGpuContext(std::shared_ptr<RecordingGpuLog> log, std::string profile)
    : log_(std::move(log)), profile_(std::move(profile)) {}

// RecordedTexture::checkUpload calls this on its locked context as well, so uploads to a lost
// context fail with the same id as drawing calls.
void RecordingGpuContext::checkLive(const char* operation) const {
    if (isLost()) throw GpuError(std::string(operation) + ": the GPU context is disposed", 3694);
}

// The caller runs the test and passes its result, so one function serves the different name
// classes. The argument what only words the message, as in "Invalid blend factor: foo".
void RecordingGpuContext::checkName(bool valid, const char* what, std::string_view name) const {
    if (!valid) throw GpuError("Invalid " + std::string(what) + ": " + std::string(name), 2008);
}

void RecordingGpuContext::configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                                              bool wantsBestResolution) {
    checkLive("configureBackBuffer");
    // Zero is accepted for all three values; a negative one is refused before anything is logged
    // or stored.
    if (width < 0 || height < 0 || antiAlias < 0)
        throw GpuError("configureBackBuffer: invalid size", 3683);
    // The line's text is built only when lines are enabled, which spares the string work in calls
    // made many times a frame. countCall() stands in for record() otherwise, so both branches have
    // to stay.
    if (log_->linesEnabled())
        log_->record("configureBackBuffer(" + std::to_string(width) + ", " + std::to_string(height) + ", " +
                     std::to_string(antiAlias) + ", " + flag(enableDepthAndStencil) + ", " +
                     flag(wantsBestResolution) + ")");
    else
        log_->countCall();
    backBufferWidth_ = width;
    backBufferHeight_ = height;
    backBufferAntiAlias_ = antiAlias;
}

void RecordingGpuContext::clear(double red, double green, double blue, double alpha, double depth,
                                std::uint32_t stencil, std::uint32_t mask) {
    checkLive("clear");
    if (log_->linesEnabled())
        log_->record("clear(" + num(red) + ", " + num(green) + ", " + num(blue) + ", " + num(alpha) + ", " +
                     num(depth) + ", " + std::to_string(stencil) + ", " + std::to_string(mask) + ")");
    else
        log_->countCall();
    // Only the colour is remembered, and that happens whatever the mask says. Depth, stencil and
    // mask appear in the log line alone.
    lastClear_ = {red, green, blue, alpha};
    ++log_->counters().clears;
}

void RecordingGpuContext::present() {
    checkLive("present");
    if (log_->linesEnabled()) log_->record("present()");
    else log_->countCall();
    ++log_->counters().presents;
}

void RecordingGpuContext::setDepthTest(bool depthMask, std::string_view passCompareMode) {
    checkLive("setDepthTest");
    checkName(GpuCompareMode::isValid(passCompareMode), "compare mode", passCompareMode);
    if (log_->linesEnabled()) log_->record("setDepthTest(" + flag(depthMask) + ", " + str(passCompareMode) + ")");
    else log_->countCall();
}

void RecordingGpuContext::setCulling(std::string_view triangleFaceToCull) {
    checkLive("setCulling");
    checkName(GpuTriangleFace::isValid(triangleFaceToCull), "triangle face", triangleFaceToCull);
    if (log_->linesEnabled()) log_->record("setCulling(" + str(triangleFaceToCull) + ")");
    else log_->countCall();
}

// The destination is left untouched, as there are no pixels to read; the call can be seen in the
// log only.
void RecordingGpuContext::drawToBitmapData(platform::display::BitmapData&) {
    checkLive("drawToBitmapData");
    log_->record("drawToBitmapData()");
}

// There is no checkLive() here, so a context that is already lost can still be disposed, and each
// call adds a line. The recreate flag is only logged; nothing here brings a new context.
void RecordingGpuContext::dispose(bool recreate) {
    log_->record("dispose(" + flag(recreate) + ")");
    driverInfo_ = std::string(DISPOSED);
}

// Sets the same driver text as dispose() but writes no line, so the log shows disposals that were
// asked for and not losses.
void RecordingGpuContext::markLost() { driverInfo_ = std::string(DISPOSED); }

void RecordingGpuContext::setEnableErrorChecking(bool value) {
    // Like dispose(), this works on a lost context too.
    log_->record("enableErrorChecking(" + flag(value) + ")");
    errorChecking_ = value;
}

void RecordingGpuContext::setBlendFactors(std::string_view sourceFactor, std::string_view destinationFactor) {
    checkLive("setBlendFactors");
    // Both names are checked before either is stored, so a bad destination factor cannot leave a
    // half-changed pair.
    checkName(GpuContextBlendFactor::isValid(sourceFactor), "blend factor", sourceFactor);
    checkName(GpuContextBlendFactor::isValid(destinationFactor), "blend factor", destinationFactor);
    if (log_->linesEnabled())
        log_->record("setBlendFactors(" + str(sourceFactor) + ", " + str(destinationFactor) + ")");
    else
        log_->countCall();
    sourceFactor_.assign(sourceFactor);
    destinationFactor_.assign(destinationFactor);
    // Counts calls and not differences: setting the pair already in force adds one as well.
    ++log_->counters().blendChanges;
}

void RecordingGpuContext::setScissorRectangle(const platform::geom::Rectangle* rectangle) {
    checkLive("setScissorRectangle");
    // Null is legal and means no scissoring, so the pointer is tested before its size. A width or
    // height of zero passes.
    if (rectangle && (rectangle->width < 0 || rectangle->height < 0))
        throw GpuError("setScissorRectangle: negative size", 2007);
    if (!log_->linesEnabled()) log_->countCall();
    else if (!rectangle) log_->record("setScissorRectangle(null)");
    else
        log_->record("setScissorRectangle(" + num(rectangle->x) + ", " + num(rectangle->y) + ", " +
                     num(rectangle->width) + ", " + num(rectangle->height) + ")");
    // The values are copied, so the caller may change its rectangle afterwards. Null only clears
    // the set flag and leaves the old numbers in place, so a reader must look at set first.
    scissor_.set = rectangle != nullptr;
    if (rectangle) {
        scissor_.x = rectangle->x;
        scissor_.y = rectangle->y;
        scissor_.width = rectangle->width;
        scissor_.height = rectangle->height;
    }
    ++log_->counters().scissorChanges;
}

void RecordingGpuContext::setRenderToTexture(TextureBase* texture, bool enableDepthAndStencil, int antiAlias,
                                             int surfaceSelector) {
    checkLive("setRenderToTexture");
    // Null is refused and not taken as the back buffer. setRenderToBackBuffer() is the way back,
    // and it stores null in renderTarget_ to mark that state.
    if (!texture) throw GpuError("setRenderToTexture: texture must not be null", 2007);
    if (textureDisposed(texture)) throw GpuError("setRenderToTexture: the texture is disposed", 3694);
    if (log_->linesEnabled())
        log_->record("setRenderToTexture(" + nameOf(texture) + ", " + flag(enableDepthAndStencil) + ", " +
                     std::to_string(antiAlias) + ", " + std::to_string(surfaceSelector) + ")");
    else
        log_->countCall();
    renderTarget_ = texture;
}

void RecordingGpuContext::setRenderToBackBuffer() {
    checkLive("setRenderToBackBuffer");
    if (log_->linesEnabled()) log_->record("setRenderToBackBuffer()");
    else log_->countCall();
    renderTarget_ = nullptr;
}

std::shared_ptr<GpuProgram> RecordingGpuContext::createProgram() {
    checkLive("createProgram");
    // The id is taken after the check, so a refused call uses none up. Programs, buffers and
    // textures draw from the same nextId(), so numbering runs across the kinds and not within
    // each.
    const int id = log_->nextId();
    log_->record("createProgram() -> program#" + std::to_string(id));
    ++log_->counters().programsCreated;
    // weak_from_this() yields a usable pointer only if a shared_ptr owns this context. The weak
    // link keeps the program from prolonging the context's life, while the shared log stays
    // available to it.
    return std::make_shared<RecordingGpuProgram>(log_, weak_from_this(), id);
}

void RecordingGpuContext::setProgram(GpuProgram* program) {
    checkLive("setProgram");
    // Null and programs of another class skip both checks, because the cast yields null for them.
    // A recorded program must have had an upload before it can be bound.
    if (auto* r = dynamic_cast<RecordingGpuProgram*>(program)) {
        if (r->disposed()) throw GpuError("setProgram: the program is disposed", 3694);
        if (r->uploadCount() == 0) throw GpuError("setProgram: the program has no code", 3700);
    }
    if (log_->linesEnabled()) log_->record("setProgram(" + nameOf(program) + ")");
    else log_->countCall();
    // Only the pointer is kept, with no share in ownership, so the caller keeps the program alive
    // while it is bound. After null, drawTriangles refuses to draw.
    program_ = program;
}

// Checks the range and returns the address of its first register in the vertex or fragment store.
// A register is four doubles, so firstRegister 5 starts at element 20. The caller may write
// numRegisters * 4 values from there and no more.
double* RecordingGpuContext::constants(std::string_view programType, int firstRegister, int numRegisters) {
    checkName(GpuProgramType::isValid(programType), "program type", programType);
    const bool vertex = programType == GpuProgramType::VERTEX;
    const int limit = vertex ? MAX_VERTEX_CONSTANTS : MAX_FRAGMENT_CONSTANTS;
    // Registers count from 0, so a range whose sum equals the limit still ends on the last
    // register and is accepted.
    if (firstRegister < 0 || numRegisters < 0 || firstRegister + numRegisters > limit)
        throw GpuError("setProgramConstants: register range out of bounds", 3691);
    return (vertex ? vertexConstants_.data() : fragmentConstants_.data()) + firstRegister * 4;
}

void RecordingGpuContext::setProgramConstantsFromVector(std::string_view programType, int firstRegister,
                                                        std::span<const double> data, int numRegisters) {
    checkLive("setProgramConstantsFromVector");
    // Any negative count means as many whole registers as fit: 10 values give 10 / 4 = 2
    // registers, and the last two values are ignored.
    if (numRegisters < 0) numRegisters = int(data.size() / 4);
    // An explicit count must be covered by the data: 3 registers need 12 values, so 11 are
    // refused. Surplus values are allowed, and the log lists just the part that was used.
    if (std::size_t(numRegisters) * 4 > data.size())
        throw GpuError("setProgramConstantsFromVector: not enough data", 3692);
    double* dst = constants(programType, firstRegister, numRegisters);
    for (int i = 0; i < numRegisters * 4; ++i) dst[i] = data[std::size_t(i)];
    if (log_->linesEnabled())
        log_->record("setProgramConstantsFromVector(" + str(programType) + ", " + std::to_string(firstRegister) +
                     ", " + L::list(data.subspan(0, std::size_t(numRegisters) * 4)) + ", " +
                     std::to_string(numRegisters) + ")");
    else
        log_->countCall();
}

void RecordingGpuContext::setProgramConstantsFromMatrix(std::string_view programType, int firstRegister,
                                                        const platform::geom::Matrix3D& matrix,
                                                        bool transposedMatrix) {
    checkLive("setProgramConstantsFromMatrix");
    // A 4x4 matrix is 16 doubles, hence four registers. copyRawDataTo() writes straight into the
    // store, so the range has to be checked before it runs.
    double* dst = constants(programType, firstRegister, 4);
    matrix.copyRawDataTo(dst, 0, transposedMatrix);
    // The line shows matrix.rawData as it stands plus the flag, not the values as they were
    // written to the registers.
    if (log_->linesEnabled())
        log_->record("setProgramConstantsFromMatrix(" + str(programType) + ", " + std::to_string(firstRegister) +
                     ", " + L::list(matrix.rawData) + ", " + flag(transposedMatrix) + ")");
    else
        log_->countCall();
}

std::shared_ptr<GpuVertexBuffer> RecordingGpuContext::createVertexBuffer(int numVertices, int data32PerVertex,
                                                                         std::string_view bufferUsage) {
    checkLive("createVertexBuffer");
    checkName(GpuBufferUsage::isValid(bufferUsage), "buffer usage", bufferUsage);
    if (numVertices <= 0 || numVertices > 65535 || data32PerVertex <= 0 || data32PerVertex > 64)
        throw GpuError("createVertexBuffer: invalid size", 3670);
    const int id = log_->nextId();
    log_->record("createVertexBuffer(" + std::to_string(numVertices) + ", " + std::to_string(data32PerVertex) +
                 ", " + str(bufferUsage) + ") -> vb#" + std::to_string(id));
    ++log_->counters().vertexBuffersCreated;
    return std::make_shared<RecordingGpuVertexBuffer>(log_, weak_from_this(), id, numVertices, data32PerVertex);
}

std::shared_ptr<GpuIndexBuffer> RecordingGpuContext::createIndexBuffer(int numIndices, std::string_view bufferUsage) {
    checkLive("createIndexBuffer");
    checkName(GpuBufferUsage::isValid(bufferUsage), "buffer usage", bufferUsage);
    // The count need not be a multiple of three, since drawTriangles works in whole triangles.
    if (numIndices <= 0 || numIndices > 524287) throw GpuError("createIndexBuffer: invalid size", 3671);
    const int id = log_->nextId();
    log_->record("createIndexBuffer(" + std::to_string(numIndices) + ", " + str(bufferUsage) + ") -> ib#" +
                 std::to_string(id));
    ++log_->counters().indexBuffersCreated;
    return std::make_shared<RecordingGpuIndexBuffer>(log_, weak_from_this(), id, numIndices);
}

void RecordingGpuContext::setVertexBufferAt(int index, GpuVertexBuffer* buffer, int bufferOffset,
                                            std::string_view format) {
    checkLive("setVertexBufferAt");
    if (index < 0 || index >= MAX_ATTRIBUTES) throw GpuError("setVertexBufferAt: invalid index", 3693);
    // Without a buffer the offset and format are ignored, so unbinding succeeds even with an
    // unknown format name.
    if (buffer) {
        const int components = GpuVertexBufferFormat::componentCount(format);
        checkName(components != 0, "vertex buffer format", format);
        if (auto* r = dynamic_cast<RecordingGpuVertexBuffer*>(buffer)) {
            if (r->disposed()) throw GpuError("setVertexBufferAt: the buffer is disposed", 3694);
            // Offsets count 32-bit values and not bytes. bytes4 reports four components but fills
            // one value, so with 8 values per vertex it may start at offset 7, while float4 may
            // start at 4 at the latest.
            const int used = format == GpuVertexBufferFormat::BYTES_4 ? 1 : components;
            if (bufferOffset < 0 || bufferOffset + used > r->data32PerVertex())
                throw GpuError("setVertexBufferAt: offset out of range", 3693);
        }
    }
    if (log_->linesEnabled())
        log_->record("setVertexBufferAt(" + std::to_string(index) + ", " + nameOf(buffer) +
                     (buffer ? ", " + std::to_string(bufferOffset) + ", " + str(format) : std::string()) + ")");
    else
        log_->countCall();
    // Unbinding resets the offset and format too, so an empty slot carries nothing over from its
    // former buffer.
    Attribute& a = attributes_[std::size_t(index)];
    a.buffer = buffer;
    a.offset = buffer ? bufferOffset : 0;
    if (buffer) a.format.assign(format);
    else a.format.clear();
}

void RecordingGpuContext::setTextureAt(int sampler, TextureBase* texture) {
    checkLive("setTextureAt");
    if (sampler < 0 || sampler >= MAX_SAMPLERS) throw GpuError("setTextureAt: invalid sampler", 3693);
    // Null skips this check and empties the sampler. A bound texture is held by plain pointer, so
    // its owner must keep it alive.
    if (texture && textureDisposed(texture)) throw GpuError("setTextureAt: the texture is disposed", 3694);
    if (log_->linesEnabled()) log_->record("setTextureAt(" + std::to_string(sampler) + ", " + nameOf(texture) + ")");
    else log_->countCall();
    samplers_[std::size_t(sampler)] = texture;
}

void RecordingGpuContext::drawTriangles(GpuIndexBuffer& indexBuffer, int firstIndex, int numTriangles) {
    checkLive("drawTriangles");
    // For an index buffer of another class this is null, and the disposal and range checks below
    // are passed over.
    auto* ib = dynamic_cast<RecordingGpuIndexBuffer*>(&indexBuffer);
    if (ib && ib->disposed()) throw GpuError("drawTriangles: the index buffer is disposed", 3694);
    if (!program_) throw GpuError("drawTriangles: no program is set", 3700);
    // Attribute 0 alone is required; the other attributes are not looked at.
    if (!attributes_[0].buffer) throw GpuError("drawTriangles: no vertex buffer is set", 3700);
    if (ib) {
        // Takes the rest of the buffer in whole triangles: 20 indices from firstIndex 6 give 14 /
        // 3 = 4, with two left over. This precedes the range check, the log line and the counter,
        // which all use the resolved number.
        if (numTriangles < 0) numTriangles = (ib->numIndices() - firstIndex) / 3;
        if (firstIndex < 0 || firstIndex + numTriangles * 3 > ib->numIndices())
            throw GpuError("drawTriangles: index range out of bounds", 3669);
    }
    if (log_->linesEnabled())
        log_->record("drawTriangles(" + nameOf(&indexBuffer) + ", " + std::to_string(firstIndex) + ", " +
                     std::to_string(numTriangles) + ")");
    else
        log_->countCall();
    ++log_->counters().drawCalls;
    log_->counters().trianglesDrawn += numTriangles;
}

std::shared_ptr<GpuTexture> RecordingGpuContext::createTexture(int width, int height, std::string_view format,
                                                               bool optimizeForRenderToTexture, int streamingLevels) {
    checkLive("createTexture");
    checkName(GpuTextureFormat::isValid(format), "texture format", format);
    // A power of two has a single bit set, which v & (v - 1) clears: 8 & 7 is 0, but 12 & 11 is 8.
    // Zero would pass that test alone, so v > 0 is asked first.
    auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    if (!pow2(width) || !pow2(height) || width > MAX_TEXTURE_SIZE || height > MAX_TEXTURE_SIZE)
        throw GpuError("createTexture: size must be a power of two up to 4096", 3682);
    const int id = log_->nextId();
    log_->record("createTexture(" + std::to_string(width) + ", " + std::to_string(height) + ", " + str(format) +
                 ", " + flag(optimizeForRenderToTexture) + ", " + std::to_string(streamingLevels) + ") -> texture#" +
                 std::to_string(id));
    ++log_->counters().texturesCreated;
    return std::make_shared<RecordingGpuTexture>(log_, weak_from_this(), id, width, height, std::string(format),
                                                 optimizeForRenderToTexture);
}

std::shared_ptr<RectangleTexture> RecordingGpuContext::createRectangleTexture(int width, int height,
                                                                              std::string_view format,
                                                                              bool optimizeForRenderToTexture) {
    checkLive("createRectangleTexture");
    // Support is checked before the arguments, so a context without it answers 3708 even when the
    // format or size is bad too.
    if (!supportsRectangleTextures_) throw GpuError("createRectangleTexture is not supported", 3708);
    // The compressed formats that createTexture takes are refused here with 2008. In return the
    // sides need not be powers of two: 300 x 200 passes.
    checkName(format == GpuTextureFormat::BGRA, "texture format", format);
    if (width <= 0 || height <= 0 || width > MAX_TEXTURE_SIZE || height > MAX_TEXTURE_SIZE)
        throw GpuError("createRectangleTexture: invalid size", 3682);
    const int id = log_->nextId();
    log_->record("createRectangleTexture(" + std::to_string(width) + ", " + std::to_string(height) + ", " +
                 str(format) + ", " + flag(optimizeForRenderToTexture) + ") -> texture#" + std::to_string(id));
    ++log_->counters().texturesCreated;
    return std::make_shared<RecordingRectangleTexture>(log_, weak_from_this(), id, width, height,
                                                       std::string(format), optimizeForRenderToTexture);
}

}  // namespace platform::gpu
