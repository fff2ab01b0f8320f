#pragma once
// A shader program of a GpuContext: one vertex and one fragment program in the engine's shader byte
// code (the output of the shader assembler).

#include <cstdint>
#include <span>

namespace platform::gpu {

class GpuProgram {
public:
    virtual ~GpuProgram() = default;
    // Replaces the program's code. Raises GpuError when the byte code is malformed or the context is
    // gone.
    virtual void upload(std::span<const std::uint8_t> vertexProgram,
                        std::span<const std::uint8_t> fragmentProgram) = 0;
    // Frees the GPU program; further uploads fail. Disposing twice does nothing.
    virtual void dispose() = 0;
};

}  // namespace platform::gpu
