#pragma once
// The shader byte code that GpuProgram::upload takes (the shader assembler's output), decoded into
// instructions. Shared by the GLSL translator and the byte-code interpreter.
//
// Register types: 0 attribute, 1 constant, 2 temporary, 3 output, 4 varying, 5 sampler, 6 depth.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::gpu {

class ShaderByteCode {
public:
    enum RegisterType : std::uint8_t {
        ATTRIBUTE = 0, CONSTANT = 1, TEMPORARY = 2, OUTPUT = 3, VARYING = 4, SAMPLER = 5, DEPTH = 6
    };

    enum Opcode : std::uint32_t {
        MOV = 0x00, ADD, SUB, MUL, DIV, RCP, MIN, MAX, FRC, SQT, RSQ, POW, LOG, EXP, NRM, SIN, COS, CRS, DP3,
        DP4, ABS, NEG, SAT, M33, M44, M34, DDX, DDY, IFE, INE, IFG, IFL, ELS, EIF,
        TED = 0x26, KIL = 0x27, TEX = 0x28, SGE = 0x29, SLT = 0x2a, SGN = 0x2b, SEQ = 0x2c, SNE = 0x2d
    };

    // Sampler bits fields (4 bits each).
    static constexpr int SAMPLER_FORMAT_SHIFT = 8;
    static constexpr int SAMPLER_DIM_SHIFT = 12;
    static constexpr int SAMPLER_SPECIAL_SHIFT = 16;
    static constexpr int SAMPLER_REPEAT_SHIFT = 20;
    static constexpr int SAMPLER_MIPMAP_SHIFT = 24;
    static constexpr int SAMPLER_FILTER_SHIFT = 28;

    struct Destination {
        std::uint16_t index = 0;
        std::uint8_t mask = 0;  // bit 0 x ... bit 3 w
        std::uint8_t type = 0;
    };
    struct Source {
        std::uint16_t index = 0;     // for relative addressing: the index register's number
        std::uint8_t offset = 0;     // relative: added to the index register's value
        std::uint8_t swizzle = 0xE4; // four 2-bit selectors, first in bits 0-1
        std::uint8_t type = 0;
        std::uint8_t indexType = 0;  // relative: the index register's type
        std::uint8_t indexSelect = 0;  // relative: the index register's component
        bool relative = false;
        int component(int n) const { return (swizzle >> (2 * n)) & 3; }
    };
    struct SamplerField {
        std::uint16_t index = 0;
        std::int8_t bias = 0;  // level-of-detail bias times 8
        std::uint32_t bits = 0;
        int field(int shift) const { return int((bits >> shift) & 0xF); }
        double lodBias() const { return bias / 8.0; }
    };
    struct Instruction {
        std::uint32_t opcode = 0;
        Destination dest;
        Source source1;
        Source source2;
        SamplerField sampler;  // tex, ted
    };

    // Decodes byte code; raises GpuError with a message that names the fault (empty code, bad
    // header, wrong program kind, unknown opcode, a record cut short, a register type that the
    // program kind cannot use).
    static ShaderByteCode decode(std::span<const std::uint8_t> code, bool fragment);

    std::uint32_t version = 1;
    bool fragment = false;
    std::vector<Instruction> instructions;

    // Opcode facts.
    static bool isKnownOpcode(std::uint32_t op);
    static bool hasDestination(std::uint32_t op);  // false for kil and the conditionals
    static int sourceCount(std::uint32_t op);      // 0, 1 or 2 (tex/ted: 1 plus the sampler)
    static const char* opcodeName(std::uint32_t op);
};

}  // namespace platform::gpu
