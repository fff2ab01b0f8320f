/*
 * Executes decoded shader instructions one after another on a caller's Invocation. Machine::run
 * follows the conditionals and hands active instructions to execute, which reads the operands into
 * copies, computes a full four-component result and stores the components named by the mask.
 * Inputs, constants and results live in the Invocation, while temporaries and the depth register
 * belong to the Machine and start afresh with each run. The results in the Invocation are not
 * cleared first, so a reused one keeps its old killed flag, output and depth.
 */
#include "platform/gpu/ShaderInterpreter.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/GlslTranslator.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/ShaderByteCode.h"

namespace platform::gpu {

namespace {

using BC = ShaderByteCode;
using Vec4 = ShaderInterpreter::Vec4;

// Holds the state of a single run. Both constructor arguments are kept by reference and must
// outlive it.
class Machine {
public:
    Machine(const BC& code, ShaderInterpreter::Invocation& inv) : code_(code), inv_(inv) {}

    void run() {
        // One flag per open conditional: whether its branch runs, and whether the enclosing one ran.
        struct Block {
            bool outerActive;
            bool condition;
        };
        // A stack, innermost conditional last. Skipped blocks are pushed too, so that each eif
        // pops its own if.
        std::vector<Block> blocks;
        bool active = true;
        for (const BC::Instruction& ins : code_.instructions) {
            const std::uint32_t op = ins.opcode;
            if (op >= BC::IFE && op <= BC::IFL) {
                bool cond = false;
                // In a skipped block the operands are not read and the condition stays false;
                // outerActive, also false, then keeps its els branch off as well.
                if (active) {
                    // Only the first component after the swizzle is compared.
                    const float x = read(ins.source1)[0], y = read(ins.source2)[0];
                    cond = op == BC::IFE ? x == y : op == BC::INE ? x != y : op == BC::IFG ? x > y : x < y;
                }
                blocks.push_back({active, cond});
                active = active && cond;
                continue;
            }
            if (op == BC::ELS) {
                if (blocks.empty()) throw GpuError("els without a matching if");
                // With a false ife at top level, the entry is {true, false}, so els turns
                // execution on; after a true one it turns it off.
                active = blocks.back().outerActive && !blocks.back().condition;
                continue;
            }
            if (op == BC::EIF) {
                if (blocks.empty()) throw GpuError("eif without a matching if");
                active = blocks.back().outerActive;
                blocks.pop_back();
                continue;
            }
            if (active) execute(ins);
        }
        // An if still open at the end is reported only after the program has run, so the
        // Invocation may already have changed.
        if (!blocks.empty()) throw GpuError("Unbalanced conditional blocks");
    }

private:
    // Finds a register's storage. Constants and temporaries grow with zeros on first use, even on
    // a read, so the caller's constants vector may get longer. Growth can move the vector, so a
    // returned reference must not be kept across another call. Attributes and varyings have a
    // fixed count, and at() throws std::out_of_range beyond it.
    Vec4& reg(int type, int index) {
        switch (type) {
        case BC::ATTRIBUTE: return inv_.attributes.at(std::size_t(index));
        case BC::CONSTANT:
            if (std::size_t(index) >= inv_.constants.size()) inv_.constants.resize(std::size_t(index) + 1, Vec4{});
            return inv_.constants[std::size_t(index)];
        case BC::TEMPORARY:
            if (std::size_t(index) >= temps_.size()) temps_.resize(std::size_t(index) + 1, Vec4{});
            return temps_[std::size_t(index)];
        case BC::OUTPUT: return inv_.output;
        case BC::VARYING: return inv_.varyings.at(std::size_t(index));
        case BC::DEPTH: return depth_;
        default: throw GpuError("Register type " + std::to_string(type) + " cannot be used");
        }
    }

    // Returns a swizzled copy, so later register growth or writes cannot disturb it. row selects a
    // following register, for the matrix opcodes.
    Vec4 read(const BC::Source& s, int row = 0) {
        int index = s.index + row;
        if (s.relative) {
            const float base = reg(s.indexType, s.index)[s.indexSelect & 3];
            // The index value is truncated, then offset and row are added: 5.7 with offset 4 and
            // row 1 reads constant 10. The clamp turns an out-of-range sum into the nearest valid
            // constant.
            index = std::clamp(int(base) + int(s.offset) + row, 0, GlslTranslator::MAX_VERTEX_CONSTANTS - 1);
        }
        const Vec4 r = reg(s.type, index);
        return {r[std::size_t(s.component(0))], r[std::size_t(s.component(1))], r[std::size_t(s.component(2))],
                r[std::size_t(s.component(3))]};
    }

    template <class F>
    static Vec4 each(const Vec4& a, F f) {
        return {f(a[0]), f(a[1]), f(a[2]), f(a[3])};
    }
    template <class F>
    static Vec4 each(const Vec4& a, const Vec4& b, F f) {
        return {f(a[0], b[0]), f(a[1], b[1]), f(a[2], b[2]), f(a[3], b[3])};
    }
    static float dot3(const Vec4& a, const Vec4& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    static float dot4(const Vec4& a, const Vec4& b) { return dot3(a, b) + a[3] * b[3]; }

    void execute(const BC::Instruction& ins) {
        const std::uint32_t op = ins.opcode;
        const int sources = BC::sourceCount(op);
        Vec4 a{}, b{};
        if (sources >= 1) a = read(ins.source1);
        // A matrix operand spans several registers, so its rows are read one at a time in the
        // matrix case below.
        if (sources >= 2 && op != BC::M33 && op != BC::M34 && op != BC::M44) b = read(ins.source2);
        std::uint8_t mask = ins.dest.mask & 0xF;
        Vec4 r{};
        switch (op) {
        case BC::MOV: r = a; break;
        case BC::ADD: r = each(a, b, [](float x, float y) { return x + y; }); break;
        case BC::SUB: r = each(a, b, [](float x, float y) { return x - y; }); break;
        case BC::MUL: r = each(a, b, [](float x, float y) { return x * y; }); break;
        case BC::DIV: r = each(a, b, [](float x, float y) { return x / y; }); break;
        case BC::RCP: r = each(a, [](float x) { return 1.0f / x; }); break;
        // Both min and max return the first operand when the comparison is false, which includes a
        // NaN on either side.
        case BC::MIN: r = each(a, b, [](float x, float y) { return y < x ? y : x; }); break;
        case BC::MAX: r = each(a, b, [](float x, float y) { return x < y ? y : x; }); break;
        // Subtracting the floor keeps negative input in step with GLSL's fract: -0.25 gives 0.75,
        // not -0.25.
        case BC::FRC: r = each(a, [](float x) { return x - std::floor(x); }); break;
        case BC::SQT: r = each(a, [](float x) { return std::sqrt(x); }); break;
        case BC::RSQ: r = each(a, [](float x) { return 1.0f / std::sqrt(x); }); break;
        case BC::POW: r = each(a, b, [](float x, float y) { return std::pow(x, y); }); break;
        case BC::LOG: r = each(a, [](float x) { return std::log2(x); }); break;
        case BC::EXP: r = each(a, [](float x) { return std::exp2(x); }); break;
        // The length comes from xyz alone: (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        // Clearing mask bit 3 leaves the destination's w as it was.
        case BC::NRM: {
            const float len = std::sqrt(dot3(a, a));
            r = {a[0] / len, a[1] / len, a[2] / len, 0.0f};
            mask &= 7;
            break;
        }
        case BC::SIN: r = each(a, [](float x) { return std::sin(x); }); break;
        case BC::COS: r = each(a, [](float x) { return std::cos(x); }); break;
        case BC::CRS:
            r = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0.0f};
            mask &= 7;
            break;
        // The scalar goes to all four components, so whichever ones the mask names receive it.
        case BC::DP3: r.fill(dot3(a, b)); break;
        case BC::DP4: r.fill(dot4(a, b)); break;
        case BC::ABS: r = each(a, [](float x) { return std::fabs(x); }); break;
        case BC::NEG: r = each(a, [](float x) { return -x; }); break;
        case BC::SAT: r = each(a, [](float x) { return std::clamp(x, 0.0f, 1.0f); }); break;
        case BC::M33:
        case BC::M34:
        case BC::M44: {
            // m33 and m34 both give three results and leave w alone; they differ in the dot
            // product, which takes in w for m34. Row k is the register k places after source2,
            // with the same swizzle.
            const int rows = op == BC::M44 ? 4 : 3;
            for (int k = 0; k < rows; ++k) {
                const Vec4 row = read(ins.source2, k);
                r[std::size_t(k)] = op == BC::M33 ? dot3(a, row) : dot4(a, row);
            }
            if (rows == 3) mask &= 7;
            break;
        }
        case BC::DDX:
        case BC::DDY: r = {}; break;
        case BC::KIL:
            // Killing only sets the flag: the instructions after it still run, and the early
            // return skips the store, as kil has no destination.
            if (a[0] < 0.0f) inv_.killed = true;
            return;
        case BC::TEX:
        case BC::TED: {
            if (!inv_.sample) throw GpuError("No sampler function for a tex instruction");
            // ted takes its bias from the w of the coordinates, tex from the instruction, where it
            // is stored in eighths: -4 means -0.5 levels.
            const float bias = op == BC::TED ? a[3] : float(ins.sampler.lodBias());
            r = inv_.sample(ins.sampler.index, a, bias, ins.sampler.bits);
            break;
        }
        case BC::SGE: r = each(a, b, [](float x, float y) { return x >= y ? 1.0f : 0.0f; }); break;
        case BC::SLT: r = each(a, b, [](float x, float y) { return x < y ? 1.0f : 0.0f; }); break;
        case BC::SEQ: r = each(a, b, [](float x, float y) { return x == y ? 1.0f : 0.0f; }); break;
        case BC::SNE: r = each(a, b, [](float x, float y) { return x != y ? 1.0f : 0.0f; }); break;
        case BC::SGN: r = each(a, [](float x) { return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f; }); break;
        default: throw GpuError("Unknown opcode " + std::to_string(op));
        }
        // The destination is looked up after all reads, and r is complete by now, so an
        // instruction may overwrite its own source, as a swap of x and y within one register does.
        Vec4& d = reg(ins.dest.type, ins.dest.index);
        for (std::size_t n = 0; n < 4; ++n)
            if (mask & (1u << n)) d[n] = r[n];
        // Depth is the x component; the caller's value stays untouched unless the program writes
        // the depth register.
        if (ins.dest.type == BC::DEPTH) inv_.depth = depth_[0];
    }

    const BC& code_;
    ShaderInterpreter::Invocation& inv_;
    std::vector<Vec4> temps_;
    Vec4 depth_{};
};

}  // namespace

// The decoded program is a temporary that lives until the inner run returns, long enough for the
// reference Machine keeps.
void ShaderInterpreter::run(std::span<const std::uint8_t> byteCode, bool fragment, Invocation& invocation) {
    run(ShaderByteCode::decode(byteCode, fragment), invocation);
}

// Takes the program as decoded, without repeating decode's checks; a caller with many invocations
// can decode once and pass the result each time.
void ShaderInterpreter::run(const ShaderByteCode& code, Invocation& invocation) { Machine(code, invocation).run(); }

}  // namespace platform::gpu
