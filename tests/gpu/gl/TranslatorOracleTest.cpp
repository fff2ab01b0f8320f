// The GLSL that the translator makes and the byte-code interpreter agree, opcode by opcode, on
// random inputs: each program runs once on the GPU (one pixel of a float target) and once in the
// interpreter.

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gpu/utils/ShaderAssembler.h"
#include "platform/HeadlessHost.h"
#include "platform/gpu/GlDevice.h"
#include "platform/gpu/GlProgram.h"
#include "platform/gpu/ShaderInterpreter.h"

using platform::gpu::GlDevice;
using platform::gpu::GlProgram;
using platform::gpu::ShaderInterpreter;
using Vec4 = ShaderInterpreter::Vec4;

namespace {

// Every test here goes through run(), which puts a shader pair through the GPU and the interpreter
// with the same constants and returns both colours for expectNear(). SetUp() makes the target,
// vertex buffer and texture once per test, and run() relies on them staying alive and, for the
// texture, bound.
class Oracle : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<platform::HeadlessHost>(4, 4);
        device = std::make_shared<GlDevice>(*host);
        const auto& gl = device->gl();
        bool floatTargets = false;
        int n = 0;
        gl.GetIntegerv(GL_NUM_EXTENSIONS, &n);
        // OpenGL ES 3 can render to a 32-bit float texture only with this extension. The tests
        // need such a target because shader results here are negative or above 1, which a
        // normalised format would clamp.
        for (int i = 0; i < n; ++i)
            if (std::strcmp(reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, unsigned(i))),
                            "GL_EXT_color_buffer_float") == 0)
                floatTargets = true;
        // A skip in SetUp() returns at once and the test body is not run, though TearDown() still
        // is. Nothing below this line may therefore be assumed by TearDown().
        if (!floatTargets) GTEST_SKIP() << "no float render targets";
        vertexAttrib4f = reinterpret_cast<void (*)(unsigned, float, float, float, float)>(
            host->getProcAddress("glVertexAttrib4f"));
        texImage2D = reinterpret_cast<void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*)>(
            host->getProcAddress("glTexImage2D"));
        unsigned vao = 0;
        gl.GenVertexArrays(1, &vao);
        gl.BindVertexArray(vao);
        gl.GenTextures(1, &target);
        gl.BindTexture(GL_TEXTURE_2D, target);
        gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, 1, 1);
        gl.GenFramebuffers(1, &fbo);
        gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        ASSERT_EQ(gl.CheckFramebufferStatus(GL_FRAMEBUFFER), unsigned(GL_FRAMEBUFFER_COMPLETE));
        gl.Viewport(0, 0, 1, 1);
        // The corners (-1,-1), (3,-1) and (-1,3) make one triangle whose long edge passes through
        // (1,1), so it covers the whole clip square. The single pixel is therefore always drawn,
        // with no diagonal between two triangles running through it.
        const float tri[6] = {-1, -1, 3, -1, -1, 3};
        gl.GenBuffers(1, &vbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
        // With blending on, the stored value could mix the shader's output with the clear colour,
        // and the comparison needs the output as it is.
        gl.Disable(GL_BLEND);

        // A 2x2 texture: red, green / blue, white (top row first), sampled nearest.
        const std::uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        gl.GenTextures(1, &texture);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // The default minification filter expects mipmaps, and this texture has only level 0.
        // Without a filter such as GL_NEAREST it would be incomplete and would not give its
        // texels.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // The device was built from a reference to the host, so it has to go first.
    void TearDown() override {
        device.reset();
        host.reset();
    }

    static Vec4 sample(int, const Vec4& c, float, std::uint32_t) {
        const float texels[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
        const int x = std::clamp(int(std::floor(c[0] * 2)), 0, 1), y = std::clamp(int(std::floor(c[1] * 2)), 0, 1);
        const float* t = texels[y * 2 + x];
        return {t[0], t[1], t[2], t[3]};
    }

    // Both results of one program pair. The killed flag comes from the interpreter alone; on the
    // GPU a discarded pixel shows only by keeping the clear colour.
    struct Run {
        Vec4 gpu;
        Vec4 cpu;
        bool killed;
    };

    // Draws one pixel with the program pair and runs the same pair in the interpreter.
    Run run(const std::vector<std::uint8_t>& vcode, const std::vector<std::uint8_t>& fcode,
            const std::vector<Vec4>& vc, const std::vector<Vec4>& fc, Vec4 va1) {
        // Compiles the pair for this one call. Tests that repeat a pair with new constants upload
        // it once and use the other overload.
        GlProgram program(device);
        program.upload(vcode, fcode);
        return run(program, vcode, fcode, vc, fc, va1);
    }

    // The program must already hold exactly this vcode and fcode: the GPU draws with the program
    // while the interpreter runs the byte code, and nothing here checks that they belong together.
    Run run(GlProgram& program, const std::vector<std::uint8_t>& vcode, const std::vector<std::uint8_t>& fcode,
            const std::vector<Vec4>& vc, const std::vector<Vec4>& fc, Vec4 va1) {
        const auto& gl = device->gl();
        gl.UseProgram(program.name());
        // glUniform4fv reads as many registers as the program reports, which may differ from what
        // the test supplies, so a copy is brought to that size first. A program without constants
        // skips the step, because padded[0] needs at least one element.
        if (program.vertexConstants() > 0) {
            std::vector<Vec4> padded = vc;
            padded.resize(std::size_t(program.vertexConstants()));
            gl.Uniform4fv(program.vertexConstantsLocation(), program.vertexConstants(), padded[0].data());
        }
        if (program.fragmentConstants() > 0) {
            std::vector<Vec4> padded = fc;
            padded.resize(std::size_t(program.fragmentConstants()));
            gl.Uniform4fv(program.fragmentConstantsLocation(), program.fragmentConstants(), padded[0].data());
        }
        gl.Uniform1f(program.yFlipLocation(), 1.0f);
        gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
        // The buffer holds two floats per vertex, hence the stride of 8 bytes. OpenGL fills the
        // absent z and w with 0 and 1, which is why the interpreter's attribute 0 below ends in 0,
        // 1.
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        gl.EnableVertexAttribArray(0);
        // With its array disabled, attribute 1 takes the constant set on the next line for all
        // three vertices. A varying computed from it is then the same at each corner, and
        // interpolation cannot change it.
        gl.DisableVertexAttribArray(1);
        vertexAttrib4f(1, va1[0], va1[1], va1[2], va1[3]);
        gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
        // The float target keeps -7 unclamped. TexAndKil looks for this value to tell that the
        // fragment wrote nothing.
        gl.ClearColor(-7, -7, -7, -7);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        drawArrays(GL_TRIANGLES, 0, 3);
        Run r{};
        gl.ReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, r.gpu.data());

        // One vertex stands for all three, because the vertex programs in these tests use va0 only
        // for the position and build varyings from constants and va1. The vertex stage must run
        // first, since its varyings are the fragment stage's input.
        ShaderInterpreter::Invocation v;
        v.attributes[0] = {0.25f, 0.25f, 0, 1};
        v.attributes[1] = va1;
        v.constants = vc;
        ShaderInterpreter::run(vcode, false, v);
        ShaderInterpreter::Invocation f;
        f.varyings = v.varyings;
        f.constants = fc;
        f.sample = sample;
        ShaderInterpreter::run(fcode, true, f);
        r.cpu = f.output;
        r.killed = f.killed;
        return r;
    }

    void drawArrays(unsigned mode, int first, int count) {
        static auto fn = reinterpret_cast<void (*)(unsigned, int, int)>(host->getProcAddress("glDrawArrays"));
        fn(mode, first, count);
    }

    // The tolerance is a fixed part plus 0.2 percent of the interpreter's value: 0.0002 around 0,
    // and 0.2002 around 100. The fixed part matters near zero, where a purely relative bound would
    // demand almost exact equality.
    static void expectNear(const Vec4& gpu, const Vec4& cpu, const std::string& what) {
        for (std::size_t c = 0; c < 4; ++c) {
            const float tol = 2e-4f + 2e-3f * std::fabs(cpu[c]);
            EXPECT_NEAR(gpu[c], cpu[c], tol) << what << " component " << c;
        }
    }

    std::unique_ptr<platform::HeadlessHost> host;
    std::shared_ptr<GlDevice> device;
    unsigned target = 0, fbo = 0, vbo = 0, texture = 0;
    void (*vertexAttrib4f)(unsigned, float, float, float, float) = nullptr;
    void (*texImage2D)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*) = nullptr;
};

// One row of the opcode table: sources chooses how many operands the test writes after the
// destination, and lo and hi bound each random component.
struct OpCase {
    const char* op;
    int sources;     // 1 or 2
    float lo, hi;    // input range
    bool positive;   // inputs made positive
};

const OpCase kOps[] = {
    {"mov", 1, -4, 4, false}, {"add", 2, -4, 4, false}, {"sub", 2, -4, 4, false}, {"mul", 2, -4, 4, false},
    {"div", 2, 0.5, 4, false}, {"rcp", 1, 0.5, 4, false}, {"min", 2, -4, 4, false}, {"max", 2, -4, 4, false},
    {"frc", 1, -4, 4, false}, {"sqt", 1, 0.1, 9, true}, {"rsq", 1, 0.1, 9, true}, {"pow", 2, 0.2, 3, true},
    {"log", 1, 0.1, 9, true}, {"exp", 1, -3, 3, false}, {"nrm", 1, 0.5, 4, false}, {"sin", 1, -3, 3, false},
    {"cos", 1, -3, 3, false}, {"crs", 2, -4, 4, false}, {"dp3", 2, -4, 4, false}, {"dp4", 2, -4, 4, false},
    {"abs", 1, -4, 4, false}, {"neg", 1, -4, 4, false}, {"sat", 1, -2, 2, false}, {"sge", 2, -2, 2, false},
    {"slt", 2, -2, 2, false}, {"seq", 2, -2, 2, false}, {"sne", 2, -2, 2, false}, {"sgn", 1, -2, 2, false},
    {"m33", 2, -2, 2, false}, {"m44", 2, -2, 2, false}, {"m34", 2, -2, 2, false},
};

// Draws every component from the caller's generator, so the inputs of a row depend on all the rows
// before it; adding or moving a row in kOps changes the numbers that later rows get.
std::vector<Vec4> randomRegisters(std::mt19937& rng, const OpCase& c, int count) {
    std::uniform_real_distribution<float> d(c.lo, c.hi);
    std::vector<Vec4> out(static_cast<std::size_t>(count));
    for (auto& v : out)
        for (auto& x : v) {
            x = d(rng);
            // Two random floats would hardly ever be equal, and seq would then be tested on its
            // false result alone. Rounding the range -2 to 2 leaves five whole numbers, so 0.6 and
            // 1.4 both become 1.
            if (std::string(c.op) == "seq" || std::string(c.op) == "sne" || std::string(c.op) == "sge")
                x = std::round(x);  // equal values happen
        }
    return out;
}

}  // namespace

TEST_F(Oracle, EveryOpcodeAgreesInBothProgramKinds) {
    gpu::utils::ShaderAssembler a;
    std::mt19937 rng(1234);
    for (const OpCase& c : kOps) {
        // The text is appended after "vc" or "fc", so two sources give "add v0, vc0, vc1" and one
        // gives "mov v0, vc0". For the matrix opcodes the second operand is the first of several
        // row registers.
        const std::string operands = c.sources == 2 ? "0, vc1" : "0";
        // Vertex stage: the opcode writes a varying that the fragment program passes on. The
        // destination starts from vc7 so that unwritten components are checked too.
        const auto vcode = a.assemble("vertex", std::string("mov op, va0\nmov v0, vc7\n") + c.op + " v0, vc" + operands);
        ASSERT_EQ(a.error(), "") << c.op;
        const auto pass = a.assemble("fragment", "mov oc, v0");
        // Fragment stage.
        const auto vplain = a.assemble("vertex", "mov op, va0");
        const std::string fops = c.sources == 2 ? "0, fc1" : "0";
        const auto fcode = a.assemble("fragment", std::string("mov ft0, fc7\n") + c.op + " ft0, fc" + fops + "\nmov oc, ft0");
        ASSERT_EQ(a.error(), "") << c.op;
        GlProgram vprogram(device), fprogram(device);
        vprogram.upload(vcode, pass);
        fprogram.upload(vplain, fcode);
        // Both programs are compiled once per opcode, and the eight trials change only the
        // constants. Eight registers are drawn because the programs read up to index 7.
        for (int trial = 0; trial < 8; ++trial) {
            auto regs = randomRegisters(rng, c, 8);
            Run rv = run(vprogram, vcode, pass, regs, {}, {});
            expectNear(rv.gpu, rv.cpu, std::string("vertex ") + c.op);
            Run rf = run(fprogram, vplain, fcode, {}, regs, {});
            expectNear(rf.gpu, rf.cpu, std::string("fragment ") + c.op);
        }
    }
}

TEST_F(Oracle, MasksSwizzlesAndRelativeAddressing) {
    gpu::utils::ShaderAssembler a;
    std::mt19937 rng(99);
    const char* masks[] = {".x", ".y", ".zw", ".xw", ".xyz", ""};
    const char* swizzles[] = {".x", ".wzyx", ".yz", ".zzx", "", ".w"};
    // Only the range of this row is used, to draw registers between -4 and 4.
    const OpCase c{"add", 2, -4, 4, false};
    const auto vplain = a.assemble("vertex", "mov op, va0");
    for (const char* m : masks)
        for (const char* s : swizzles) {
            // ft3 starts as fc2, so components outside the mask must still hold fc2 afterwards;
            // with ".xw" these are y and z. The second source has a fixed swizzle of its own, so
            // that mixing up the two sources would show.
            const auto f = a.assemble("fragment", std::string("mov ft3, fc2\nadd ft3") + m + ", fc0" + s + ", fc1.yxwz\nmov oc, ft3");
            ASSERT_EQ(a.error(), "");
            auto regs = randomRegisters(rng, c, 4);
            Run r = run(vplain, f, {}, regs, {});
            expectNear(r.gpu, r.cpu, std::string("mask ") + m + " swizzle " + s);
        }
    // Relative addressing: the index comes from an attribute plus an offset.
    const auto pass = a.assemble("fragment", "mov oc, v0");
    // With base 1 the program reads vc3.zyxw and then adds vc4.w to x. The largest base reaches
    // vc6, well inside the twelve registers supplied.
    for (int base = 0; base < 4; ++base) {
        const auto v = a.assemble("vertex", "mov op, va0\nmov v0, vc[va1.y+2].zyxw\nadd v0.x, v0.x, vc[va1.y+3].w");
        ASSERT_EQ(a.error(), "");
        auto regs = randomRegisters(rng, c, 12);
        Run r = run(v, pass, regs, {}, {0.0f, float(base), 0.0f, 1.0f});
        expectNear(r.gpu, r.cpu, "relative base " + std::to_string(base));
        // Checks the interpreter against registers picked by hand; otherwise both sides could
        // agree on the same wrong index.
        EXPECT_NEAR(r.cpu[0], regs[std::size_t(base + 2)][2] + regs[std::size_t(base + 3)][3], 1e-5);
    }
}

TEST_F(Oracle, TexAndKil) {
    gpu::utils::ShaderAssembler a;
    const auto vplain = a.assemble("vertex", "mov op, va0");
    const auto tex = a.assemble("fragment", "tex ft0, fc0, fs0 <2d,nearest,clamp>\nmul oc, ft0, fc1");
    ASSERT_EQ(a.error(), "");
    // One coordinate for each texel, in the order red, green, blue, white. White times fc1 gives
    // fc1 itself, and red gives (0.5, 0, 0, 1).
    const Vec4 coords[] = {{0.2f, 0.2f, 0, 0}, {0.8f, 0.2f, 0, 0}, {0.2f, 0.8f, 0, 0}, {0.7f, 0.9f, 0, 0}};
    for (const Vec4& uv : coords) {
        Run r = run(vplain, tex, {}, {uv, {0.5f, 1, 0.25f, 1}}, {});
        expectNear(r.gpu, r.cpu, "tex");
    }
    const auto kil = a.assemble("fragment", "kil fc0.y\nmov oc, fc1");
    // A negative value kills the fragment and a positive one lets it through, so the two passes
    // cover both outcomes.
    for (float y : {-1.0f, 1.0f}) {
        Run r = run(vplain, kil, {}, {{0, y, 0, 0}, {0.1f, 0.2f, 0.3f, 0.4f}}, {});
        EXPECT_EQ(r.killed, y < 0);
        if (r.killed) EXPECT_EQ(r.gpu[0], -7.0f);  // nothing written
        else expectNear(r.gpu, r.cpu, "kil");
    }
}

TEST_F(Oracle, VersionTwoConditionals) {
    gpu::utils::ShaderAssembler a;
    const auto vplain = a.assemble("vertex", "mov op, va0", 2);
    const auto f = a.assemble("fragment",
                              "mov ft0, fc2\n"
                              "ifg fc0.x, fc1.x\n"
                              "  mov ft0.x, fc3.x\n"
                              "  ife fc0.y, fc1.y\n"
                              "    mov ft0.y, fc3.y\n"
                              "  els\n"
                              "    mov ft0.z, fc3.z\n"
                              "  eif\n"
                              "els\n"
                              "  mov ft0.w, fc3.w\n"
                              "eif\n"
                              "mov oc, ft0",
                              2);
    ASSERT_EQ(a.error(), "");
    // With x = 0 the outer branch fails and the result is (9, 9, 9, 8), whatever y is. With x = 2,
    // y = 1 gives (5, 6, 9, 9) and y = 3 gives (5, 9, 7, 9), so each branch leaves its mark in a
    // component of its own.
    for (float x : {0.0f, 2.0f})
        for (float y : {1.0f, 3.0f}) {
            Run r = run(vplain, f, {}, {{x, y, 0, 0}, {1, 1, 0, 0}, {9, 9, 9, 9}, {5, 6, 7, 8}}, {});
            expectNear(r.gpu, r.cpu, "conditionals");
        }
}

// Version-2 texture and derivative opcodes: ted takes its bias from w, derivatives of constants are 0.
TEST_F(Oracle, VersionTwoTextureAndDerivatives) {
    gpu::utils::ShaderAssembler a;
    const auto vplain = a.assemble("vertex", "mov op, va0", 2);
    const auto f = a.assemble("fragment",
                              "ted ft0, fc0, fs0 <2d,nearest,clamp>\n"
                              "ddx ft1, fc1\n"
                              "ddy ft2, fc1\n"
                              "add ft1, ft1, ft2\n"
                              "add oc, ft0, ft1",
                              2);
    ASSERT_EQ(a.error(), "");
    // The coordinates pick the blue and the green texel. Since the derivatives are 0, the output
    // must be the bare texel; the non-zero fc1 would show in the sum if ddx or ddy passed its
    // operand through.
    for (const Vec4& uv : {Vec4{0.2f, 0.7f, 0, 0}, Vec4{0.9f, 0.1f, 0, 0}}) {
        Run r = run(vplain, f, {}, {uv, {3, 4, 5, 6}}, {});
        expectNear(r.gpu, r.cpu, "ted/ddx/ddy");
    }
}
