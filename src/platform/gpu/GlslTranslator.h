#pragma once
// Translates a pair of shader byte-code programs (vertex + fragment, the shader assembler's output)
// into GLSL: GLSL ES 3.00 for OpenGL ES 3 contexts, GLSL 3.30 core for the desktop fall-back.
//
// Register names in the GLSL: attributes va0..va7 (location = number), constants uniform arrays
// vc[] and fc[], temporaries vt<n>/ft<n>, varyings v<n>, samplers fs<n>. The vertex output goes
// through the uniform yFlip (1 for the back buffer, -1 when drawing into a texture) and its depth
// is mapped from the engine's 0..1 clip range to GL's -1..1.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace platform::gpu {

class GlslTranslator {
public:
    enum class Dialect { GLES300, GL330 };

    struct Result {
        std::string vertexSource;
        std::string fragmentSource;
        int vertexConstants = 0;    // length of the vc array (0: none)
        int fragmentConstants = 0;  // length of the fc array
        std::uint32_t attributeMask = 0;  // bit n: va<n> is read
        std::uint32_t samplerMask = 0;    // bit n: fs<n> is sampled
        std::uint32_t cubeSamplerMask = 0;
        std::array<std::uint32_t, 8> samplerBits{};  // sampler bits of the first tex of each fs<n>
    };

    // Raises GpuError with a clear message for empty or malformed byte code.
    static Result translate(std::span<const std::uint8_t> vertexProgram, std::span<const std::uint8_t> fragmentProgram,
                            Dialect dialect = Dialect::GLES300);

    static constexpr int MAX_VERTEX_CONSTANTS = 251;
    static constexpr int MAX_FRAGMENT_CONSTANTS = 64;
    static constexpr int MAX_TEMPORARIES = 28;
    static constexpr int MAX_VARYINGS = 12;
};

}  // namespace platform::gpu
