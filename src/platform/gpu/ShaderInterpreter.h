#pragma once
// Runs one invocation of a vertex or fragment byte-code program on the CPU, in 32-bit floats, with
// the same meaning the GLSL translation gives each opcode. No rasteriser: a fragment invocation
// takes its varyings as given, and ddx/ddy read 0. It is the oracle that the translator's tests
// compare the GPU against.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform::gpu {

class ShaderByteCode;

class ShaderInterpreter {
public:
    using Vec4 = std::array<float, 4>;
    // Samples texture unit `sampler` at the coordinates (bias in levels, sampler bits of the tex).
    using SampleFunction = std::function<Vec4(int sampler, const Vec4& coordinates, float bias, std::uint32_t bits)>;

    struct Invocation {
        std::array<Vec4, 8> attributes{};  // va0..va7 (vertex)
        std::vector<Vec4> constants;       // vc or fc, indexed by register; missing ones read 0
        std::array<Vec4, 12> varyings{};   // written by a vertex program, read by a fragment program
        Vec4 output{};                     // op (before any y flip or depth mapping) or oc
        float depth = 0;
        bool killed = false;
        SampleFunction sample;
    };

    // Raises GpuError for malformed byte code, as the translation does.
    static void run(std::span<const std::uint8_t> byteCode, bool fragment, Invocation& invocation);
    static void run(const ShaderByteCode& code, Invocation& invocation);
};

}  // namespace platform::gpu
