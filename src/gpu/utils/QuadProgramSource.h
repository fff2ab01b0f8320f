#pragma once
// Shader assembly texts of the quad-batch programs, in one place for the quad batch, the render
// state's sampler flags and the tests that check the byte code of every one of them.
//
// Textured programs are named "QB_i." + the bit field of imageProgramBits in lower-case hex; the
// untextured program is "QB_q". Vertex lines are padded to 17 characters (the position's dot products
// take 18), fragment lines to 24.

#include <cstdint>
#include <string>
#include <vector>

namespace gpu::utils {

class QuadProgramSource {
public:
    struct Program {
        std::string name;
        std::string vertex;
        std::string fragment;
    };

    // Sampler flags of a tex instruction in angle brackets, e.g. "<2d,clamp,linear,mipnone>".
    static std::string textureLookupFlags(const std::string& format, bool mipMapping, bool repeat = false,
                                          const std::string& smoothing = "bilinear");

    // 1 tinted, 2 mip-mapped, 4 repeat, 8 smoothing "none" / 16 "trilinear", 32 "compressed" /
    // 64 "compressedAlpha".
    static std::uint32_t imageProgramBits(bool tinted, bool mipMap = true, bool repeat = false,
                                          const std::string& format = "bgra",
                                          const std::string& smoothing = "bilinear");
    static std::string imageProgramName(std::uint32_t bits);

    static Program untextured();
    static Program textured(bool tinted, bool mipMap, bool repeat, const std::string& format,
                            const std::string& smoothing);

    // The untextured program and the 72 textured ones (every tint, mip-map, repeat, smoothing and
    // format), in bit-field order.
    static std::vector<Program> all();

    static constexpr const char* QUAD_PROGRAM_NAME = "QB_q";
};

} // namespace gpu::utils
