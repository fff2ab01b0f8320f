#pragma once
// The drawing context of one GpuStage. Every object a context creates (programs, buffers, textures)
// dies with it; after a device loss driverInfo() reads "Disposed" and the stage brings a new context
// with "gpuContextCreate". All calls are synchronous and made on the one frame-loop thread. Names
// (blend factors, formats, program types ...) are the strings of the Gpu* name classes; an unknown
// name or an out-of-range argument raises GpuError.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/gpu/GpuBufferUsage.h"
#include "platform/gpu/GpuClearMask.h"
#include "platform/gpu/GpuVertexBufferFormat.h"

namespace platform::display { class BitmapData; }
namespace platform::geom {
class Matrix3D;
class Rectangle;
}

namespace platform::gpu {

class GpuProgram;
class GpuVertexBuffer;
class GpuIndexBuffer;
class TextureBase;
class GpuTexture;
class RectangleTexture;

class GpuContext {
public:
    // The driverInfo of a context that was lost or disposed.
    static constexpr std::string_view DISPOSED = "Disposed";

    GpuContext() = default;
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;
    virtual ~GpuContext() = default;

    // --- back buffer and frame
    virtual void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil = true,
                                     bool wantsBestResolution = false) = 0;
    // Clears the buffers named by mask (GpuClearMask) of the current render target; colour channels
    // and alpha are 0 to 1.
    virtual void clear(double red = 0.0, double green = 0.0, double blue = 0.0, double alpha = 1.0,
                       double depth = 1.0, std::uint32_t stencil = 0, std::uint32_t mask = GpuClearMask::ALL) = 0;
    virtual void present() = 0;
    virtual void setDepthTest(bool depthMask, std::string_view passCompareMode) = 0;
    virtual void setCulling(std::string_view triangleFaceToCull) = 0;
    // Reads the back buffer into destination (a bitmap of the back buffer's size).
    virtual void drawToBitmapData(platform::display::BitmapData& destination) = 0;
    // Frees the context and everything made by it. With recreate the stage brings a new context later.
    virtual void dispose(bool recreate = true) = 0;
    // A description of the driver, or "Disposed" once the context is lost or disposed.
    virtual const std::string& driverInfo() const = 0;
    // The profile the context was created with (a GpuProfile name).
    virtual const std::string& profile() const = 0;
    virtual bool enableErrorChecking() const = 0;
    virtual void setEnableErrorChecking(bool value) = 0;

    // --- state
    virtual void setBlendFactors(std::string_view sourceFactor, std::string_view destinationFactor) = 0;
    // A rectangle in pixels of the render target (fractions allowed), or null for no scissoring.
    virtual void setScissorRectangle(const platform::geom::Rectangle* rectangle) = 0;
    virtual void setRenderToTexture(TextureBase* texture, bool enableDepthAndStencil = false, int antiAlias = 0,
                                    int surfaceSelector = 0) = 0;
    virtual void setRenderToBackBuffer() = 0;
    // Draws into the texture as into the back buffer: the back buffer's viewport (its origin and
    // size), its way up (the texture's row 0 takes the back buffer's bottom row, so that v = 0
    // samples the bottom) and its scissor and culling, so the same triangles land on the same
    // pixels with the same samples. The texture is at least the back buffer's origin plus its size.
    // A context that cannot raises GpuError; drawsIntoTexturesAsBackBuffer() tells which.
    virtual bool drawsIntoTexturesAsBackBuffer() const { return false; }
    virtual void setRenderToTextureAsBackBuffer(TextureBase* texture);
    // Where the back buffer lies on the host's surface, in pixels from its bottom left corner.
    virtual int backBufferOriginX() const { return 0; }
    virtual int backBufferOriginY() const { return 0; }

    // --- drawing
    virtual std::shared_ptr<GpuProgram> createProgram() = 0;
    // null unbinds the program.
    virtual void setProgram(GpuProgram* program) = 0;
    // Sets numRegisters four-value registers from data, starting at firstRegister of the program of the
    // given type (GpuProgramType); -1 takes as many whole registers as data holds.
    virtual void setProgramConstantsFromVector(std::string_view programType, int firstRegister,
                                               std::span<const double> data, int numRegisters = -1) = 0;
    // Sets four registers from the 4x4 matrix, starting at firstRegister.
    virtual void setProgramConstantsFromMatrix(std::string_view programType, int firstRegister,
                                               const platform::geom::Matrix3D& matrix,
                                               bool transposedMatrix = false) = 0;
    virtual std::shared_ptr<GpuVertexBuffer> createVertexBuffer(int numVertices, int data32PerVertex,
                                                                std::string_view bufferUsage = GpuBufferUsage::STATIC_DRAW) = 0;
    virtual std::shared_ptr<GpuIndexBuffer> createIndexBuffer(int numIndices,
                                                              std::string_view bufferUsage = GpuBufferUsage::STATIC_DRAW) = 0;
    // Binds attribute `index` to the buffer's values from bufferOffset of each vertex, read in the
    // given format (GpuVertexBufferFormat); a null buffer unbinds the attribute.
    virtual void setVertexBufferAt(int index, GpuVertexBuffer* buffer, int bufferOffset = 0,
                                   std::string_view format = GpuVertexBufferFormat::FLOAT_4) = 0;
    // Binds a texture to a sampler; null unbinds it.
    virtual void setTextureAt(int sampler, TextureBase* texture) = 0;
    // Draws numTriangles triangles from firstIndex of the index buffer; -1 draws to its end.
    virtual void drawTriangles(GpuIndexBuffer& indexBuffer, int firstIndex = 0, int numTriangles = -1) = 0;

    // --- textures
    virtual std::shared_ptr<GpuTexture> createTexture(int width, int height, std::string_view format,
                                                      bool optimizeForRenderToTexture, int streamingLevels = 0) = 0;
    // The largest side, in pixels, of a texture this context creates.
    virtual int maxTextureSize() const = 0;
    // Whether createRectangleTexture is available on this context.
    virtual bool supportsRectangleTextures() const = 0;
    virtual std::shared_ptr<RectangleTexture> createRectangleTexture(int width, int height, std::string_view format,
                                                                     bool optimizeForRenderToTexture) = 0;
};

}  // namespace platform::gpu
