#pragma once
// The GpuContext of the OpenGL ES 3 backend, drawing with the host's GL context.
//
// Orientation: row 0 of every target is its top. The back buffer is the host's framebuffer as GL
// sees it (shown on screen as drawn; read-back turns its bottom-up rows around), and drawing into a
// texture flips clip-space y so that the top of the picture lands in the texture's row 0, the row
// that texture coordinate v = 0 samples. Scissor rectangles count y from the top of the target.
// A texture may also be drawn into as the back buffer is (setRenderToTextureAsBackBuffer): its
// viewport, its way up, its scissor, so that it takes the back buffer's pixels to the bit.
//
// Blending is always on. Program constants are kept here, on the CPU, and uploaded into the
// current program before each draw when they changed; sampler state comes from the program's tex
// flags (GL sampler objects, cached by their bits).

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/gpu/GlVertexBuffer.h"
#include "platform/gpu/GpuContext.h"

namespace platform {
class Host;
}

namespace platform::gpu {

class GlDevice;
class GlProgram;
class GlTextureStorage;
class GlVertexBuffer;

class GlContext : public GpuContext {
public:
    // onDisposed(recreate) tells the stage that the context was disposed.
    GlContext(Host& host, std::string profile, std::function<void(bool recreate)> onDisposed = {});
    ~GlContext() override;

    void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil = true,
                             bool wantsBestResolution = false) override;
    void clear(double red = 0.0, double green = 0.0, double blue = 0.0, double alpha = 1.0, double depth = 1.0,
               std::uint32_t stencil = 0, std::uint32_t mask = GpuClearMask::ALL) override;
    void present() override;
    void setDepthTest(bool depthMask, std::string_view passCompareMode) override;
    void setCulling(std::string_view triangleFaceToCull) override;
    void drawToBitmapData(platform::display::BitmapData& destination) override;
    void dispose(bool recreate = true) override;
    const std::string& driverInfo() const override { return driverInfo_; }
    const std::string& profile() const override { return profile_; }
    bool enableErrorChecking() const override { return errorChecking_; }
    void setEnableErrorChecking(bool value) override { errorChecking_ = value; }

    void setBlendFactors(std::string_view sourceFactor, std::string_view destinationFactor) override;
    void setScissorRectangle(const platform::geom::Rectangle* rectangle) override;
    void setRenderToTexture(TextureBase* texture, bool enableDepthAndStencil = false, int antiAlias = 0,
                            int surfaceSelector = 0) override;
    void setRenderToBackBuffer() override;
    bool drawsIntoTexturesAsBackBuffer() const override { return true; }
    void setRenderToTextureAsBackBuffer(TextureBase* texture) override;
    int backBufferOriginX() const override;
    int backBufferOriginY() const override;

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
    int maxTextureSize() const override;
    bool supportsRectangleTextures() const override { return true; }
    std::shared_ptr<RectangleTexture> createRectangleTexture(int width, int height, std::string_view format,
                                                             bool optimizeForRenderToTexture) override;

    // The device lost the context: every object it made becomes invalid and driverInfo reads
    // "Disposed". (The stage brings the next context.)
    void loseDevice();
    bool isLost() const;

    int maxVertexConstants() const { return maxVertexConstants_; }
    int maxFragmentConstants() const { return maxFragmentConstants_; }

private:
    struct Attribute {
        GlVertexBuffer* buffer = nullptr;
        int offset = 0;
        int components = 0;
    };

    void check(const char* operation) const;
    void bindTarget();
    void applyScissor();
    void applyCulling();
    unsigned samplerFor(std::uint32_t bits);
    GlTextureStorage* storageOf(TextureBase* texture, const char* operation) const;

    Host& host_;
    std::shared_ptr<GlDevice> device_;
    std::function<void(bool)> onDisposed_;
    std::string profile_;
    std::string driverInfo_;
    bool errorChecking_ = false;
    int maxVertexConstants_;
    int maxFragmentConstants_;

    std::vector<float> vertexConstants_;
    std::vector<float> fragmentConstants_;
    std::uint64_t vertexSerial_ = 1;
    std::uint64_t fragmentSerial_ = 1;

    GlProgram* program_ = nullptr;
    unsigned usedProgram_ = 0;
    std::array<Attribute, 8> attributes_{};
    std::array<GlTextureStorage*, 8> textures_{};
    std::array<unsigned, 8> boundTextures_{};
    std::array<unsigned, 8> boundSamplers_{};
    std::map<std::uint32_t, unsigned> samplers_;
    // For draws that take their attributes from more than one buffer (others use the buffer's own).
    GlVertexArray vertexArray_;
    unsigned boundVertexArray_ = 0;   // the array bound now (the next draw binds only another)

    GlTextureStorage* target_ = nullptr;
    // The texture target_ is drawn into as into the back buffer (setRenderToTextureAsBackBuffer).
    bool asBackBuffer_ = false;
    // Drawing into a texture its own way up: y flipped, the texture's viewport and scissor.
    bool ownWayUp() const noexcept { return target_ && !asBackBuffer_; }
    std::optional<platform::geom::Rectangle> scissor_;
    std::string culling_ = "none";
    bool depthMask_ = false;
    // The depth test is on (setDepthTest with a mask or a compare other than "always"). Until then
    // nothing reads or writes the back buffer's depth and stencil (this context never turns the
    // stencil test on), so a clear of them there is kept pending (pendingDepth_, pendingStencil_,
    // the values of the last such clear) and done only once they can matter: when the depth test
    // comes on over the back buffer, or before the back buffer changes size. Every pixel drawn is
    // the same; a frame's clear then writes only its colour.
    bool depthTested_ = false;
    std::optional<float> pendingDepth_;
    std::optional<int> pendingStencil_;
    void clearPendingDepthStencil();
};

}  // namespace platform::gpu
