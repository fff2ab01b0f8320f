#pragma once
// A program of the GL backend. upload translates the two byte-code programs to GLSL, compiles and
// links them; the context then uploads its constants into it before each draw.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gpu/GpuProgram.h"

namespace platform::gpu {

class GlDevice;

class GlProgram : public GpuProgram {
public:
    explicit GlProgram(std::shared_ptr<GlDevice> device);
    ~GlProgram() override;

    void upload(std::span<const std::uint8_t> vertexProgram, std::span<const std::uint8_t> fragmentProgram) override;
    void dispose() override;

    // --- for the context
    unsigned name() const { return name_; }
    const GlDevice* device() const { return device_.get(); }
    int vertexConstants() const { return vertexConstants_; }
    int fragmentConstants() const { return fragmentConstants_; }
    int vertexConstantsLocation() const { return vcLocation_; }
    int fragmentConstantsLocation() const { return fcLocation_; }
    int yFlipLocation() const { return yFlipLocation_; }
    std::uint32_t attributeMask() const { return attributeMask_; }
    std::uint32_t samplerMask() const { return samplerMask_; }
    std::uint32_t samplerBits(int sampler) const { return samplerBits_[std::size_t(sampler)]; }

    // What the context last uploaded into this program (constant serials and the y flip).
    std::uint64_t uploadedVertexSerial = 0;
    std::uint64_t uploadedFragmentSerial = 0;
    float uploadedYFlip = 0;

private:
    std::shared_ptr<GlDevice> device_;
    unsigned name_ = 0;
    bool disposed_ = false;
    int vertexConstants_ = 0;
    int fragmentConstants_ = 0;
    int vcLocation_ = -1;
    int fcLocation_ = -1;
    int yFlipLocation_ = -1;
    std::uint32_t attributeMask_ = 0;
    std::uint32_t samplerMask_ = 0;
    std::array<std::uint32_t, 8> samplerBits_{};
};

}  // namespace platform::gpu
