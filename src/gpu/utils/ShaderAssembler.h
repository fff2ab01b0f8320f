#pragma once
// The shader assembler: turns shader assembly text (one instruction per line, e.g. "m44 op, va0, vc1")
// into the byte code that GPU programs upload. One assemble call makes one vertex or fragment
// program. Malformed text never throws here: the result is empty and error() holds the message.
//
// Byte code: a 7-byte header (0xA0, version as 32 bits, 0xA1, 1 for fragment / 0 for vertex), then
// one 24-byte record per instruction: opcode (32 bits), destination (32 bits), source 1 (64 bits),
// source 2 or sampler (64 bits), all little-endian, absent fields as zero bytes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gpu/utils/OpCode.h"
#include "gpu/utils/Register.h"
#include "gpu/utils/Sampler.h"

namespace platform::gpu {
class GpuContext;
class GpuProgram;
}

namespace gpu::utils {

class ShaderAssembler {
public:
    using ByteCode = std::vector<std::uint8_t>;
    using TraceFunction = std::function<void(const std::string&)>;

    explicit ShaderAssembler(bool debugging = false);

    // Assembles source as a "vertex" or "fragment" program. ignorelimits raises every register's
    // highest index to 1024. Returns the byte code; empty with a non-empty error() on failure.
    ByteCode assemble(const std::string& mode, const std::string& source, std::uint32_t version = 1,
                      bool ignorelimits = false);

    // Assembles both programs at the given version and uploads them into a new program of gpuCtx.
    // Malformed text raises platform::errors::Error with the assembler's message, before any program
    // is created.
    std::shared_ptr<platform::gpu::GpuProgram> assemble2(platform::gpu::GpuContext& gpuCtx, std::uint32_t version,
                                                         const std::string& vertexsrc,
                                                         const std::string& fragmentsrc);

    const std::string& error() const { return _error; }
    const ByteCode& shaderCode() const { return _shaderCode; }

    // The operands of an instruction's text after its opcode, left to right: each the leftmost
    // text that reads as a register (a name of one or two letters, v, o or f first, an optional
    // index, an optional dot and one to four of x, y, z, w) or as a relative constant ("vc[", such a
    // register with one component and an optional "+" and offset of up to three digits, "]", an
    // optional swizzle); letters in either case. Text between them is passed over.
    static std::vector<std::string> operands(std::string_view text);

    // Refills REGMAP for the given version; assemble calls it at the start of every call.
    void initregmap(std::uint32_t version, bool ignorelimits);

    // Fills OPMAP and SAMPLEMAP; the first construction runs it.
    static void init();

    // Where the diagnostic lines go (standard error when none is set).
    static void setTrace(TraceFunction trace);

    bool debugEnabled = false;
    bool verbose = false;

    static inline bool initialized = false;
    static inline std::map<std::string, std::shared_ptr<const OpCode>> OPMAP;
    static inline std::map<std::string, std::shared_ptr<const Register>> REGMAP;
    static inline std::map<std::string, std::shared_ptr<const Sampler>> SAMPLEMAP;

    static constexpr std::uint32_t MAX_OPCODES = 2048;
    static constexpr const char* FRAGMENT = "fragment";
    static constexpr const char* VERTEX = "vertex";

    static constexpr std::uint32_t SAMPLER_TYPE_SHIFT = 8;
    static constexpr std::uint32_t SAMPLER_DIM_SHIFT = 12;
    static constexpr std::uint32_t SAMPLER_SPECIAL_SHIFT = 16;
    static constexpr std::uint32_t SAMPLER_REPEAT_SHIFT = 20;
    static constexpr std::uint32_t SAMPLER_MIPMAP_SHIFT = 24;
    static constexpr std::uint32_t SAMPLER_FILTER_SHIFT = 28;

    static constexpr std::uint32_t REG_WRITE = 0x01;
    static constexpr std::uint32_t REG_READ = 0x02;
    static constexpr std::uint32_t REG_FRAG = 0x20;
    static constexpr std::uint32_t REG_VERT = 0x40;

    static constexpr std::uint32_t OP_SCALAR = 0x01;
    static constexpr std::uint32_t OP_SPECIAL_TEX = 0x08;
    static constexpr std::uint32_t OP_SPECIAL_MATRIX = 0x10;
    static constexpr std::uint32_t OP_FRAG_ONLY = 0x20;
    static constexpr std::uint32_t OP_VERT_ONLY = 0x40;
    static constexpr std::uint32_t OP_NO_DEST = 0x80;
    static constexpr std::uint32_t OP_VERSION2 = 0x100;
    static constexpr std::uint32_t OP_INCNEST = 0x200;
    static constexpr std::uint32_t OP_DECNEST = 0x400;

    // Opcode names.
    static constexpr const char* MOV = "mov";
    static constexpr const char* ADD = "add";
    static constexpr const char* SUB = "sub";
    static constexpr const char* MUL = "mul";
    static constexpr const char* DIV = "div";
    static constexpr const char* RCP = "rcp";
    static constexpr const char* MIN = "min";
    static constexpr const char* MAX = "max";
    static constexpr const char* FRC = "frc";
    static constexpr const char* SQT = "sqt";
    static constexpr const char* RSQ = "rsq";
    static constexpr const char* POW = "pow";
    static constexpr const char* LOG = "log";
    static constexpr const char* EXP = "exp";
    static constexpr const char* NRM = "nrm";
    static constexpr const char* SIN = "sin";
    static constexpr const char* COS = "cos";
    static constexpr const char* CRS = "crs";
    static constexpr const char* DP3 = "dp3";
    static constexpr const char* DP4 = "dp4";
    static constexpr const char* ABS = "abs";
    static constexpr const char* NEG = "neg";
    static constexpr const char* SAT = "sat";
    static constexpr const char* M33 = "m33";
    static constexpr const char* M44 = "m44";
    static constexpr const char* M34 = "m34";
    static constexpr const char* DDX = "ddx";
    static constexpr const char* DDY = "ddy";
    static constexpr const char* IFE = "ife";
    static constexpr const char* INE = "ine";
    static constexpr const char* IFG = "ifg";
    static constexpr const char* IFL = "ifl";
    static constexpr const char* ELS = "els";
    static constexpr const char* EIF = "eif";
    static constexpr const char* TED = "ted";
    static constexpr const char* KIL = "kil";
    static constexpr const char* TEX = "tex";
    static constexpr const char* SGE = "sge";
    static constexpr const char* SLT = "slt";
    static constexpr const char* SGN = "sgn";
    static constexpr const char* SEQ = "seq";
    static constexpr const char* SNE = "sne";

    // Register names.
    static constexpr const char* VA = "va";
    static constexpr const char* VC = "vc";
    static constexpr const char* VT = "vt";
    static constexpr const char* VO = "vo";
    static constexpr const char* VI = "vi";
    static constexpr const char* FC = "fc";
    static constexpr const char* FT = "ft";
    static constexpr const char* FS = "fs";
    static constexpr const char* FO = "fo";
    static constexpr const char* FD = "fd";

    // Sampler option names.
    static constexpr const char* D2 = "2d";
    static constexpr const char* D3 = "3d";
    static constexpr const char* CUBE = "cube";
    static constexpr const char* MIPNEAREST = "mipnearest";
    static constexpr const char* MIPLINEAR = "miplinear";
    static constexpr const char* MIPNONE = "mipnone";
    static constexpr const char* NOMIP = "nomip";
    static constexpr const char* NEAREST = "nearest";
    static constexpr const char* LINEAR = "linear";
    static constexpr const char* CENTROID = "centroid";
    static constexpr const char* SINGLE = "single";
    static constexpr const char* IGNORESAMPLER = "ignoresampler";
    static constexpr const char* REPEAT = "repeat";
    static constexpr const char* WRAP = "wrap";
    static constexpr const char* CLAMP = "clamp";
    static constexpr const char* RGBA = "rgba";
    static constexpr const char* DXT1 = "dxt1";
    static constexpr const char* DXT5 = "dxt5";
    static constexpr const char* VIDEO = "video";

private:
    ByteCode _shaderCode;
    std::string _error;
};

} // namespace gpu::utils
