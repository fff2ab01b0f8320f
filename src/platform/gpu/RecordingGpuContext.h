/*
 * Declares the state that the drawing calls work on, held in fixed-size arrays and plain fields,
 * next to read-only accessors that let a test look at it between calls. Buffers, textures and
 * programs are bound as raw pointers, so binding one does not keep it alive. The objects a context
 * works with point back to it weakly and ask it, through checkLive, whether it can still be used.
 * Whether the context is lost is held in the driver info text, not in a flag of its own.
 */
#pragma once
// A GpuContext that draws nothing and records every call in its RecordingGpuLog. It keeps the state
// the calls set (blend factors, scissor, bound program, attributes, textures, constants, back buffer)
// so that tests can inspect it, checks the arguments a real context would refuse (unknown names,
// ranges, objects of another or a disposed context) and raises GpuError for them.

#include <array>
#include <memory>
#include <string>

#include "platform/gpu/GpuContext.h"

namespace platform::gpu {

class RecordingGpuLog;

// Must be owned by a shared_ptr before it can hand out references to itself, because
// shared_from_this and weak_from_this need an existing owner. The buffers and programs keep a
// weak_ptr to their context, so an instance on the stack could not give them one that locks.
class RecordingGpuContext : public GpuContext, public std::enable_shared_from_this<RecordingGpuContext> {
public:
    // Counts registers, not numbers: a register has four components, so 128 vertex registers take
    // 512 doubles and 28 fragment registers take 112.
    static constexpr int MAX_VERTEX_CONSTANTS = 128;
    static constexpr int MAX_FRAGMENT_CONSTANTS = 28;
    static constexpr int MAX_ATTRIBUTES = 8;
    static constexpr int MAX_SAMPLERS = 8;
    static constexpr int MAX_TEXTURE_SIZE = 4096;

    // What one vertex attribute slot is bound to. The buffer pointer is borrowed: whoever binds a
    // buffer must keep it alive for as long as the slot may be read. Null is the unbound starting
    // state.
    struct Attribute {
        GpuVertexBuffer* buffer = nullptr;
        int offset = 0;
        std::string format;
    };
    // The flag is separate from the numbers so that having no rectangle can be told apart from
    // having one of zero size at 0, 0.
    struct Scissor {
        bool set = false;
        double x = 0, y = 0, width = 0, height = 0;
    };

    RecordingGpuContext(std::shared_ptr<RecordingGpuLog> log, std::string profile);

    void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil = true,
                             bool wantsBestResolution = false) override;
    void clear(double red = 0.0, double green = 0.0, double blue = 0.0, double alpha = 1.0, double depth = 1.0,
               std::uint32_t stencil = 0, std::uint32_t mask = GpuClearMask::ALL) override;
    void present() override;
    void setDepthTest(bool depthMask, std::string_view passCompareMode) override;
    void setCulling(std::string_view triangleFaceToCull) override;
    void drawToBitmapData(platform::display::BitmapData& destination) override;
    void dispose(bool recreate = true) override;
    // Returns a reference to the live field, so a reference taken earlier also shows the text
    // changing when the context is lost. Copy the string to keep the old value.
    const std::string& driverInfo() const override { return driverInfo_; }
    const std::string& profile() const override { return profile_; }
    bool enableErrorChecking() const override { return errorChecking_; }
    void setEnableErrorChecking(bool value) override;

    void setBlendFactors(std::string_view sourceFactor, std::string_view destinationFactor) override;
    void setScissorRectangle(const platform::geom::Rectangle* rectangle) override;
    void setRenderToTexture(TextureBase* texture, bool enableDepthAndStencil = false, int antiAlias = 0,
                            int surfaceSelector = 0) override;
    void setRenderToBackBuffer() override;

    std::shared_ptr<GpuProgram> createProgram() override;
    void setProgram(GpuProgram* program) override;
    void setProgramConstantsFromVector(std::string_view programType, int firstRegister, std::span<const double> data,
                                       int numRegisters = -1) override;
    void setProgramConstantsFromMatrix(std::string_view programType, int firstRegister,
                                       const platform::geom::Matrix3D& matrix, bool transposedMatrix = false) override;
    std::shared_ptr<GpuVertexBuffer> createVertexBuffer(int numVertices, int data32PerVertex,
                                                        std::string_view bufferUsage = GpuBufferUsage::STATIC_DRAW) override;
    std::shared_ptr<GpuIndexBuffer> createIndexBuffer(int numIndices,
                                                      std::string_view bufferUsage = GpuBufferUsage::STATIC_DRAW) override;
    void setVertexBufferAt(int index, GpuVertexBuffer* buffer, int bufferOffset = 0,
                           std::string_view format = GpuVertexBufferFormat::FLOAT_4) override;
    void setTextureAt(int sampler, TextureBase* texture) override;
    void drawTriangles(GpuIndexBuffer& indexBuffer, int firstIndex = 0, int numTriangles = -1) override;

    std::shared_ptr<GpuTexture> createTexture(int width, int height, std::string_view format,
                                              bool optimizeForRenderToTexture, int streamingLevels = 0) override;
    int maxTextureSize() const override { return MAX_TEXTURE_SIZE; }
    bool supportsRectangleTextures() const override { return supportsRectangleTextures_; }
    std::shared_ptr<RectangleTexture> createRectangleTexture(int width, int height, std::string_view format,
                                                             bool optimizeForRenderToTexture) override;

    // --- test controls and inspection
    // The device lost the context: driverInfo becomes "Disposed" and every later call fails.
    void markLost();
    // Derived from the driver info text, so that text and the lost state cannot disagree. Code
    // that assigns driverInfo_ therefore also decides whether the context counts as lost.
    bool isLost() const noexcept { return driverInfo_ == DISPOSED; }
    // Changes only what supportsRectangleTextures() reports from now on; the default is true, so a
    // test has to switch it off to exercise the path without rectangle textures.
    void setSupportsRectangleTextures(bool value) noexcept { supportsRectangleTextures_ = value; }
    // Raises GpuError when the context is lost or disposed (used by the objects it made).
    void checkLive(const char* operation) const;

    // The same log object the stage and the created objects write to, so the order of its lines is
    // the order of calls across all of them.
    const std::shared_ptr<RecordingGpuLog>& log() const noexcept { return log_; }
    int backBufferWidth() const noexcept { return backBufferWidth_; }
    int backBufferHeight() const noexcept { return backBufferHeight_; }
    int backBufferAntiAlias() const noexcept { return backBufferAntiAlias_; }
    const std::string& sourceBlendFactor() const noexcept { return sourceFactor_; }
    const std::string& destinationBlendFactor() const noexcept { return destinationFactor_; }
    const Scissor& scissor() const noexcept { return scissor_; }
    TextureBase* renderTarget() const noexcept { return renderTarget_; }
    GpuProgram* program() const noexcept { return program_; }
    // A bad index raises std::out_of_range from at(), not GpuError. The cast turns a negative
    // index into a huge one, so -1 is refused just like 8.
    const Attribute& attribute(int index) const { return attributes_.at(std::size_t(index)); }
    TextureBase* textureAt(int sampler) const { return samplers_.at(std::size_t(sampler)); }
    // Register r, component c (0..3) of the vertex or fragment constants.
    double vertexConstant(int reg, int component) const { return vertexConstants_.at(std::size_t(reg * 4 + component)); }
    // The registers lie one after another in a flat array: register 2, component 1 is element 2 *
    // 4 + 1 = 9, and register 27, component 3 is element 111, the last one. The bounds check sees
    // only the flat index, so keep component within 0..3 or the value comes from a neighbouring
    // register.
    double fragmentConstant(int reg, int component) const { return fragmentConstants_.at(std::size_t(reg * 4 + component)); }
    // Returned by value, so a test can hold on to one colour and compare it with the colour of a
    // later clear.
    std::array<double, 4> lastClearColor() const noexcept { return lastClear_; }

private:
    void checkName(bool valid, const char* what, std::string_view name) const;
    double* constants(std::string_view programType, int firstRegister, int numRegisters);

    std::shared_ptr<RecordingGpuLog> log_;
    std::string profile_;
    std::string driverInfo_ = "Recording GPU context";
    // With source factor "one" and destination factor "zero" a drawn pixel replaces what was
    // there, which amounts to no blending.
    std::string sourceFactor_ = "one";
    std::string destinationFactor_ = "zero";
    Scissor scissor_;
    std::array<Attribute, MAX_ATTRIBUTES> attributes_{};
    // The empty braces matter: they set the raw pointers to null, where a default-initialized
    // array would hold indeterminate values.
    std::array<TextureBase*, MAX_SAMPLERS> samplers_{};
    std::array<double, MAX_VERTEX_CONSTANTS * 4> vertexConstants_{};
    std::array<double, MAX_FRAGMENT_CONSTANTS * 4> fragmentConstants_{};
    std::array<double, 4> lastClear_{};
    TextureBase* renderTarget_ = nullptr;
    GpuProgram* program_ = nullptr;
    int backBufferWidth_ = 0;
    int backBufferHeight_ = 0;
    int backBufferAntiAlias_ = 0;
    bool errorChecking_ = false;
    bool supportsRectangleTextures_ = true;
};

}  // namespace platform::gpu
