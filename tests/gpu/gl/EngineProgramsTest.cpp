// Every shader program of the engine (the quad batches), of the fragment filters and of the
// particle systems assembles, translates to GLSL and links on the headless GL backend.

#include <gtest/gtest.h>

#include "gpu/gl/GlFixture.h"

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
