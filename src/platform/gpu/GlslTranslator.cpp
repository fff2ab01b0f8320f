/*
 * Turns two decoded shader programs into GLSL source text, one statement or block line per
 * instruction. Each program's body is generated first, by a Translator that records in a Usage
 * which registers the instructions touch. Only then can translate write the declarations in front
 * of the bodies, because array lengths, samplers and varyings follow from that record. Malformed
 * input ends in a GpuError that, where possible, names the instruction and the program.
 */
#include "platform/gpu/GlslTranslator.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/ShaderByteCode.h"

namespace platform::gpu {

namespace {

using BC = ShaderByteCode;

// What one program's body refers to, filled as a side effect of generating it. The declarations
// are derived from this, so a register that reaches the text without being recorded here would be
// undeclared in the GLSL.
struct Usage {
    std::set<int> temps;
    std::set<int> varyings;
    std::set<int> attributes;
    int maxConstant = -1;
    bool relative = false;
    bool depth = false;
    std::uint32_t samplers = 0, cube = 0;
    std::array<std::uint32_t, 8> samplerBits{};
};

// Two bits per component, lowest bits first: 0xE4 holds 0, 1, 2, 3 and gives ".xyzw", while 0
// gives ".xxxx".
std::string swizzleText(std::uint8_t swz) {
    std::string s = ".";
    for (int n = 0; n < 4; ++n) s += "xyzw"[(swz >> (2 * n)) & 3];
    return s;
}

// One bit per component, x lowest: 5 gives "xz". There is no leading dot, unlike in swizzleText,
// and an empty mask gives an empty string.
std::string maskText(std::uint8_t mask) {
    std::string s;
    for (int n = 0; n < 4; ++n)
        if (mask & (1 << n)) s += "xyzw"[n];
    return s;
}

// Generates the statements of one program's main(). It keeps references to the byte code and the
// Usage, so both must outlive it.
class Translator {
public:
    Translator(const BC& code, Usage& usage) : code_(code), u_(usage) {}

    std::string body() {
        std::string out;
        int depth = 0;
        for (std::size_t i = 0; i < code_.instructions.size(); ++i) {
            // Set before the instruction is translated, since the helpers append it to their error
            // messages.
            where_ = " in instruction " + std::to_string(i) + " of the " + kind() + " program";
            out += instruction(code_.instructions[i], depth);
        }
        // els and eif outside a block throw at once in instruction(), so what is left to catch
        // here is an if that was never closed.
        if (depth != 0) throw GpuError("Unbalanced conditional blocks in the " + kind() + " program");
        return out;
    }

private:
    std::string kind() const { return code_.fragment ? "fragment" : "vertex"; }

    void checkIndex(int index, int limit, const char* what) {
        if (index >= limit)
            throw GpuError(std::string(what) + " register " + std::to_string(index) + " is out of range" + where_);
    }

    // Gives the GLSL name of a register after checking its index, and records it in the Usage so
    // that it gets declared. Source and destination names both come from here.
    std::string registerName(int type, int index, bool write) {
        const bool frag = code_.fragment;
        switch (type) {
        case BC::ATTRIBUTE:
            checkIndex(index, 8, "Attribute");
            u_.attributes.insert(index);
            return "va" + std::to_string(index);
        case BC::CONSTANT:
            checkIndex(index, frag ? GlslTranslator::MAX_FRAGMENT_CONSTANTS : GlslTranslator::MAX_VERTEX_CONSTANTS,
                       "Constant");
            // The highest index sets the length of the declared array, even if lower constants are
            // never used.
            u_.maxConstant = std::max(u_.maxConstant, index);
            return std::string(frag ? "fc[" : "vc[") + std::to_string(index) + "]";
        case BC::TEMPORARY:
            checkIndex(index, GlslTranslator::MAX_TEMPORARIES, "Temporary");
            u_.temps.insert(index);
            return (frag ? "ft" : "vt") + std::to_string(index);
        case BC::OUTPUT:
            checkIndex(index, 1, "Output");
            return frag ? "fo0" : "vo0";
        case BC::VARYING:
            checkIndex(index, GlslTranslator::MAX_VARYINGS, "Varying");
            u_.varyings.insert(index);
            return "v" + std::to_string(index);
        case BC::DEPTH:
            u_.depth = true;
            return "fd0";
        default: break;
        }
        throw GpuError("Register type " + std::to_string(type) + (write ? " cannot be written" : " cannot be read") +
                       where_);
    }

    // The register a source reads, rows added for matrix opcodes; without swizzle.
    std::string sourceRegister(const BC::Source& s, int row) {
        if (!s.relative) return registerName(s.type, s.index + row, false);
        u_.relative = true;
        // The element is known only when the shader runs, so the array must be declared at its
        // full length of 251 whatever the fixed indices are.
        u_.maxConstant = std::max(u_.maxConstant, GlslTranslator::MAX_VERTEX_CONSTANTS - 1);
        std::string indexReg = registerName(s.indexType, s.index, false);
        // In a relative source s.index is the number of the register holding the address, and the
        // matrix row is added to the offset instead. With offset 4 and row 1 the text adds 5 to
        // the address and clamps the sum to 0..250, which keeps the access inside the array.
        return "vc[clamp(int(" + indexReg + "." + "xyzw"[s.indexSelect & 3] + ") + " +
               std::to_string(int(s.offset) + row) + ", 0, " + std::to_string(GlslTranslator::MAX_VERTEX_CONSTANTS - 1) +
               ")]";
    }

    std::string source(const BC::Source& s, int row = 0) { return sourceRegister(s, row) + swizzleText(s.swizzle); }

    // The first use of a sampler fixes its bits and its dimension; later uses with other bits do
    // not change them. A different dimension is an error because a GLSL sampler uniform has a
    // single type.
    std::string sampler(const BC::SamplerField& sf) {
        const int n = sf.index;
        const bool cube = sf.field(BC::SAMPLER_DIM_SHIFT) == 1;
        if (!(u_.samplers & (1u << n))) {
            u_.samplers |= 1u << n;
            u_.samplerBits[n] = sf.bits;
            if (cube) u_.cube |= 1u << n;
        } else if (bool(u_.cube & (1u << n)) != cube) {
            throw GpuError("Sampler " + std::to_string(n) + " is used both as a 2d and a cube sampler" + where_);
        }
        return "fs" + std::to_string(n);
    }

    // Translates one instruction. Flow control and kil return their complete text from inside the
    // switch; the others leave a vec4 expression in expr, and the shared tail assigns it to the
    // destination under the write mask.
    std::string instruction(const BC::Instruction& ins, int& depth) {
        const std::uint32_t op = ins.opcode;
        std::string a, b;
        const int sources = BC::sourceCount(op);
        if (sources >= 1) a = source(ins.source1);
        // The matrix opcodes read source2 as several consecutive registers, so they fetch it row
        // by row in their own case.
        if (sources >= 2 && op != BC::M33 && op != BC::M44 && op != BC::M34) b = source(ins.source2);

        std::string expr;
        std::uint8_t mask = ins.dest.mask & 0xF;
        switch (op) {
        case BC::MOV: expr = a; break;
        case BC::ADD: expr = a + " + " + b; break;
        case BC::SUB: expr = a + " - " + b; break;
        case BC::MUL: expr = a + " * " + b; break;
        case BC::DIV: expr = a + " / " + b; break;
        case BC::RCP: expr = "1.0 / " + a; break;
        case BC::MIN: expr = "min(" + a + ", " + b + ")"; break;
        case BC::MAX: expr = "max(" + a + ", " + b + ")"; break;
        case BC::FRC: expr = "fract(" + a + ")"; break;
        case BC::SQT: expr = "sqrt(" + a + ")"; break;
        case BC::RSQ: expr = "inversesqrt(" + a + ")"; break;
        case BC::POW: expr = "pow(" + a + ", " + b + ")"; break;
        case BC::LOG: expr = "log2(" + a + ")"; break;
        case BC::EXP: expr = "exp2(" + a + ")"; break;
        // The result has three components, so the mask loses its w bit and the 0.0 that pads the
        // vector is never stored.
        case BC::NRM: expr = "vec4(normalize((" + a + ").xyz), 0.0)"; mask &= 7; break;
        case BC::SIN: expr = "sin(" + a + ")"; break;
        case BC::COS: expr = "cos(" + a + ")"; break;
        case BC::CRS: expr = "vec4(cross((" + a + ").xyz, (" + b + ").xyz), 0.0)"; mask &= 7; break;
        // The scalar is spread over all four components so that any write mask picks the same
        // value.
        case BC::DP3: expr = "vec4(dot((" + a + ").xyz, (" + b + ").xyz))"; break;
        case BC::DP4: expr = "vec4(dot(" + a + ", " + b + "))"; break;
        case BC::ABS: expr = "abs(" + a + ")"; break;
        case BC::NEG: expr = "-" + a; break;
        case BC::SAT: expr = "clamp(" + a + ", 0.0, 1.0)"; break;
        case BC::M33:
        case BC::M34:
        // Each row is a dot product with the next register: m44 with vc[4] as source2 uses vc[4]
        // to vc[7]. m33 and m34 both have three rows, but m33 multiplies only xyz while m34
        // includes w.
        case BC::M44: {
            const int rows = op == BC::M44 ? 4 : 3;
            const bool three = op == BC::M33;
            expr = "vec4(";
            for (int r = 0; r < 4; ++r) {
                if (r) expr += ", ";
                if (r >= rows) {
                    // Pads the vec4 constructor to four components; the mask below keeps this one
                    // from being written.
                    expr += "0.0";
                    continue;
                }
                const std::string row = source(ins.source2, r);
                expr += three ? "dot((" + a + ").xyz, (" + row + ").xyz)" : "dot(" + a + ", " + row + ")";
            }
            expr += ")";
            if (rows == 3) mask &= 7;
            break;
        }
        case BC::DDX: expr = "dFdx(" + a + ")"; break;
        case BC::DDY: expr = "dFdy(" + a + ")"; break;
        case BC::IFE:
        case BC::INE:
        case BC::IFG:
        case BC::IFL: {
            // Only one component of each side is compared, namely the first after the swizzle: a
            // source with swizzle .wwww compares its w.
            const char* cmp = op == BC::IFE ? " == " : op == BC::INE ? " != " : op == BC::IFG ? " > " : " < ";
            ++depth;
            return "if ((" + a + ").x" + cmp + "(" + b + ").x) {\n";
        }
        // Closes one branch and opens the other, so the depth stays as it is.
        case BC::ELS:
            if (depth == 0) throw GpuError("els without a matching if" + where_);
            return "} else {\n";
        case BC::EIF:
            if (depth == 0) throw GpuError("eif without a matching if" + where_);
            --depth;
            return "}\n";
        // Zero does not discard; the value has to be below it.
        case BC::KIL: return "if ((" + a + ").x < 0.0) discard;\n";
        case BC::TEX:
        case BC::TED: {
            const std::string fs = sampler(ins.sampler);
            const bool cube = u_.cube & (1u << ins.sampler.index);
            const std::string coord = "(" + a + (cube ? ").xyz" : ").xy");
            if (op == BC::TED) {
                // The third argument of texture() is a level-of-detail bias, taken here from the w
                // of the coordinate source at run time.
                expr = "texture(" + fs + ", " + coord + ", (" + a + ").w)";
            } else if (ins.sampler.bias != 0) {
                char buf[32];
                // The fixed format keeps a decimal point in the text, so a bias of 1 becomes
                // 1.0000. GLSL ES does not convert an integer literal to float implicitly.
                std::snprintf(buf, sizeof buf, "%.4f", ins.sampler.lodBias());
                expr = "texture(" + fs + ", " + coord + ", " + buf + ")";
            } else {
                expr = "texture(" + fs + ", " + coord + ")";
            }
            break;
        }
        // The comparison functions yield a bvec4, and the vec4 constructor turns true into 1.0 and
        // false into 0.0 per component.
        case BC::SGE: expr = "vec4(greaterThanEqual(" + a + ", " + b + "))"; break;
        case BC::SLT: expr = "vec4(lessThan(" + a + ", " + b + "))"; break;
        case BC::SEQ: expr = "vec4(equal(" + a + ", " + b + "))"; break;
        case BC::SNE: expr = "vec4(notEqual(" + a + ", " + b + "))"; break;
        case BC::SGN: expr = "sign(" + a + ")"; break;
        default: throw GpuError("Unknown opcode " + std::to_string(op) + where_);
        }
        // Named before the test for an empty mask, so a bad destination is reported even when
        // nothing would be written.
        const std::string dst = registerName(ins.dest.type, ins.dest.index, true);
        if (mask == 0) return "";
        const std::string m = maskText(mask);
        // The expression is evaluated as a whole vec4 before the assignment, so the destination
        // may also be a source. Adding vc[1] to va0 with mask 3 gives "vt0.xy = (va0.xyzw +
        // vc[1].xyzw).xy;".
        return dst + "." + m + " = (" + expr + ")." + m + ";\n";
    }

    const BC& code_;
    Usage& u_;
    std::string where_;
};

// The version directive has to come before everything else in the source. GLSL ES has no default
// float precision in fragment shaders, hence the precision statements for that dialect.
std::string header(GlslTranslator::Dialect d) {
    return d == GlslTranslator::Dialect::GLES300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                                 : "#version 330 core\n";
}

// Declared with zeros because GLSL leaves uninitialised locals undefined, and a program may read a
// component it has not written.
std::string temporaries(const std::set<int>& temps, const char* prefix) {
    std::string s;
    for (int t : temps) s += "    vec4 " + std::string(prefix) + std::to_string(t) + " = vec4(0.0);\n";
    return s;
}

}  // namespace

// Both bodies are generated before any declaration, and both Usage records must be complete before
// the varyings can be merged.
GlslTranslator::Result GlslTranslator::translate(std::span<const std::uint8_t> vertexProgram,
                                                 std::span<const std::uint8_t> fragmentProgram, Dialect dialect) {
    const BC vcode = BC::decode(vertexProgram, false);
    const BC fcode = BC::decode(fragmentProgram, true);
    Usage vu, fu;
    const std::string vbody = Translator(vcode, vu).body();
    const std::string fbody = Translator(fcode, fu).body();

    // Both shaders declare the union. A varying that only the fragment program reads would
    // otherwise have no matching vertex output and fail to link.
    std::set<int> varyings = vu.varyings;
    varyings.insert(fu.varyings.begin(), fu.varyings.end());

    Result r;
    // maxConstant starts at -1, so a program without constants gets length 0 and no array is
    // declared. A highest index of 7 gives length 8.
    r.vertexConstants = vu.maxConstant + 1;
    r.fragmentConstants = fu.maxConstant + 1;
    for (int a : vu.attributes) r.attributeMask |= 1u << a;
    r.samplerMask = fu.samplers;
    r.cubeSamplerMask = fu.cube;
    r.samplerBits = fu.samplerBits;

    std::string& v = r.vertexSource;
    v = header(dialect);
    for (int a : vu.attributes)
        v += "layout(location = " + std::to_string(a) + ") in vec4 va" + std::to_string(a) + ";\n";
    if (r.vertexConstants > 0) v += "uniform vec4 vc[" + std::to_string(r.vertexConstants) + "];\n";
    v += "uniform float yFlip;\n";
    for (int n : varyings) v += "out vec4 v" + std::to_string(n) + ";\n";
    v += "void main() {\n";
    v += temporaries(vu.temps, "vt");
    v += "    vec4 vo0 = vec4(0.0);\n";
    // Cleared before the body runs, so components the vertex program does not write reach the
    // fragment shader as 0.
    for (int n : varyings) v += "    v" + std::to_string(n) + " = vec4(0.0);\n";
    v += vbody;
    // Comes after the body, when vo0 is final. With w = 1 a depth of 0 becomes -1, 0.5 becomes 0
    // and 1 stays 1; subtracting w rather than 1 keeps this right after the perspective divide.
    v += "    gl_Position = vec4(vo0.x, vo0.y * yFlip, vo0.z * 2.0 - vo0.w, vo0.w);\n}\n";

    std::string& f = r.fragmentSource;
    f = header(dialect);
    for (int n : varyings) f += "in vec4 v" + std::to_string(n) + ";\n";
    if (r.fragmentConstants > 0) f += "uniform vec4 fc[" + std::to_string(r.fragmentConstants) + "];\n";
    // The type comes from the recorded dimension. The explicit highp is needed for ES, where
    // sampler2D and samplerCube default to lowp.
    for (int s = 0; s < 8; ++s)
        if (fu.samplers & (1u << s))
            f += std::string("uniform highp ") + ((fu.cube & (1u << s)) ? "samplerCube" : "sampler2D") + " fs" +
                 std::to_string(s) + ";\n";
    f += "layout(location = 0) out vec4 fragColor;\n";
    f += "void main() {\n";
    f += temporaries(fu.temps, "ft");
    f += "    vec4 fo0 = vec4(0.0);\n";
    if (fu.depth) f += "    vec4 fd0 = vec4(0.0);\n";
    f += fbody;
    f += "    fragColor = fo0;\n";
    // Written only for programs that use the depth register; otherwise the rasterised depth stays
    // in force. A shader that writes gl_FragDepth can also lose early depth testing.
    if (fu.depth) f += "    gl_FragDepth = fd0.x;\n";
    f += "}\n";
    return r;
}

}  // namespace platform::gpu
