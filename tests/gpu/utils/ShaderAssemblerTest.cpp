/*
 * Assembles short shader texts and compares the result, mostly as hex strings, with the expected
 * byte code, error text or trace lines. The byte code is a 7-byte header followed by one 24-byte
 * record per instruction: 4 bytes of opcode, 4 of destination and 8 for each of two sources.
 * Offsets such as 7, 31 and 55 throughout the tests follow from that layout. The register table
 * and the trace sink are static and shared by all assemblers, so tests that touch them affect more
 * than their own object.
 */
#include "gpu/utils/ShaderAssembler.h"

#include "platform/errors/Error.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

using gpu::utils::ShaderAssembler;

namespace {

// Gives the hex text of count bytes starting at from, or of fewer where the code ends earlier. The
// bound is written as i - from < count because from + count would overflow with the default npos.
std::string hex(const std::vector<std::uint8_t>& bytes, std::size_t from = 0, std::size_t count = std::string::npos) {
    std::string s;
    char buf[4];
    for (std::size_t i = from; i < bytes.size() && i - from < count; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
        s += buf;
    }
    return s;
}

// Collects the assembler's diagnostic lines for the duration of a test.
class TraceCapture {
public:
    // The sink belongs to the class, not to one assembler, and the lambda holds this object's
    // address. The destructor has to remove it, or later traces would write into a dead object;
    // nested captures would not restore the outer one.
    TraceCapture() {
        ShaderAssembler::setTrace([this](const std::string& s) { lines.push_back(s); });
    }
    ~TraceCapture() { ShaderAssembler::setTrace(nullptr); }
    std::vector<std::string> lines;
};

// Returns the first record as 48 hex digits: opcode at 0, destination at 8, first source at 16,
// second source at 32. Callers cut their fields out with substr() at these positions.
std::string firstInstruction(ShaderAssembler& a, const std::string& mode, const std::string& src,
                             std::uint32_t version = 1) {
    auto code = a.assemble(mode, src, version);
    EXPECT_EQ(a.error(), "") << src;
    return hex(code, 7, 24);
}

} // namespace

TEST(ShaderAssembler, EmptySourceGivesTheHeaderAlone) {
    ShaderAssembler a;
    auto code = a.assemble("fragment", "");
    EXPECT_EQ(a.error(), "");
    // The header is a0, the version as four bytes with the lowest first, a1, and then 01 for a
    // fragment or 00 for a vertex program.
    EXPECT_EQ(hex(code), "a001000000a101");
    code = a.assemble("vertex", "\n\n   // nothing\n", 7);
    EXPECT_EQ(hex(code), "a007000000a100");
}

TEST(ShaderAssembler, MovOpVa0GivesTheDocumentedBytes) {
    ShaderAssembler a;
    auto code = a.assemble("vertex", "mov op, va0");
    EXPECT_EQ(a.error(), "");
    ASSERT_EQ(code.size(), 31u);
    // After the header come the opcode 0, the destination (register 0, mask 0f, type 3) and the
    // source. The source's e4 is the plain xyzw swizzle, two bits per component: 0, 1, 2, 3 from
    // the lowest bits up. mov has no second source, so the last eight bytes are zero.
    EXPECT_EQ(hex(code), "a001000000a100"
                         "00000000"
                         "00000f03"
                         "000000e400000000"
                         "0000000000000000");
    EXPECT_EQ(a.shaderCode(), code);
}

TEST(ShaderAssembler, EveryLineIsOneRecordOf24Bytes) {
    ShaderAssembler a;
    // The line ends are mixed on purpose: carriage returns, a blank line, and a vertical tab and
    // form feed before the last instruction. None of them may add a record or disturb its
    // neighbours.
    auto code = a.assemble("vertex", "m44 op, va0, vc1 \r\n\r\nmul v0, va1, vc0 \n\v\fmov v1, va2\n");
    EXPECT_EQ(a.error(), "");
    ASSERT_EQ(code.size(), 7u + 3 * 24);
    // m44 op, va0, vc1
    EXPECT_EQ(hex(code, 7, 24), "18000000" "00000f03" "000000e400000000" "010000e401000000");
    // mul v0, va1, vc0: v is the varying register (type 4)
    EXPECT_EQ(hex(code, 31, 24), "03000000" "00000f04" "010000e400000000" "000000e401000000");
    // mov v1, va2
    EXPECT_EQ(hex(code, 55, 24), "00000000" "01000f04" "020000e400000000" "0000000000000000");
}

TEST(ShaderAssembler, SamplerFieldFollowsTheOptionsOfItsLine) {
    struct Case {
        const char* options;
        const char* samplerField;  // index, bias, 0, sampler bits
    };
    // The bias is one signed byte in eighths: -0.5 becomes -4 or fc, 1.9 becomes 15 or 0f after
    // truncation, and -16 becomes 80. Options of the same group replace each other, so
    // "clamp,repeat" ends as repeat and "repeat,clamp" as clamp, while options of different groups
    // add up. Unknown or upper-case words change nothing and raise no error.
    const Case cases[] = {
        {"<2d,linear,mipnone>", "0000000005000010"},
        {"<2d,linear,mipnone,-0.5>", "0000fc0005000010"},
        {"<2d, clamp, linear, mipnone>", "0000000005000010"},
        {"<cube,centroid,single>", "0000000005100300"},
        {"<clamp,repeat>", "0000000005001000"},
        {"<repeat,clamp>", "0000000005000000"},
        {"<wrap>", "0000000005001000"},
        {"<dxt1,dxt5>", "0000000005020000"},
        {"<video,3d,miplinear,ignoresampler>", "0000000005230402"},
        {"<mipnearest,nomip>", "0000000005000000"},
        {"<linear,nearest>", "0000000005000000"},
        {"<rgba,dxt1>", "0000000005010000"},
        {"<2>", "0000100005000000"},
        {"<1.9>", "00000f0005000000"},
        {"<-16>", "0000800005000000"},
        {"<0x2>", "0000100005000000"},
        {"<banana>", "0000000005000000"},
        {"<LINEAR>", "0000000005000000"},
        {"<1,2d,-1>", "0000f80005000000"},
        {"", "0000000005000000"},
    };
    ShaderAssembler a;
    for (const Case& c : cases) {
        std::string src = std::string("tex ft1, v1, fs0 ") + c.options;
        auto code = a.assemble("fragment", src);
        ASSERT_EQ(a.error(), "") << src;
        EXPECT_EQ(hex(code, 7 + 16, 8), c.samplerField) << src;
        // Opcode, destination and coordinate must be the same for every option list; options may
        // touch only the last eight bytes.
        EXPECT_EQ(hex(code, 7, 16), "28000000" "01000f02" "010000e404000000") << src;
    }
    // Sampler index 5 goes into the first 16 bits.
    auto code = a.assemble("fragment", "tex ft0, v0, fs5 <linear>");
    EXPECT_EQ(hex(code, 7 + 16, 8), "0500000005000010");
}

// A tex line without options is sampled with the defaults, whatever earlier lines asked for.
TEST(ShaderAssembler, TexLineWithoutOptionsDoesNotInheritEarlierOptions) {
    ShaderAssembler a;
    auto code = a.assemble("fragment",
                           "tex ft0, v0, fs0 <2d,linear,repeat,-1>\n"
                           "tex ft1, v0, fs1\n"
                           "mul oc, ft0, ft1\n");
    ASSERT_EQ(a.error(), "");
    EXPECT_EQ(hex(code, 7 + 16, 8), "0000f80005001010");
    // The second tex record starts at byte 31. Only its sampler index 1 and the type byte 05 are
    // set, with no trace of the bias f8 or the option bits of the first line.
    EXPECT_EQ(hex(code, 31 + 16, 8), "0100000005000000");
}

TEST(ShaderAssembler, MasksAndSwizzles) {
    // The mask has one bit per component, x = 1, y = 2, z = 4, w = 8, so ".xy" is 03. A short
    // swizzle repeats its last letter: ".yz" is read as y, z, z, z, which gives 1 + 2*4 + 2*16 +
    // 2*64 = 169, or a9.
    ShaderAssembler a;
    // mask 03, swizzle a9
    EXPECT_EQ(firstInstruction(a, "fragment", "mov ft0.xy, v0.yz"),
              "00000000" "00000302" "000000a904000000" "0000000000000000");
    struct Case {
        const char* source;
        const char* dest;
        const char* swizzle;
    };
    // The order of letters counts in a swizzle but not in a mask: ".wzyx" gives 1b where plain
    // order gives e4, while the mask ".wx" is simply 8 + 1 = 09.
    const Case cases[] = {
        {"mov ft0, v0", "00000f02", "e4"},     {"mov ft0.x, v0.x", "00000102", "00"},
        {"mov ft0.w, v0.w", "00000802", "ff"}, {"mov ft0.zw, v0.wzyx", "00000c02", "1b"},
        {"mov ft0.xyzw, v0.xyz", "00000f02", "a4"}, {"mov ft0.wx, v0.xx", "00000902", "00"},
        {"mov ft3.y, v0.yyyy", "03000202", "55"},
    };
    for (const Case& c : cases) {
        std::string rec = firstInstruction(a, "fragment", c.source);
        EXPECT_EQ(rec.substr(8, 8), c.dest) << c.source;
        // The first source starts at digit 16 and its swizzle is the fourth byte, hence digit 22.
        EXPECT_EQ(rec.substr(22, 2), c.swizzle) << c.source;
    }
}

TEST(ShaderAssembler, RelativeOperandEncoding) {
    // In a relative operand the first two bytes hold the number of the index register, not of the
    // constant, and the third holds the offset. After the swizzle come the type 01 of vc, the type
    // of the index register, its component and the marker 80. So vc[vt2.w] ends in 01 02 03 80:
    // constant, temporary, w, relative.
    ShaderAssembler a;
    EXPECT_EQ(firstInstruction(a, "vertex", "mov vt0, vc[va0.x+3].xyz"),
              "00000000" "00000f02" "000003a401000080" "0000000000000000");
    // Index register vt2, component w, no offset, no swizzle.
    EXPECT_EQ(firstInstruction(a, "vertex", "add vt0, va1, vc[vt2.w]").substr(32, 16), "020000e401020380");
    EXPECT_EQ(firstInstruction(a, "vertex", "mov vt0, vc[va3.y+255]").substr(16, 16), "0300ffe401000180");
}

TEST(ShaderAssembler, NoDestinationOpcodesAndEmptyOperandLists) {
    ShaderAssembler a;
    auto code = a.assemble("fragment", "kil ft0.x");
    ASSERT_EQ(a.error(), "");
    // An opcode without a destination leaves those four bytes zero, and its first operand goes
    // into the first source slot instead.
    EXPECT_EQ(hex(code, 7), "27000000" "00000000" "0000000002000000" "0000000000000000");
    code = a.assemble("fragment", "ife ft0.x, fc1.y\nels\neif", 2);
    ASSERT_EQ(a.error(), "");
    ASSERT_EQ(code.size(), 7u + 3 * 24);
    EXPECT_EQ(hex(code, 7, 24), "1c000000" "00000000" "0000000002000000" "0100005501000000");
    // els and eif take no operands, so the 20 bytes after the opcode, 40 hex digits, are all zero.
    EXPECT_EQ(hex(code, 31, 24), "20000000" + std::string(40, '0'));
    EXPECT_EQ(hex(code, 55, 24), "21000000" + std::string(40, '0'));
}

TEST(ShaderAssembler, ErrorTexts) {
    struct Case {
        const char* mode;
        const char* source;
        std::uint32_t version;
        const char* error;
    };
    // The line number in a message counts from 0. The limit it quotes is one more than the highest
    // index allowed, so vc128 "exceeds limit of 128" where vc127 is the last valid one, and od in
    // version 1, which has no valid index, reports a limit of 0.
    const Case cases[] = {
        {"pixel", "mov oc, v0", 1, "ERROR: mode needs to be \"fragment\" or \"vertex\" but is \"pixel\".\n  at line 0 mov oc, v0"},
        {"fragment", "ddx ft0, v0", 1, "error: opcode requires version 2.\n  at line 0 ddx ft0, v0"},
        {"vertex", "tex vt0, va0, fs0", 1, "error: opcode is only allowed in fragment programs.\n  at line 0 tex vt0, va0, fs0"},
        {"vertex", "mov vt0, va0\nmov op, fc0", 1,
         "error: register operand 1 (fc0) only allowed in fragment programs.\n  at line 1 mov op, fc0"},
        {"fragment", "mov ft0, va0", 1, "error: register operand 1 (va0) only allowed in vertex programs.\n  at line 0 mov ft0, va0"},
        {"fragment", "mov ft0, vc[v0.x]", 1,
         "error: register operand 1 (vc0) only allowed in vertex programs.\n  at line 0 mov ft0, vc[v0.x]"},
        {"vertex", "mov op, va0, va1", 1, "error: wrong number of operands. found 3 but expected 2.\n  at line 0 mov op, va0, va1"},
        {"vertex", "m44 op", 1, "error: wrong number of operands. found 1 but expected 3.\n  at line 0 m44 op"},
        {"vertex", "mov op, FT0", 1,
         "error: could not find register name for operand 1 (FT0).\n  at line 0 mov op, FT0"},
        {"vertex", "mov op, vs0", 1, "error: could not find register name for operand 1 (vs0).\n  at line 0 mov op, vs0"},
        {"vertex", "mov op, vc128", 1, "error: register operand 1 (128) index exceeds limit of 128.\n  at line 0 mov op, vc128"},
        {"vertex", "mov op, vc251", 2, "error: register operand 1 (251) index exceeds limit of 251.\n  at line 0 mov op, vc251"},
        {"vertex", "mov vt8, va0", 1, "error: register operand 0 (8) index exceeds limit of 8.\n  at line 0 mov vt8, va0"},
        {"fragment", "mov od, ft0", 1, "error: register operand 0 (d) index exceeds limit of 0.\n  at line 0 mov od, ft0"},
        {"fragment", "mov fd0, ft0", 1, "error: register operand 0 (0) index exceeds limit of 0.\n  at line 0 mov fd0, ft0"},
        {"vertex", "mov vc[va0.x], va0", 1, "error: relative can not be destination\n  at line 0 mov vc[va0.x], va0"},
        {"vertex", "mov op, vc[va0]", 1, "error: bad index register select\n  at line 0 mov op, vc[va0]"},
        {"vertex", "mov op, vc[vs0.x]", 1, "error: bad index register\n  at line 0 mov op, vc[vs0.x]"},
        {"vertex", "mov op, vc[VA0.x]", 1, "error: bad index register\n  at line 0 mov op, vc[VA0.x]"},
        {"vertex", "mov op, vc[vq0.x]", 1,
         "error: wrong number of operands. found 3 but expected 2.\n  at line 0 mov op, vc[vq0.x]"},
        {"vertex", "mov op, vc[va0.x+300]", 1,
         "error: index offset 300 out of bounds. [0..255]\n  at line 0 mov op, vc[va0.x+300]"},
    };
    ShaderAssembler a;
    for (const Case& c : cases) {
        auto code = a.assemble(c.mode, c.source, c.version);
        EXPECT_EQ(a.error(), c.error) << c.source;
        // After an error neither the return value nor shaderCode() may hold the instructions
        // assembled before the bad line; the case whose second line fails covers this.
        EXPECT_TRUE(code.empty()) << c.source;
        EXPECT_TRUE(a.shaderCode().empty()) << c.source;
    }
    // A bracket without a register is not relative addressing: "vc" alone is constant 0.
    EXPECT_EQ(a.assemble("vertex", "mov op, vc[0.x]").size(), 31u);
}

// Error texts that need the register map or the opcode table in a state the text alone cannot make.
TEST(ShaderAssembler, RarerErrorTexts) {
    ShaderAssembler a;
    std::string big;
    for (int i = 0; i < 2049; ++i) big += "mov vt0, va0\n";
    auto code = a.assemble("vertex", big);
    EXPECT_EQ(a.error(), "error: too many opcodes. maximum is 2048.\n  at line 2048 mov vt0, va0");
    EXPECT_TRUE(code.empty());
    big.clear();
    // Blank and comment lines do not count towards the maximum: these 6144 lines hold exactly 2048
    // instructions and must pass.
    for (int i = 0; i < 2048; ++i) big += "mov vt0, va0\n   \n// x\n";
    code = a.assemble("vertex", big);
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code.size(), 7u + 2048 * 24);
}

// Only vc takes a bracket, and vc is refused in fragment programs before the relative check, so the
// "relative adressing not allowed" text cannot be reached from shader text (nor "could not parse
// operand": every operand the pattern yields starts with a register letter).
TEST(ShaderAssembler, FragmentRelativeAddressingIsRefused) {
    ShaderAssembler a;
    (void)a.assemble("fragment", "mov ft0, vc[ft1.x+1]");
    EXPECT_EQ(a.error(), "error: register operand 1 (vc0) only allowed in vertex programs."
                         "\n  at line 0 mov ft0, vc[ft1.x+1]");
    (void)a.assemble("fragment", "mov ft0, fc[ft1.x+1]");
    // fc with a bracket does not match the relative form, so the text falls apart into ft0, fc and
    // ft1.x, and the operand count fails before any register is looked at.
    EXPECT_EQ(a.error(), "error: wrong number of operands. found 3 but expected 2.\n  at line 0 mov ft0, fc[ft1.x+1]");
}

TEST(ShaderAssembler, VersionDependentLimits) {
    ShaderAssembler a;
    struct Case {
        const char* mode;
        const char* source;
        std::uint32_t version;
        bool ignore;
        bool ok;
    };
    // Version 1 has the tighter limits, while the cases for versions 0, 2 and 3 all accept vc250.
    // With ignore set, the highest index becomes 1024, and od turns valid even in version 1. The
    // pairs on either side of a limit, such as fc27 and fc28, pin it from both directions.
    const Case cases[] = {
        {"vertex", "mov op, vc127", 1, false, true},   {"vertex", "mov op, vc128", 1, false, false},
        {"vertex", "mov op, vc250", 2, false, true},   {"vertex", "mov op, vc250", 3, false, true},
        {"vertex", "mov op, vc250", 0, false, true},   {"vertex", "mov op, vc1024", 1, true, true},
        {"vertex", "mov op, vc1025", 1, true, false},  {"vertex", "mov vt27, va7", 2, false, true},
        {"fragment", "mov ft0, fc27", 1, false, true}, {"fragment", "mov ft0, fc28", 1, false, false},
        {"fragment", "mov ft0, fc63", 2, false, true}, {"fragment", "mov fd0, ft0", 2, false, true},
        {"fragment", "mov od, ft0", 1, true, true},    {"fragment", "mov fo3, ft0", 2, false, true},
        {"fragment", "mov fo1, ft0", 1, false, false}, {"fragment", "tex ft0, fi11, fs7", 2, false, true},
        {"fragment", "tex ft0, fi11, fs8", 2, false, false},
    };
    for (const Case& c : cases) {
        (void)a.assemble(c.mode, c.source, c.version, c.ignore);
        EXPECT_EQ(a.error().empty(), c.ok) << c.source << " v" << c.version << ": " << a.error();
    }
}

TEST(ShaderAssembler, UpperCaseOpcodeIsSkippedWithAWarning) {
    TraceCapture traces;
    ShaderAssembler a;
    // Only the second line becomes a record, so the code is 7 + 24 = 31 bytes. The two-letter "ab"
    // is passed over without a warning, unlike the three-letter "xyz", and neither counts as an
    // error.
    auto code = a.assemble("vertex", "MOV op, va0\nmov op, va0\nab\nxyz q");
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code.size(), 31u);
    EXPECT_EQ(traces.lines, (std::vector<std::string>{"warning: bad line 0: MOV op, va0", "warning: bad line 3: xyz q"}));
}

TEST(ShaderAssembler, CommentsAndOptionTextGiveNoOperands) {
    ShaderAssembler a;
    // The comment is cut off before operands are counted; otherwise the line would have four of
    // them and fail.
    auto code = a.assemble("vertex", "mov op, va0 // , vc0, vt1\n// mov op, va0");
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code.size(), 31u);
    // Register names between the angle brackets are option text, and the ft2 after the closing
    // bracket is not counted either. tex still sees its three operands.
    code = a.assemble("fragment", "tex ft0, v0, fs0 <2d, vo, fc0> ft2");
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(code.size(), 31u);
    // A "<" without a closing ">" is no option text: its operands count.
    (void)a.assemble("fragment", "tex ft0, v0, fs0 <2d, ft2");
    EXPECT_EQ(a.error(), "error: wrong number of operands. found 4 but expected 3.\n  at line 0 tex ft0, v0, fs0 <2d, ft2");
}

TEST(ShaderAssembler, AliasesAndTheirRegisters) {
    ShaderAssembler a;
    // oc is fo (type 3), fi1 is the varying 1, v0 the varying 0.
    EXPECT_EQ(firstInstruction(a, "fragment", "mov oc, fi1").substr(8, 24), "00000f03" "010000e404000000");
    (void)a.assemble("fragment", "mov oc, i2");  // "i" alone is no operand text
    EXPECT_EQ(a.error(), "error: wrong number of operands. found 1 but expected 2.\n  at line 0 mov oc, i2");
}

TEST(ShaderAssembler, ErrorIsClearedByTheNextCallAndEarlierResultsStay) {
    ShaderAssembler a;
    auto first = a.assemble("vertex", "mov op, va0");
    (void)a.assemble("vertex", "mov op, xx");
    EXPECT_NE(a.error(), "");
    auto again = a.assemble("vertex", "mov op, va1");
    EXPECT_EQ(a.error(), "");
    EXPECT_EQ(first.size(), 31u);
    // Byte 15 is the low byte of the first source's register number: 7 bytes of header, 4 of
    // opcode and 4 of destination come before it. The vector returned first still shows va0 after
    // two more calls.
    EXPECT_EQ(first[15], 0);
    EXPECT_EQ(again[15], 1);
}

TEST(ShaderAssembler, DebugLinesAndHexDump) {
    TraceCapture traces;
    ShaderAssembler a(true);
    (void)a.assemble("vertex", "mov op, va0\n");
    // Stops the test here if the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(traces.lines.size(), 5u);
    EXPECT_EQ(traces.lines[0], "[OpCode name=\"mov\", numRegister=2, emitCode=0, flags=0]");
    // The source says op, but the trace names vo, because op is only another key for the same
    // register.
    EXPECT_EQ(traces.lines[1], "[Register name=\"vo\", longName=\"vertex output\", emitCode=3, range=0, flags=65]");
    EXPECT_EQ(traces.lines[2], "[Register name=\"va\", longName=\"vertex attribute\", emitCode=0, range=7, flags=66]");
    EXPECT_EQ(traces.lines[3], "null");  // the empty last line
    // The dump puts four bytes in a group and four groups on a row. The 31 bytes therefore fill
    // one row of 16 and leave 15, so the last group has only three bytes.
    EXPECT_EQ(traces.lines[4], "generated bytecode:\n a0010000 00a10000 00000000 000f0300"
                               "\n 0000e400 00000000 00000000 000000");
}

TEST(ShaderAssembler, VerboseLines) {
    TraceCapture traces;
    ShaderAssembler a;
    a.verbose = true;
    (void)a.assemble("fragment", "tex ft0, v0, fs0 <linear, 1>");
    ASSERT_EQ(traces.lines.size(), 10u);
    EXPECT_EQ(traces.lines[0], "emit opcode=[OpCode name=\"tex\", numRegister=3, emitCode=40, flags=40]");
    EXPECT_EQ(traces.lines[3].rfind("  emit argcode=[Register name=\"fs\"", 0), 0u);
    EXPECT_EQ(traces.lines[4], "  emit sampler");
    EXPECT_EQ(traces.lines[5], "    opt: linear");
    EXPECT_EQ(traces.lines[6], "    opt: 1");
    EXPECT_EQ(traces.lines[7], "    bias: 1");
    // This is 1 shifted left by 28, the bit for linear, printed without the sampler type. In the
    // byte code it appears as the final 10 of "05000010", since the lowest byte comes first.
    EXPECT_EQ(traces.lines[8], "    bits: 268435456");
    // The time differs from run to run, so only the start of the line is compared.
    EXPECT_EQ(traces.lines.back().rfind("ShaderAssembler.assemble time: ", 0), 0u);
}

TEST(ShaderAssemblerTables, RegisterLimitsFollowVersionAndIgnoreLimits) {
    ShaderAssembler a;
    // A reference to the shared table, so each initregmap() call below shows through it at once.
    auto& reg = ShaderAssembler::REGMAP;
    a.initregmap(1, false);
    EXPECT_EQ(reg.at("vc")->range(), 127);
    EXPECT_EQ(reg.at("fc")->range(), 27);
    // range() is the highest valid index, not a count, so -1 means that version 1 accepts no index
    // at all for this register, while 0 in version 2 allows just fd0.
    EXPECT_EQ(reg.at("fd")->range(), -1);
    // Aliases are compared as pointers: both keys must lead to the same register object, so that a
    // limit set for one holds for the other.
    EXPECT_EQ(reg.at("op"), reg.at("vo"));
    EXPECT_EQ(reg.at("oc"), reg.at("fo"));
    EXPECT_EQ(reg.at("od"), reg.at("fd"));
    EXPECT_EQ(reg.at("v"), reg.at("vi"));
    EXPECT_EQ(reg.at("fi")->name(), "vi");
    EXPECT_EQ(reg.size(), 16u);
    a.initregmap(2, false);
    EXPECT_EQ(reg.at("vc")->range(), 250);
    EXPECT_EQ(reg.at("fc")->range(), 63);
    EXPECT_EQ(reg.at("vt")->range(), 27);
    EXPECT_EQ(reg.at("vi")->range(), 11);
    EXPECT_EQ(reg.at("fo")->range(), 3);
    EXPECT_EQ(reg.at("fd")->range(), 0);
    // Building the table for another version must join the aliases again, or op would keep a
    // register with the old limits.
    EXPECT_EQ(reg.at("op"), reg.at("vo"));
    a.initregmap(1, true);
    for (const auto& [name, r] : reg) EXPECT_EQ(r->range(), 1024) << name;
    EXPECT_EQ(ShaderAssembler::OPMAP.size(), 42u);
    EXPECT_EQ(ShaderAssembler::SAMPLEMAP.size(), 19u);
    // The flag is a bit position, not a value: 1 shifted left by 20 gives the 10 in the third byte
    // of "05001000", as <wrap> does in the sampler test.
    EXPECT_EQ(ShaderAssembler::SAMPLEMAP.at("wrap")->toString(), "[Sampler name=\"wrap\", flag=\"20\", mask=1]");
    EXPECT_EQ(ShaderAssembler::OPMAP.at("els")->flags(), 0x781u);
    EXPECT_EQ(ShaderAssembler::OPMAP.at("ted")->emitCode(), 0x26u);
}

// Malformed text raises the assembler's message and creates no program (instead of uploading empty
// byte code).
TEST(ShaderAssembler, Assemble2RaisesOnMalformedTextAndCreatesNothing) {
    auto log = std::make_shared<platform::gpu::RecordingGpuLog>();
    auto ctx = std::make_shared<platform::gpu::RecordingGpuContext>(log, "baseline");
    ShaderAssembler a;
    TraceCapture quiet;
    // The first pair fails in the vertex text and the second only in the fragment text. The second
    // matters most, because a program created before both texts had been assembled would be
    // counted below.
    for (auto [v, f] : {std::pair{"mov op, va9", "mov oc, v0"}, std::pair{"mov op, va0", "mov oc, fx0"}}) {
        try {
            (void)a.assemble2(*ctx, 1, v, f);
            ADD_FAILURE() << "no error for " << v << " / " << f;
        } catch (const platform::errors::Error& e) {
            // The exception must carry the message of the stage that failed, and error() must
            // still hold the same text afterwards.
            EXPECT_EQ(e.message(), a.error());
            EXPECT_EQ(e.message().rfind("error: ", 0), 0u);
        }
    }
    // The check has to come before the valid call that follows, which does create a program.
    EXPECT_EQ(log->counters().programsCreated, 0);
    auto program = a.assemble2(*ctx, 1, "mov op, va0", "mov oc, v0");
    auto* rec = dynamic_cast<platform::gpu::RecordingGpuProgram*>(program.get());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->vertexProgram().size(), 31u);
    EXPECT_EQ(rec->fragmentProgram().size(), 31u);
}

// The operands of a line are what the operand syntax, written as a regular expression, finds in
// it from left to right: a relative constant where one starts, else a register, letters in either
// case, the text between them passed over. The table holds the edges (an offset of four digits, a
// two-component index, a bracket left open, a swizzle of five, letters inside words); a seeded run
// of random lines over the syntax's own characters checks the rest against the expression.
TEST(ShaderAssemblerOperands, AreWhatTheOperandSyntaxFindsFromLeftToRight) {
    // The relative form stands first because a regular expression of this kind takes the first
    // alternative that matches; in the other order "vc[va0.x]" would always be split into vc and
    // va0.x.
    const std::regex syntax(
        R"(vc\[([vof][acostdip]?)(\d*)?(\.[xyzw](\+\d{1,3})?)?\](\.[xyzw]{1,4})?|([vof][acostdip]?)(\d*)?(\.[xyzw]{1,4})?)",
        std::regex::ECMAScript | std::regex::icase);
    const auto bySyntax = [&](const std::string& line) {
        std::vector<std::string> found;
        for (std::sregex_iterator it(line.begin(), line.end(), syntax), end; it != end; ++it) found.push_back(it->str());
        return found;
    };
    using Found = std::vector<std::string>;
    // Where the bracket form fails in any detail, the text is read again as plain registers: an
    // offset of four digits leaves vc and va0.x, with the digits dropped. The "o" comes from
    // inside "nomip", so operands() does not strip sampler options itself.
    const struct {
        std::string line;
        Found operands;
    } table[] = {
        {" vt0, vc[va0.x+3].xyz", {"vt0", "vc[va0.x+3].xyz"}},
        {" op, VA0.XYZW, Vc[Vt2.W]", {"op", "VA0.XYZW", "Vc[Vt2.W]"}},
        {" vc[va0.x+1234]", {"vc", "va0.x"}},
        {" vc[va0.xy]", {"vc", "va0.xy"}},
        {" vc[va0.x+]", {"vc", "va0.x"}},
        {" vc[va0", {"vc", "va0"}},
        {" vc[va12]", {"vc[va12]"}},
        {" ft0.xyzwx, fc1.q", {"ft0.xyzw", "fc1"}},
        {" ft0, v0, fs0 <2d, linear, nomip>", {"ft0", "v0", "fs0", "o"}},
        {" vc[vc[va0.x]]", {"vc", "vc[va0.x]"}},
        {"", {}},
        {" 12, +3 ]", {}},
    };
    for (const auto& c : table) {
        EXPECT_EQ(ShaderAssembler::operands(c.line), c.operands) << c.line;
        // The expression is held against the table too, so the random run below relies on a
        // reference that has passed the same edge cases.
        EXPECT_EQ(bySyntax(c.line), c.operands) << c.line;
    }
    // The standard fixes the output of mt19937 for a given seed, and the lines are built with a
    // plain remainder instead of a library distribution, so a failing line comes up again on every
    // platform.
    std::mt19937 random(170);
    const std::string alphabet = "vofcaostdipxyzwVOFCXq[]+.0123456789 ,<>";
    for (int n = 0; n < 20000; ++n) {
        // Lengths run from 0 to 23, so the empty line is among the inputs.
        std::string line(random() % 24, ' ');
        for (char& c : line) c = alphabet[random() % alphabet.size()];
        // Stops at the first difference and prints the line in quotes, which makes leading and
        // trailing blanks visible.
        ASSERT_EQ(ShaderAssembler::operands(line), bySyntax(line)) << "'" << line << "'";
    }
}
