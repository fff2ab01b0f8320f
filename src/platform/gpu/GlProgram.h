#pragma once
// A program of the GL backend. upload translates the two byte-code programs to GLSL, compiles and
// links them; the context then uploads its constants into it before each draw. Programs of one
// device whose GLSL is the same (byte-code programs that differ only in their samplers' flags,
// which the context sets as sampler state) share one linked GL program, and with it what was last
// uploaded into it: the driver compiles and keeps that program once.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/GlslTranslator.h"
#include "platform/gpu/GpuProgram.h"

namespace platform::gpu {

class GlDevice;

// One linked GL program and the uniform state the context last put into it. Released with the
// last program that uses it.
struct GlLinkedProgram {
    GlLinkedProgram(std::shared_ptr<GlDevice> device, unsigned name) : device(std::move(device)), name(name) {}
    ~GlLinkedProgram();
    GlLinkedProgram(const GlLinkedProgram&) = delete;
    GlLinkedProgram& operator=(const GlLinkedProgram&) = delete;

    std::shared_ptr<GlDevice> device;
    unsigned name = 0;
    int vcLocation = -1;
    int fcLocation = -1;
    int yFlipLocation = -1;
    // What the context last uploaded into it (constant serials and the y flip).
    std::uint64_t uploadedVertexSerial = 0;
    std::uint64_t uploadedFragmentSerial = 0;
    float uploadedYFlip = 0;
};

class GlProgram : public GpuProgram {
public:
    explicit GlProgram(std::shared_ptr<GlDevice> device);
    ~GlProgram() override;

    void upload(std::span<const std::uint8_t> vertexProgram, std::span<const std::uint8_t> fragmentProgram) override;
    void dispose() override;

    // --- for the context
    unsigned name() const { return linked_ ? linked_->name : 0; }
    const GlDevice* device() const { return device_.get(); }
    int vertexConstants() const { return vertexConstants_; }
    int fragmentConstants() const { return fragmentConstants_; }
    int vertexConstantsLocation() const { return linked_->vcLocation; }
    int fragmentConstantsLocation() const { return linked_->fcLocation; }
    int yFlipLocation() const { return linked_->yFlipLocation; }
    std::uint32_t attributeMask() const { return attributeMask_; }
    std::uint32_t samplerMask() const { return samplerMask_; }
    std::uint32_t samplerBits(int sampler) const { return samplerBits_[std::size_t(sampler)]; }

    // The linked program with what the context last uploaded into it (shared with the programs of
    // the same GLSL); only while name() is not 0.
    GlLinkedProgram& linked() const { return *linked_; }

private:
    // Compiles and links the translated sources (raises GpuError with the driver's log).
    std::shared_ptr<GlLinkedProgram> link(const GlslTranslator::Result& glsl);

    std::shared_ptr<GlDevice> device_;
    std::shared_ptr<GlLinkedProgram> linked_;
    bool disposed_ = false;
    int vertexConstants_ = 0;
    int fragmentConstants_ = 0;
    std::uint32_t attributeMask_ = 0;
    std::uint32_t samplerMask_ = 0;
    std::array<std::uint32_t, 8> samplerBits_{};
};

}  // namespace platform::gpu
