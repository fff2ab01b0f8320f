// Every shader program of the engine (the quad batches), of the fragment filters and of the
// particle systems assembles, translates to GLSL and links on the headless GL backend.

#include <gtest/gtest.h>

#include "gpu/gl/GlFixture.h"
#include "platform/gpu/GpuTexture.h"

using gpu::utils::QuadProgramSource;
using zavtest::GlFixture;

namespace {

std::string pad(const std::string& line, std::size_t width) {
    return line + std::string(line.size() < width ? width - line.size() : 0, ' ') + "\n";
}

std::string lines(std::initializer_list<const char*> ls, std::size_t width) {
    std::string s;
    for (const char* l : ls) s += pad(l, width);
    return s;
}

}  // namespace

class EngineProgramsTest : public GlFixture {
protected:
    void link(const std::string& name, const std::string& vertex, const std::string& fragment) {
        SCOPED_TRACE(name);
        gpu::utils::ShaderAssembler a;
        auto v = a.assemble("vertex", vertex);
        ASSERT_EQ(a.error(), "");
        auto f = a.assemble("fragment", fragment);
        ASSERT_EQ(a.error(), "");
        auto p = ctx->createProgram();
        EXPECT_NO_THROW(p->upload(v, f));
        ++linked;
    }
    int linked = 0;
};

TEST_F(EngineProgramsTest, QuadBatchProgramsLink) {
    for (const auto& p : QuadProgramSource::all()) link(p.name, p.vertex, p.fragment);
    EXPECT_EQ(linked, 73);
}

TEST_F(EngineProgramsTest, FilterProgramsLink) {
    const std::string stdVertex = "m44 op, va0, vc0 \nmov v0, va1      \n";
    link("filter standard", stdVertex, "tex oc, v0, fs0 <2d, clamp, linear, mipnone>");

    const std::string blurVertex = lines({"m44 op, va0, vc0", "mov v0, va1", "sub v1, va1, vc4.zwxx",
                                          "sub v2, va1, vc4.xyxx", "add v3, va1, vc4.xyxx", "add v4, va1, vc4.zwxx"},
                                         23);
    const std::string blurCommon =
        lines({"tex ft0,  v0, fs0 <2d, clamp, linear, mipnone>", "mul ft5, ft0, fc0.xxxx",
               "tex ft1,  v1, fs0 <2d, clamp, linear, mipnone>", "mul ft1, ft1, fc0.zzzz", "add ft5, ft5, ft1",
               "tex ft2,  v2, fs0 <2d, clamp, linear, mipnone>", "mul ft2, ft2, fc0.yyyy", "add ft5, ft5, ft2",
               "tex ft3,  v3, fs0 <2d, clamp, linear, mipnone>", "mul ft3, ft3, fc0.yyyy", "add ft5, ft5, ft3",
               "tex ft4,  v4, fs0 <2d, clamp, linear, mipnone>", "mul ft4, ft4, fc0.zzzz"},
              47);
    link("BF_n", blurVertex, blurCommon + pad("add  oc, ft5, ft4", 47));
    link("BF_t", blurVertex,
         blurCommon + lines({"add ft5, ft5, ft4", "mul ft5.xyz, fc1.xyz, ft5.www", "mul oc, ft5, fc1.wwww"}, 47));

    const std::string cmf = pad("tex ft0, v0,  fs0 <2d, clamp, linear, mipnone>", 48) +
                            lines({"max ft0, ft0, fc5", "div ft0.xyz, ft0.xyz, ft0.www", "m44 ft0, ft0, fc0",
                                   "add ft0, ft0, fc4", "mul ft0.xyz, ft0.xyz, ft0.www", "mov oc, ft0"},
                                  31);
    link("CMF", stdVertex, cmf);
    EXPECT_EQ(linked, 4);
}

TEST_F(EngineProgramsTest, ParticleProgramsLink) {
    const std::string vertex = "m44 op, va0, vc0 \nmul v0, va1, vc4 \nmov v1, va2      \n";
    for (const char* format : {"bgra", "compressed", "compressedAlpha"})
        for (const char* smoothing : {"none", "bilinear", "trilinear"})
            for (bool mip : {false, true}) {
                const std::string flags = QuadProgramSource::textureLookupFlags(format, mip, false, smoothing);
                link(std::string("ext.ParticleSystem.") + format + "/" + smoothing[0] + (mip ? "+mm" : ""), vertex,
                     "tex ft1, v1, fs0 " + flags + "\nmul oc, ft1, v0");
            }
    EXPECT_EQ(linked, 18);
}

namespace {

// The position as a full 4 x 4 matrix takes it: every row of vc1..vc4.
const std::string kFullMatrixPosition = "m44 op, va0, vc1\n";

}  // namespace

// The quad batches' programs take a position's z and w from the position itself (0 and 1 for the
// two floats they are given) and only its x and y through the matrix: the same pixels, to the byte,
// as the full matrix of a 2D transform gives (its last rows 0 0 1 0 and 0 0 0 1), for each kind of
// program, premultiplied and translucent, turned and at fractions of a pixel, into the back buffer and
// into a render texture; and the same whatever the matrix's last rows hold.
TEST_F(EngineProgramsTest, QuadBatchProgramsDrawWhatTheFullMatrixOfA2dTransformDraws) {
    using platform::display::BitmapData;
    // 16 x 16 texels, premultiplied, of every alpha from clear to opaque and colours that differ from
    // their neighbours (so that a sample a little off shows).
    auto texels = std::make_shared<BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t a = std::uint32_t(x * 16 + y);
            const auto scaled = [a](int v) { return std::uint32_t(v * int(a) / 255); };
            texels->setPixel32(x, y, a << 24 | scaled((x * 37) & 0xFF) << 16 | scaled((y * 53) & 0xFF) << 8 |
                                         scaled((x * y * 11) & 0xFF));
        }
    auto texture = ctx->createTexture(16, 16, "bgra", false);
    texture->uploadFromBitmapData(*texels);
    auto target = ctx->createTexture(64, 64, "bgra", true);

    struct Kind {
        const char* name;
        QuadProgramSource::Program program;
        bool textured, tinted;
    };
    const Kind kinds[] = {
        {"untextured", QuadProgramSource::untextured(), false, false},
        {"image, bilinear", QuadProgramSource::textured(false, false, false, "bgra", "bilinear"), true, false},
        {"image, nearest", QuadProgramSource::textured(false, false, false, "bgra", "none"), true, false},
        {"tinted image, bilinear", QuadProgramSource::textured(true, false, false, "bgra", "bilinear"), true, true},
        {"tinted image, nearest", QuadProgramSource::textured(true, false, false, "bgra", "none"), true, true},
    };
    // Turned a little, scaled and at fractions of a pixel: 2D transforms from the quad's space to
    // clip space of a 64 x 64 target, as a, b, c, d, tx, ty.
    const double transforms[][6] = {
        {2.0 / 64, 0, 0, -2.0 / 64, -1 + 3.25 / 32, 1 - 5.5 / 32},
        {0.9 * 2 / 64, 0.31 * -2 / 64, -0.31 * 2 / 64, 0.9 * -2 / 64, -1 + 20.37 / 32, 1 - 9.81 / 32},
        {1.7 * 2 / 64, 0, 0, 0.6 * -2 / 64, -1 + 1.125 / 32, 1 - 30.0625 / 32},
    };
    const zavtest::Rgba colour{0.8 * 0.6, 0.3 * 0.6, 0.5 * 0.6, 0.6};  // premultiplied, translucent
    auto ib = quadIndices();
    auto vb = quadVertices(0, 0, 40, 36, colour);

    // Draws the kind through the vertex program, in every transform, over a translucent clear, into
    // the target (the render texture, copied texel for pixel into the back buffer) and reads it back.
    const auto draw = [&](const Kind& k, const std::string& vertex, bool intoTexture, bool oddRows) {
        auto p = program(vertex, k.program.fragment);
        if (intoTexture) ctx->setRenderToTexture(target.get());
        ctx->clear(0.1, 0.2, 0.05, 0.4);
        ctx->setBlendFactors("one", "oneMinusSourceAlpha");
        for (const auto& t : transforms) {
            const double rows[16] = {t[0], t[2], 0, t[4], t[1], t[3], 0, t[5], 0, 0, oddRows ? 3.0 : 1.0,
                                     oddRows ? 0.5 : 0.0, 0, 0, oddRows ? 0.25 : 0.0, oddRows ? 2.0 : 1.0};
            platform::geom::Matrix3D m;
            m.copyRawDataFrom(rows, 0, true);
            ctx->setProgram(p.get());
            ctx->setProgramConstantsFromMatrix("vertex", 1, m, true);
            const double alpha[4] = {0.6, 0.6, 0.6, 0.6};
            ctx->setProgramConstantsFromVector("vertex", 0, alpha, 1);
            ctx->setVertexBufferAt(0, vb.get(), 0, "float2");
            if (!k.textured || k.tinted) ctx->setVertexBufferAt(1, vb.get(), 2, "float4");
            if (k.textured) {
                ctx->setTextureAt(0, texture.get());
                ctx->setVertexBufferAt(2, vb.get(), 6, "float2");
            }
            ctx->drawTriangles(*ib, 0, 2);
            ctx->setTextureAt(0, nullptr);
            ctx->setVertexBufferAt(0, nullptr);
            ctx->setVertexBufferAt(1, nullptr);
            ctx->setVertexBufferAt(2, nullptr);
        }
        if (intoTexture) {
            ctx->setRenderToBackBuffer();
            ctx->clear(0, 0, 0, 0);
            ctx->setBlendFactors("one", "zero");
            ctx->setTextureAt(0, target.get());
            drawQuad(0, 0, W, H, {1, 1, 1, 1}, true);
            ctx->setTextureAt(0, nullptr);
        }
        return readBack();
    };
    for (const Kind& k : kinds) {
        ASSERT_EQ(k.program.vertex.find("m44"), std::string::npos) << k.name;
        // The full matrix's vertex program: the kind's own with its position taken by m44.
        const std::string rest = k.program.vertex.substr(k.program.vertex.find("\nmov op.zw") + 1);
        const std::string full = kFullMatrixPosition + rest.substr(rest.find('\n') + 1);
        for (bool intoTexture : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (intoTexture ? ", into a render texture" : ", into the back buffer"));
            const auto expected = draw(k, full, intoTexture, false);
            const auto shown = draw(k, k.program.vertex, intoTexture, false);
            const auto oddRows = draw(k, k.program.vertex, intoTexture, true);
            int drawn = 0, apart = 0, apartOdd = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    if (at(*expected, x, y) != at(*expected, 0, H - 1)) ++drawn;
                    if (at(*expected, x, y) != at(*shown, x, y)) ++apart;
                    if (at(*expected, x, y) != at(*oddRows, x, y)) ++apartOdd;
                }
            EXPECT_GT(drawn, 1000);
            EXPECT_EQ(apart, 0);
            EXPECT_EQ(apartOdd, 0);
        }
    }
}
