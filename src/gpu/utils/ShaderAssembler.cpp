/*
 * Translates shader assembly text into byte code, one instruction per line. The opcode and sampler
 * tables are filled by init, while the register table is rebuilt by every assemble call because
 * its index limits depend on the version. For each line, assemble cuts off the comment and the
 * sampler options, looks up the mnemonic, lets operands split the rest, and appends fixed-size
 * fields through Writer. The first error stops the work, empties the byte code and stays in _error
 * until the next assemble call clears it, so a caller has to look at _error after each call.
 */
#include "gpu/utils/ShaderAssembler.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <regex>

#include "platform/errors/Error.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuProgram.h"

namespace gpu::utils {

namespace {

// One function shared by all assemblers. Being a local static, it is constructed on first use and
// does not depend on the initialization order of other globals.
ShaderAssembler::TraceFunction& traceFunction() {
    static ShaderAssembler::TraceFunction fn;
    return fn;
}

// Falls back to standard error while no function is set, or after an empty one was passed to
// setTrace.
void trace(const std::string& text) {
    if (traceFunction()) traceFunction()(text);
    else std::cerr << text << '\n';
}

// Compares ASCII ranges directly, so the locale has no influence and bytes above 127 are not word
// characters.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isLineBreak(char c) { return c == '\f' || c == '\n' || c == '\r' || c == '\v'; }

std::string trimOuterSpaces(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Runs of line-break characters count as one break; the text is split at each.
std::vector<std::string> splitLines(const std::string& source) {
    // Starts with one empty line, so the result is never empty; the error report in assemble
    // relies on that when it indexes the last line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (isLineBreak(source[i])) {
            while (i + 1 < source.size() && isLineBreak(source[i + 1])) ++i;
            lines.emplace_back();
        } else {
            lines.back() += source[i];
        }
    }
    return lines;
}

// Sampler option tokens: every run of word characters, dots, minus and plus signs.
std::vector<std::string> optionTokens(const std::string& s) {
    // Dots and signs belong to a token so that a number stays whole: "<2d,linear,-1.5>" gives
    // "2d", "linear" and "-1.5".
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (isWordChar(c) || c == '.' || c == '-' || c == '+') {
            cur += c;
        } else if (!cur.empty()) {
            out.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Reads a number the way the scripting runtime converts a string: decimal with optional sign,
// fraction and exponent, "0x" hexadecimal, or Infinity; anything else is NaN.
double toNumber(const std::string& s) {
    // Both patterns are static because constructing a std::regex is costly compared with matching
    // one.
    static const std::regex decimal(R"(^[+-]?(\d+\.?\d*([eE][+-]?\d+)?|\.\d+([eE][+-]?\d+)?)$)");
    static const std::regex hex(R"(^0[xX][0-9a-fA-F]+$)");
    if (s.empty()) return 0.0;
    // The pattern has matched the whole string, so strtod needs no check for leftover characters.
    if (std::regex_match(s, decimal)) return std::strtod(s.c_str(), nullptr);
    if (std::regex_match(s, hex)) return static_cast<double>(std::strtoull(s.c_str() + 2, nullptr, 16));
    if (s == "Infinity" || s == "+Infinity") return INFINITY;
    if (s == "-Infinity") return -INFINITY;
    return NAN;
}

// The runtime's conversion of a number to a 32-bit signed integer (NaN and infinities give 0).
std::int32_t toInt32(double d) {
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first argument, and converting a negative double to an unsigned
    // type is undefined, so negatives are moved up by 2^32 first. For -12 this gives 4294967284,
    // which reads as -12 again once signed.
    if (m < 0) m += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

// The first run of digits in s, as an unsigned 32-bit number (wrapping like the runtime's uint
// conversion); 0 when s has no digit.
std::uint32_t firstNumber(const std::string& s) {
    // Text before the digits is skipped and text after them ignored: "12.xy" gives 12, and
    // "[va3.x+5]" gives 3 because the register's index stands before the offset.
    std::size_t i = 0;
    while (i < s.size() && !(s[i] >= '0' && s[i] <= '9')) ++i;
    std::uint32_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    return value;
}

// The value of a component letter: x 0, y 1, z 2, anything else (w) 3.
std::uint32_t componentValue(char c) {
    // The subtraction is unsigned, so 'w', the letter before 'x', wraps to a huge value and falls
    // into the case for 3.
    std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(c)) - static_cast<std::uint32_t>('x');
    return v > 2 ? 3 : v;
}

// Appends values low byte first: unsignedInt(0x01020304) adds 04 03 02 01. It keeps only a
// reference, so the vector must outlive it. Since byte masks its argument, the wider methods can
// pass shifted values without trimming them.
class Writer {
public:
    explicit Writer(ShaderAssembler::ByteCode& out) : out_(out) {}
    void byte(std::uint32_t v) { out_.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
    void shortValue(std::uint32_t v) {
        byte(v);
        byte(v >> 8);
    }
    void unsignedInt(std::uint32_t v) {
        shortValue(v);
        shortValue(v >> 16);
    }

private:
    ShaderAssembler::ByteCode& out_;
};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text[i] is one of the (lower-case) letters of set, in either case.
bool letterIn(std::string_view text, std::size_t i, std::string_view set) {
    // An index past the end gives false, which lets the scanners below probe the next characters
    // without a bounds check of their own.
    return i < text.size() && set.find(lowerAscii(text[i])) != std::string_view::npos;
}

// The end of a register's name and index from i ([vof][acostdip]?\d*), or npos when none starts there.
std::size_t registerNameEnd(std::string_view text, std::size_t i) {
    // The second letter and the digits are both optional: "vc12.xy" ends at 4, "op.x" at 2 and
    // "v0" at 2.
    if (!letterIn(text, i, "vof")) return std::string_view::npos;
    ++i;
    if (letterIn(text, i, "acostdip")) ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i;
}

// The end of an optional swizzle from i (a dot and one to four components); i when there is none.
std::size_t swizzleEnd(std::string_view text, std::size_t i) {
    // A dot without a component letter behind it is not part of the operand. The bound i + 5 is
    // the dot plus four letters, so a fifth letter is left over.
    if (i >= text.size() || text[i] != '.' || !letterIn(text, i + 1, "xyzw")) return i;
    std::size_t j = i + 1;
    while (j < i + 5 && letterIn(text, j, "xyzw")) ++j;
    return j;
}

// The end of a relative constant starting at i, or npos when none starts there.
std::size_t relativeOperandEnd(std::string_view text, std::size_t i) {
    // Accepts forms such as "vc[va0.x+5].xy", with the component, the offset and the trailing
    // swizzle optional. A missing component is let through here so that assemble can report it
    // with its own message.
    if (!letterIn(text, i, "v") || !letterIn(text, i + 1, "c") || i + 2 >= text.size() || text[i + 2] != '[')
        return std::string_view::npos;
    std::size_t j = registerNameEnd(text, i + 3);
    if (j == std::string_view::npos) return j;
    if (j < text.size() && text[j] == '.' && letterIn(text, j + 1, "xyzw")) {
        j += 2;
        // An offset counts only where the closing bracket follows its (at most three) digits.
        if (j < text.size() && text[j] == '+') {
            std::size_t k = j + 1;
            while (k < text.size() && k < j + 4 && isDigit(text[k])) ++k;
            if (k > j + 1 && k < text.size() && text[k] == ']') j = k;
        }
    }
    // An offset rejected above leaves j on the plus sign, so "vc[va0.x+1234]" fails here and is
    // then scanned as separate plain registers.
    if (j >= text.size() || text[j] != ']') return std::string_view::npos;
    return swizzleEnd(text, j + 1);
}

std::string hexDump(const ShaderAssembler::ByteCode& code) {
    std::string s = "generated bytecode:";
    char buf[4];
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i % 16 == 0) s += "\n";
        if (i % 4 == 0) s += " ";
        // Two digits and the terminator fit the buffer, since each element is a single byte.
        std::snprintf(buf, sizeof buf, "%02x", code[i]);
        s += buf;
    }
    return s;
}

std::string numberText(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

} // namespace

// Collects operands from left to right and steps over whatever does not start one, commas and
// spaces included: " op.x, va0, vc1" gives "op.x", "va0" and "vc1". Nothing is reported here;
// assemble notices bad text by the number of operands or by a failed register lookup.
std::vector<std::string> ShaderAssembler::operands(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size();) {
        // The relative form has to be tried first, because "vc" alone also counts as a register
        // name and the index register inside the brackets would then become an operand of its own.
        std::size_t end = relativeOperandEnd(text, i);
        if (end == std::string_view::npos) {
            end = registerNameEnd(text, i);
            if (end != std::string_view::npos) end = swizzleEnd(text, end);
        }
        if (end == std::string_view::npos) {
            ++i;
            continue;
        }
        found.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return found;
}

ShaderAssembler::ShaderAssembler(bool debugging) : debugEnabled(debugging) {
    if (!initialized) init();
}

std::shared_ptr<platform::gpu::GpuProgram> ShaderAssembler::assemble2(platform::gpu::GpuContext& gpuCtx,
                                                                      std::uint32_t version,
                                                                      const std::string& vertexsrc,
                                                                      const std::string& fragmentsrc) {
    // Malformed text must not end up as a program: the error text is raised instead of handing
    // empty byte code to the context.
    ByteCode vertex = assemble(VERTEX, vertexsrc, version);
    // Has to be read before the fragment source is assembled, as that call clears _error. Both
    // checks also come before createProgram, so malformed text creates no program.
    if (!_error.empty()) throw platform::errors::Error(_error);
    ByteCode fragment = assemble(FRAGMENT, fragmentsrc, version);
    if (!_error.empty()) throw platform::errors::Error(_error);
    auto program = gpuCtx.createProgram();
    program->upload(vertex, fragment);
    return program;
}

void ShaderAssembler::setTrace(TraceFunction fn) { traceFunction() = std::move(fn); }

void ShaderAssembler::init() {
    initialized = true;
    struct OpRow { const char* name; std::uint32_t operands, code, flags; };
    // The operand count includes the destination where the opcode has one. A mnemonic must have
    // three characters, because assemble looks up exactly the first three of a line.
    static const OpRow ops[] = {
        {MOV, 2, 0x00, 0}, {ADD, 3, 0x01, 0}, {SUB, 3, 0x02, 0}, {MUL, 3, 0x03, 0}, {DIV, 3, 0x04, 0},
        {RCP, 2, 0x05, 0}, {MIN, 3, 0x06, 0}, {MAX, 3, 0x07, 0}, {FRC, 2, 0x08, 0}, {SQT, 2, 0x09, 0},
        {RSQ, 2, 0x0a, 0}, {POW, 3, 0x0b, 0}, {LOG, 2, 0x0c, 0}, {EXP, 2, 0x0d, 0}, {NRM, 2, 0x0e, 0},
        {SIN, 2, 0x0f, 0}, {COS, 2, 0x10, 0}, {CRS, 3, 0x11, 0}, {DP3, 3, 0x12, 0}, {DP4, 3, 0x13, 0},
        {ABS, 2, 0x14, 0}, {NEG, 2, 0x15, 0}, {SAT, 2, 0x16, 0},
        {M33, 3, 0x17, OP_SPECIAL_MATRIX}, {M44, 3, 0x18, OP_SPECIAL_MATRIX}, {M34, 3, 0x19, OP_SPECIAL_MATRIX},
        {DDX, 2, 0x1a, OP_VERSION2 | OP_FRAG_ONLY}, {DDY, 2, 0x1b, OP_VERSION2 | OP_FRAG_ONLY},
        {IFE, 2, 0x1c, OP_INCNEST | OP_VERSION2 | OP_NO_DEST | OP_SCALAR},
        {INE, 2, 0x1d, OP_INCNEST | OP_VERSION2 | OP_NO_DEST | OP_SCALAR},
        {IFG, 2, 0x1e, OP_INCNEST | OP_VERSION2 | OP_NO_DEST | OP_SCALAR},
        {IFL, 2, 0x1f, OP_INCNEST | OP_VERSION2 | OP_NO_DEST | OP_SCALAR},
        {ELS, 0, 0x20, OP_DECNEST | OP_INCNEST | OP_VERSION2 | OP_NO_DEST | OP_SCALAR},
        {EIF, 0, 0x21, OP_DECNEST | OP_VERSION2 | OP_NO_DEST | OP_SCALAR},
        {TED, 3, 0x26, OP_VERSION2 | OP_FRAG_ONLY | OP_SPECIAL_TEX},
        {KIL, 1, 0x27, OP_NO_DEST | OP_FRAG_ONLY},
        {TEX, 3, 0x28, OP_FRAG_ONLY | OP_SPECIAL_TEX},
        {SGE, 3, 0x29, 0}, {SLT, 3, 0x2a, 0}, {SGN, 2, 0x2b, 0}, {SEQ, 3, 0x2c, 0}, {SNE, 3, 0x2d, 0},
    };
    for (const auto& r : ops) OPMAP[r.name] = std::make_shared<const OpCode>(r.name, r.operands, r.code, r.flags);

    struct SamplerRow { const char* name; std::uint32_t shift, value; };
    // Several names may set the same bits, as the repeat and wrap rows do. The values 1, 2 and 4
    // of the special field are separate bits and can be combined, unlike the alternatives within
    // the other fields.
    static const SamplerRow samplers[] = {
        {RGBA, SAMPLER_TYPE_SHIFT, 0}, {DXT1, SAMPLER_TYPE_SHIFT, 1}, {DXT5, SAMPLER_TYPE_SHIFT, 2},
        {VIDEO, SAMPLER_TYPE_SHIFT, 3}, {D2, SAMPLER_DIM_SHIFT, 0}, {D3, SAMPLER_DIM_SHIFT, 2},
        {CUBE, SAMPLER_DIM_SHIFT, 1}, {MIPNEAREST, SAMPLER_MIPMAP_SHIFT, 1}, {MIPLINEAR, SAMPLER_MIPMAP_SHIFT, 2},
        {MIPNONE, SAMPLER_MIPMAP_SHIFT, 0}, {NOMIP, SAMPLER_MIPMAP_SHIFT, 0}, {NEAREST, SAMPLER_FILTER_SHIFT, 0},
        {LINEAR, SAMPLER_FILTER_SHIFT, 1}, {CENTROID, SAMPLER_SPECIAL_SHIFT, 1}, {SINGLE, SAMPLER_SPECIAL_SHIFT, 2},
        {IGNORESAMPLER, SAMPLER_SPECIAL_SHIFT, 4}, {REPEAT, SAMPLER_REPEAT_SHIFT, 1}, {WRAP, SAMPLER_REPEAT_SHIFT, 1},
        {CLAMP, SAMPLER_REPEAT_SHIFT, 0},
    };
    for (const auto& r : samplers) SAMPLEMAP[r.name] = std::make_shared<const Sampler>(r.name, r.shift, r.value);
}

void ShaderAssembler::initregmap(std::uint32_t version, bool ignorelimits) {
    struct RegRow { const char* name; const char* longName; std::uint32_t code, flags; std::int32_t v1, other; };
    // The last two columns are the highest valid index, inclusive, for version 1 and for any other
    // version. With -1 even index 0 is refused, which bars fragment depth output from version 1.
    static const RegRow regs[] = {
        {VA, "vertex attribute", 0, REG_VERT | REG_READ, 7, 7},
        {VC, "vertex constant", 1, REG_VERT | REG_READ, 127, 250},
        {VT, "vertex temporary", 2, REG_VERT | REG_READ | REG_WRITE, 7, 27},
        {VO, "vertex output", 3, REG_VERT | REG_WRITE, 0, 0},
        {VI, "varying", 4, REG_VERT | REG_FRAG | REG_READ | REG_WRITE, 7, 11},
        {FC, "fragment constant", 1, REG_FRAG | REG_READ, 27, 63},
        {FT, "fragment temporary", 2, REG_FRAG | REG_READ | REG_WRITE, 7, 27},
        {FS, "texture sampler", 5, REG_FRAG | REG_READ, 7, 7},
        {FO, "fragment output", 3, REG_FRAG | REG_WRITE, 0, 3},
        {FD, "fragment depth output", 6, REG_FRAG | REG_WRITE, -1, 0},
    };
    for (const auto& r : regs) {
        std::int32_t range = ignorelimits ? 1024 : (version == 1 ? r.v1 : r.other);
        REGMAP[r.name] = std::make_shared<const Register>(r.name, r.longName, r.code, range, r.flags);
    }
    // An alias shares the object of the register it stands for, so its name() is not the text that
    // was looked up. These lines must follow the loop, which replaces the objects on every call.
    REGMAP["op"] = REGMAP[VO];
    REGMAP["i"] = REGMAP[VI];
    REGMAP["v"] = REGMAP[VI];
    REGMAP["oc"] = REGMAP[FO];
    REGMAP["od"] = REGMAP[FD];
    REGMAP["fi"] = REGMAP[VI];
}

ShaderAssembler::ByteCode ShaderAssembler::assemble(const std::string& mode, const std::string& source,
                                                    std::uint32_t version, bool ignorelimits) {
    const auto start = std::chrono::steady_clock::now();
    _shaderCode = ByteCode();
    _error.clear();
    Writer out(_shaderCode);

    bool isFrag = false;
    if (mode == FRAGMENT) isFrag = true;
    else if (mode != VERTEX) _error = "ERROR: mode needs to be \"fragment\" or \"vertex\" but is \"" + mode + "\".";

    // The header takes seven bytes: a vertex program of version 1 starts a0 01 00 00 00 a1 00.
    out.byte(0xA0);
    out.unsignedInt(version);
    out.byte(0xA1);
    out.byte(isFrag ? 1 : 0);

    initregmap(version, ignorelimits);

    const std::vector<std::string> lines = splitLines(source);
    std::uint32_t nops = 0;
    std::size_t i = 0;
    for (; i < lines.size() && _error.empty(); ++i) {
        std::string line = trimOuterSpaces(lines[i]);

        // The comment goes before the options are looked for, so that angle brackets inside a
        // comment are not read as options.
        std::size_t comment = line.find("//");
        if (comment != std::string::npos) line = line.substr(0, comment);

        // Sampler options stand between "<" and ">"; each line has its own (none means defaults).
        std::vector<std::string> opts;
        std::size_t lt = line.find('<');
        if (lt != std::string::npos && line.find('>', lt + 1) != std::string::npos) {
            // The options must be off the line before it is scanned for operands: the "o" in
            // "mipnone", for one, would be taken for a register.
            opts = optionTokens(line.substr(lt));
            line = line.substr(0, lt);
        }

        std::shared_ptr<const OpCode> opCode;
        if (line.size() >= 3 && isWordChar(line[0]) && isWordChar(line[1]) && isWordChar(line[2])) {
            auto it = OPMAP.find(line.substr(0, 3));
            if (it != OPMAP.end()) opCode = it->second;
        }
        if (debugEnabled) trace(opCode ? opCode->toString() : "null");
        // A line without a known mnemonic is no error: it is skipped, with a warning if at least
        // three characters remain. Blank lines and lines holding only a comment therefore pass
        // silently.
        if (!opCode) {
            if (line.size() >= 3) trace("warning: bad line " + std::to_string(i) + ": " + lines[i]);
            continue;
        }

        line = line.substr(opCode->name().size());

        if ((opCode->flags() & OP_VERSION2) && version < 2) {
            _error = "error: opcode requires version 2.";
            break;
        }
        if ((opCode->flags() & OP_VERT_ONLY) && isFrag) {
            _error = "error: opcode is only allowed in vertex programs.";
            break;
        }
        if ((opCode->flags() & OP_FRAG_ONLY) && !isFrag) {
            _error = "error: opcode is only allowed in fragment programs.";
            break;
        }

        if (verbose) trace("emit opcode=" + opCode->toString());
        out.unsignedInt(opCode->emitCode());
        ++nops;
        // The count already includes this opcode, so exactly MAX_OPCODES are accepted. The bytes
        // just written do not matter, as the error exit clears them.
        if (nops > MAX_OPCODES) {
            _error = "error: too many opcodes. maximum is " + std::to_string(MAX_OPCODES) + ".";
            break;
        }

        const std::vector<std::string> regs = operands(line);
        // An exact count is needed because the layout below depends on the position of each
        // operand.
        if (regs.size() != opCode->numRegister()) {
            _error = "error: wrong number of operands. found " + std::to_string(regs.size()) + " but expected " +
                     std::to_string(opCode->numRegister()) + ".";
            break;
        }

        bool badreg = false;
        // Bits still to be filled after the opcode: 32 for a destination and 64 for each of two
        // sources, so every instruction takes 24 bytes. A mov uses 32 + 64 and gets 8 zero bytes.
        // The variable is unsigned, so an opcode row must not need more than these 160 bits, or
        // the padding loop would run on a wrapped value.
        std::uint32_t pad = 64 + 64 + 32;
        for (std::size_t j = 0; j < regs.size(); ++j) {
            std::string t = regs[j];
            const std::string k = std::to_string(j);

            bool isRelative = false;
            std::string relText;
            std::size_t lb = t.find('[');
            std::size_t rb = lb == std::string::npos ? std::string::npos : t.rfind(']');
            if (lb != std::string::npos && rb != std::string::npos && rb > lb) {
                // "vc[va0.x+5].xy" is split into relText "[va0.x+5]" and t "vc0.xy", so the name
                // and swizzle steps below see the shape of a plain register.
                relText = t.substr(lb, rb - lb + 1);
                t.replace(lb, relText.size(), "0");
                isRelative = true;
                if (verbose) trace("IS REL");
            }

            std::size_t nameLen = 0;
            while (nameLen < 2 && nameLen < t.size() && std::isalpha(static_cast<unsigned char>(t[nameLen]))) ++nameLen;
            if (nameLen == 0) {
                _error = "error: could not parse operand " + k + " (" + t + ").";
                badreg = true;
                break;
            }
            auto regIt = REGMAP.find(t.substr(0, nameLen));
            std::shared_ptr<const Register> reg = regIt == REGMAP.end() ? nullptr : regIt->second;
            if (debugEnabled) trace(reg ? reg->toString() : "null");
            if (!reg) {
                _error = "error: could not find register name for operand " + k + " (" + t + ").";
                badreg = true;
                break;
            }

            if (isFrag) {
                if (!(reg->flags() & REG_FRAG)) {
                    _error = "error: register operand " + k + " (" + t + ") only allowed in vertex programs.";
                    badreg = true;
                    break;
                }
                if (isRelative) {
                    _error = "error: register operand " + k + " (" + t +
                             ") relative adressing not allowed in fragment programs.";
                    badreg = true;
                    break;
                }
            } else if (!(reg->flags() & REG_VERT)) {
                _error = "error: register operand " + k + " (" + t + ") only allowed in fragment programs.";
                badreg = true;
                break;
            }

            // Drop the register's own name; an alias that does not contain it (op, oc, v ...) loses
            // only its first character.
            std::size_t namePos = t.find(reg->name());
            // "vc12.xy" becomes "12.xy". The alias "op.x" becomes "p.x", which still gives index 0
            // and the component x.
            std::ptrdiff_t from = (namePos == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(namePos)) +
                                  static_cast<std::ptrdiff_t>(reg->name().size());
            t = from >= static_cast<std::ptrdiff_t>(t.size()) ? std::string() : t.substr(static_cast<std::size_t>(from));

            // For a relative operand this is the number of the index register inside the brackets;
            // the 0 put into t is not used.
            std::uint32_t regidx = firstNumber(isRelative ? relText : t);
            // Compared in 64 bits because a range of -1 would turn into the largest unsigned value
            // in a 32-bit comparison and let every index pass.
            if (static_cast<std::int64_t>(regidx) > reg->range()) {
                _error = "error: register operand " + k + " (" + t + ") index exceeds limit of " +
                         std::to_string(static_cast<std::int64_t>(reg->range()) + 1) + ".";
                badreg = true;
                break;
            }

            // Only the first operand can be a destination, and only the third operand of a texture
            // opcode is a sampler; everything else is written as a source.
            const bool isDest = j == 0 && !(opCode->flags() & OP_NO_DEST);
            const bool isSampler = j == 2 && (opCode->flags() & OP_SPECIAL_TEX);
            if (isRelative && isDest) {
                _error = "error: relative can not be destination";
                badreg = true;
                break;
            }

            std::uint32_t regmask = 0;
            std::size_t dot = std::string::npos;
            for (std::size_t p = 0; p < t.size(); ++p) {
                if (t[p] == '.' && p + 1 < t.size() && std::string("xyzw").find(t[p + 1]) != std::string::npos) {
                    dot = p;
                    break;
                }
            }
            if (dot != std::string::npos) {
                std::size_t n = 0;
                std::uint32_t cv = 0;
                for (; n < 4 && dot + 1 + n < t.size() && std::string("xyzw").find(t[dot + 1 + n]) != std::string::npos;
                     ++n) {
                    // A destination has one bit per component, so ".xz" gives 1 + 4 = 5. A source
                    // has two bits per position naming the component to read there.
                    cv = componentValue(t[dot + 1 + n]);
                    if (isDest) regmask |= 1u << cv;
                    else regmask |= cv << (n * 2);
                }
                // A short source swizzle repeats its last component: ".xy" reads x, y, y, y and
                // gives 0x54, while ".w" gives 0xff.
                if (!isDest)
                    for (; n < 4; ++n) regmask |= cv << (n * 2);
            } else {
                // Without a swizzle a destination writes all four components, and a source reads
                // x, y, z, w in order: 0xe4 is 3, 2, 1, 0 from the highest pair down.
                regmask = isDest ? 0x0f : 0xe4;
            }

            std::uint32_t reltype = 0, relsel = 0, reloffset = 0;
            if (isRelative) {
                std::size_t p = 0;
                while (p < relText.size() && !std::isalpha(static_cast<unsigned char>(relText[p]))) ++p;
                // The index register's name is at most two letters, as for operands, and its type
                // code goes into the source field beside that of the constant.
                std::size_t q = p;
                while (q < relText.size() && q - p < 2 && std::isalpha(static_cast<unsigned char>(relText[q]))) ++q;
                auto idxIt = p < relText.size() ? REGMAP.find(relText.substr(p, q - p)) : REGMAP.end();
                if (idxIt == REGMAP.end()) {
                    _error = "error: bad index register";
                    badreg = true;
                    break;
                }
                reltype = idxIt->second->emitCode();

                std::size_t selPos = std::string::npos;
                for (std::size_t s = 0; s + 1 < relText.size(); ++s)
                    if (relText[s] == '.' && std::string("xyzw").find(relText[s + 1]) != std::string::npos) {
                        selPos = s;
                        break;
                    }
                if (selPos == std::string::npos) {
                    _error = "error: bad index register select";
                    badreg = true;
                    break;
                }
                relsel = componentValue(relText[selPos + 1]);

                // Without a plus sign the offset stays 0. At most three digits are taken, so stoul
                // cannot overflow.
                for (std::size_t s = 0; s + 1 < relText.size(); ++s) {
                    if (relText[s] == '+' && std::isdigit(static_cast<unsigned char>(relText[s + 1]))) {
                        std::size_t e = s + 1;
                        while (e < relText.size() && e - s - 1 < 3 && std::isdigit(static_cast<unsigned char>(relText[e])))
                            ++e;
                        reloffset = static_cast<std::uint32_t>(std::stoul(relText.substr(s + 1, e - s - 1)));
                        break;
                    }
                }
                // The offset is written as a single byte; 300 would otherwise be stored as 44.
                if (reloffset > 255) {
                    _error = "error: index offset " + std::to_string(reloffset) + " out of bounds. [0..255]";
                    badreg = true;
                    break;
                }
                if (verbose)
                    trace("RELATIVE: type=" + std::to_string(reltype) + "==" + relText.substr(p, q - p) +
                          " sel=" + std::to_string(relsel) + "==" + relText.substr(selPos, 2) +
                          " idx=" + std::to_string(regidx) + " offset=" + std::to_string(reloffset));
            }

            if (verbose)
                trace("  emit argcode=" + reg->toString() + "[" + std::to_string(regidx) + "][" +
                      std::to_string(regmask) + "]");

            if (isDest) {
                // A destination takes four bytes: index, write mask, type code. "op.x" becomes 00
                // 00 01 03.
                out.shortValue(regidx);
                out.byte(regmask);
                out.byte(reg->emitCode());
                pad -= 32;
            } else if (isSampler) {
                if (verbose) trace("  emit sampler");
                // The starting value is the code the register table gives a texture sampler.
                // Fields that no option names stay 0, and the verbose trace subtracts the 5 again
                // to show the option bits alone.
                std::uint32_t samplerbits = 5;
                double bias = 0.0;
                for (const std::string& opt : opts) {
                    if (verbose) trace("    opt: " + opt);
                    auto sIt = SAMPLEMAP.find(opt);
                    if (sIt == SAMPLEMAP.end()) {
                        // Any token that is not an option name is read as the level-of-detail
                        // bias. A word that is no number gives NaN, which toInt32 later turns into
                        // 0.
                        bias = toNumber(opt);
                        if (verbose) trace("    bias: " + numberText(bias));
                    } else {
                        const Sampler& s = *sIt->second;
                        // Clearing the 4-bit field first makes the last option win, so
                        // "repeat,clamp" clamps. Special options skip this step and accumulate.
                        if (s.flag() != SAMPLER_SPECIAL_SHIFT) samplerbits &= ~(0xFu << s.flag());
                        samplerbits |= s.mask() << s.flag();
                    }
                }
                out.shortValue(regidx);
                // The bias is stored in eighths, cut towards zero, in one byte: 1.5 becomes 12,
                // and -1.5 becomes -12, written as f4.
                out.byte(static_cast<std::uint32_t>(toInt32(bias * 8.0)));
                out.byte(0);
                out.unsignedInt(samplerbits);
                if (verbose) trace("    bits: " + std::to_string(samplerbits - 5));
                pad -= 64;
            } else {
                if (j == 0) {
                    // An opcode without a destination still has that field, written as zeros, so
                    // that its sources start at the same offset as in other instructions.
                    out.unsignedInt(0);
                    pad -= 32;
                }
                // A source takes eight bytes: index, offset, swizzle, type code, index register
                // type and selector. Bit 15 of the selector marks relative addressing, so a
                // relative operand using x ends in 00 80 and a direct one in 00 00.
                out.shortValue(regidx);
                out.byte(reloffset);
                out.byte(regmask);
                out.byte(reg->emitCode());
                out.byte(reltype);
                out.shortValue(isRelative ? (relsel | (1u << 15)) : 0);
                pad -= 64;
            }
        }

        for (std::uint32_t j = 0; j < pad; j += 8) out.byte(0);
        // Leaving before the loop advances i keeps it on the line with the bad operand, which the
        // message below quotes.
        if (badreg) break;
    }

    if (!_error.empty()) {
        // The number counts from 0 in the split lines. Runs of line breaks were merged there, so
        // after blank lines it is lower than the line number in the source text.
        const std::size_t at = i < lines.size() ? i : lines.size() - 1;
        _error += "\n  at line " + std::to_string(at) + " " + lines[at];
        // Drops the header and any finished instructions, so a failed call returns empty byte code
        // and not a truncated program.
        _shaderCode.clear();
        trace(_error);
    }

    if (debugEnabled) trace(hexDump(_shaderCode));
    if (verbose) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Whole milliseconds shown as seconds: 12.7 ms prints as 0.012s.
        trace("ShaderAssembler.assemble time: " + numberText(std::floor(ms) / 1000.0) + "s");
    }
    return _shaderCode;
}

} // namespace gpu::utils
