/*
 * Turns a shader's byte code into a list of instructions, refusing bad input with a GpuError.
 * decode checks the 7-byte header and the total length first, then walks the 24-byte records,
 * using the opcode tables above it to learn which operands a record really has. Only those
 * operands are checked, so unused fields may hold anything. Either the whole program comes back or
 * an exception leaves no partial result.
 */
#include "platform/gpu/ShaderByteCode.h"

#include "platform/gpu/GpuError.h"

namespace platform::gpu {

namespace {

// Bytes are joined low byte first, whatever the host's byte order: 0x34 0x12 gives 0x1234.
std::uint32_t u16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | (u16(p + 2) << 16); }

// Indexed by opcode, so the order must match the Opcode enum. The four null entries fill the gap
// 0x22 to 0x25 between eif and ted and make isKnownOpcode refuse those numbers.
const char* const kNames[] = {"mov", "add", "sub", "mul", "div", "rcp", "min", "max", "frc", "sqt", "rsq",
                              "pow", "log", "exp", "nrm", "sin", "cos", "crs", "dp3", "dp4", "abs", "neg",
                              "sat", "m33", "m44", "m34", "ddx", "ddy", "ife", "ine", "ifg", "ifl", "els",
                              "eif", nullptr, nullptr, nullptr, nullptr, "ted", "kil", "tex", "sge", "slt",
                              "sgn", "seq", "sne"};

std::string kindName(bool fragment) { return fragment ? "fragment" : "vertex"; }

}  // namespace

bool ShaderByteCode::isKnownOpcode(std::uint32_t op) {
    // The bounds test must come first, as op may be any 32-bit number read from the input.
    return op < sizeof kNames / sizeof kNames[0] && kNames[op] != nullptr;
}

const char* ShaderByteCode::opcodeName(std::uint32_t op) { return isKnownOpcode(op) ? kNames[op] : "?"; }

// Relies on the conditionals, from IFE to EIF, being consecutive in the enum.
bool ShaderByteCode::hasDestination(std::uint32_t op) { return !(op == KIL || (op >= IFE && op <= EIF)); }

int ShaderByteCode::sourceCount(std::uint32_t op) {
    switch (op) {
    case ELS:
    case EIF: return 0;
    case MOV: case RCP: case FRC: case SQT: case RSQ: case LOG: case EXP: case NRM: case SIN: case COS:
    case ABS: case NEG: case SAT: case DDX: case DDY: case KIL: case SGN: case TEX: case TED:
        return 1;
    // Two-operand arithmetic, the matrix opcodes and the four if opcodes land here, as would an
    // unknown opcode; decode rules that out beforehand with isKnownOpcode.
    default: return 2;
    }
}

ShaderByteCode ShaderByteCode::decode(std::span<const std::uint8_t> code, bool fragment) {
    const std::string kind = kindName(fragment);
    if (code.empty()) throw GpuError("Empty " + kind + " program byte code (was the shader text malformed?)");
    // The size test guards the fixed header reads: 0xA0, four version bytes, 0xA1, then the
    // program kind (0 vertex, 1 fragment).
    if (code.size() < 7 || code[0] != 0xA0 || code[5] != 0xA1)
        throw GpuError("The " + kind + " program byte code has no valid header");
    if (code[6] > 1) throw GpuError("The " + kind + " program byte code has an unknown program kind");
    if ((code[6] == 1) != fragment)
        throw GpuError("A " + kindName(code[6] == 1) + " program was given as the " + kind + " program");
    // A header alone is accepted and gives an empty program; 55 bytes give (55 - 7) / 24 = 2
    // instructions.
    if ((code.size() - 7) % 24 != 0)
        throw GpuError("The " + kind + " program byte code ends inside an instruction");

    ShaderByteCode out;
    out.version = u32(&code[1]);
    out.fragment = fragment;
    const std::size_t count = (code.size() - 7) / 24;
    out.instructions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Record layout: opcode in bytes 0-3, destination in 4-7, first source in 8-15, second
        // source or sampler in 16-23.
        const std::uint8_t* r = &code[7 + i * 24];
        Instruction ins;
        ins.opcode = u32(r);
        const std::string where = " in instruction " + std::to_string(i) + " of the " + kind + " program";
        if (!isKnownOpcode(ins.opcode)) throw GpuError("Unknown opcode " + std::to_string(ins.opcode) + where);
        ins.dest.index = std::uint16_t(u16(r + 4));
        ins.dest.mask = r[6];
        ins.dest.type = r[7];
        auto source = [&](const std::uint8_t* s) {
            Source src;
            src.index = std::uint16_t(u16(s));
            src.offset = s[2];
            src.swizzle = s[3];
            src.type = s[4];
            src.indexType = s[5];
            // Bit 15 marks relative addressing and the low two bits pick the index component:
            // 0x8002 means relative, by z.
            const std::uint32_t rel = u16(s + 6);
            src.relative = (rel & 0x8000u) != 0;
            src.indexSelect = std::uint8_t(rel & 3);
            return src;
        };
        ins.source1 = source(r + 8);
        // Texture opcodes use the last 8 bytes as a sampler, not a register, so source2 keeps its
        // defaults.
        if (ins.opcode == TEX || ins.opcode == TED) {
            ins.sampler.index = std::uint16_t(u16(r + 16));
            ins.sampler.bias = std::int8_t(r[18]);
            ins.sampler.bits = u32(r + 20);
            if (ins.sampler.field(SAMPLER_DIM_SHIFT) == 2)
                throw GpuError("3d textures are not supported" + where);
        } else {
            ins.source2 = source(r + 16);
        }

        // Decides whether this program kind may read or write a register type. Constants are never
        // written, outputs never read, and varyings are read-only in a fragment program. Sampler
        // registers fall to the default and are refused, since samplers are decoded apart from the
        // sources.
        auto checkType = [&](int type, bool written, bool isIndex) {
            bool ok;
            switch (type) {
            case ATTRIBUTE: ok = !fragment && !written; break;
            case CONSTANT: ok = !written; break;
            case TEMPORARY: ok = true; break;
            case OUTPUT: ok = written && !isIndex; break;
            case VARYING: ok = !fragment || !written; break;
            case DEPTH: ok = fragment && written; break;
            default: ok = false;
            }
            if (!ok) throw GpuError("Register type " + std::to_string(type) + " cannot be " +
                                    (written ? "written" : "read") + where);
        };
        const int sources = sourceCount(ins.opcode);
        // The order follows what the opcode uses; a kil or eif record is not judged by its
        // meaningless destination bytes.
        if (hasDestination(ins.opcode)) checkType(ins.dest.type, true, false);
        if (sources >= 1) {
            checkType(ins.source1.type, false, false);
            if (ins.source1.relative) {
                if (fragment || ins.source1.type != CONSTANT)
                    throw GpuError("Relative addressing is only allowed on vertex constants" + where);
                // The index register is itself read, so its type has to be readable in a vertex
                // program too.
                checkType(ins.source1.indexType, false, true);
            }
        }
        if (sources >= 2) {
            checkType(ins.source2.type, false, false);
            if (ins.source2.relative) {
                if (fragment || ins.source2.type != CONSTANT)
                    throw GpuError("Relative addressing is only allowed on vertex constants" + where);
                checkType(ins.source2.indexType, false, true);
            }
        }
        if ((ins.opcode == TEX || ins.opcode == TED || ins.opcode == KIL || ins.opcode == DDX ||
             ins.opcode == DDY) && !fragment)
            throw GpuError(std::string("Opcode ") + opcodeName(ins.opcode) + " is only allowed in fragment programs" +
                           where);
        // Instructions without a sampler keep the default index 0 and pass.
        if (ins.sampler.index > 7) throw GpuError("Sampler index above 7" + where);
        out.instructions.push_back(ins);
    }
    return out;
}

}  // namespace platform::gpu
