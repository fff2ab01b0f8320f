/*
 * Checks the shader sources generated for quad batches in two steps: first their sampler flags,
 * names and number, then the byte code that ShaderAssembler makes of them. One program is compared
 * with bytes written in the test, and the whole set with a golden file, one line per program
 * holding the name, vertex code and fragment code. The order of QuadProgramSource::all() is part
 * of what is tested, because the golden lines are compared in sequence.
 */
#include "gpu/utils/QuadProgramSource.h"
#include "gpu/utils/ShaderAssembler.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using gpu::utils::QuadProgramSource;
using gpu::utils::ShaderAssembler;

namespace {

std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string s;
    // Two hex digits and the terminating zero fit in four characters.
    char buf[4];
    for (auto b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        s += buf;
    }
    return s;
}

const std::string kGolden = zavtest::sourceDir() + "/tests/data/gpu/quad_programs.golden";

} // namespace

TEST(QuadProgramSource, SamplerFlagsAndNames) {
    EXPECT_EQ(QuadProgramSource::textureLookupFlags("bgra", false), "<2d,clamp,linear,mipnone>");
    EXPECT_EQ(QuadProgramSource::textureLookupFlags("compressed", true, true, "none"),
              "<2d,repeat,dxt1,nearest,mipnearest>");
    EXPECT_EQ(QuadProgramSource::textureLookupFlags("compressedAlpha", true, false, "trilinear"),
              "<2d,clamp,dxt5,linear,miplinear>");
    // The suffix is the option bits in hexadecimal without padding, as "2" here and "4d" below.
    EXPECT_EQ(QuadProgramSource::imageProgramName(QuadProgramSource::imageProgramBits(false, true, false)), "QB_i.2");
    EXPECT_EQ(QuadProgramSource::imageProgramName(
                  QuadProgramSource::imageProgramBits(true, false, true, "compressedAlpha", "none")),
              "QB_i.4d");
}

TEST(QuadProgramSource, SeventyThreeDistinctPrograms) {
    auto all = QuadProgramSource::all();
    ASSERT_EQ(all.size(), 73u);
    // The set drops duplicates, so reaching 73 again proves that no two programs share a name.
    std::set<std::string> names;
    for (const auto& p : all) names.insert(p.name);
    EXPECT_EQ(names.size(), 73u);
    EXPECT_EQ(all[0].name, "QB_q");
}

// A textured, tinted, repeating, mip-mapped program checked byte by byte.
TEST(QuadProgramSource, TintedTexturedFragmentBytes) {
    ShaderAssembler a;
    auto p = QuadProgramSource::textured(true, true, true, "bgra", "trilinear");
    EXPECT_EQ(p.name, "QB_i.17");
    EXPECT_EQ(p.fragment, "tex ft1,  v1, fs0 <2d,repeat,linear,miplinear> \nmul  oc, ft1,  v0       \n");
    auto code = a.assemble("fragment", p.fragment);
    ASSERT_EQ(a.error(), "");
    // A header of 7 bytes comes first, then one 24-byte record for the tex line and one for the
    // mul line.
    EXPECT_EQ(hex(code), "a001000000a101"
                         "28000000" "01000f02" "010000e404000000" "0000000005001012"
                         "03000000" "00000f03" "010000e402000000" "000000e404000000");
}

// The byte code of every quad-batch program, against the golden file. Set ZAV_UPDATE_GOLDEN=1 to
// rewrite the file after a deliberate change.
TEST(QuadProgramSource, GoldenByteCodeOfEveryProgram) {
    ShaderAssembler a;
    std::ostringstream actual;
    for (const auto& p : QuadProgramSource::all()) {
        auto v = a.assemble("vertex", p.vertex);
        ASSERT_EQ(a.error(), "") << p.name;
        auto f = a.assemble("fragment", p.fragment);
        ASSERT_EQ(a.error(), "") << p.name;
        actual << p.name << ' ' << hex(v) << ' ' << hex(f) << '\n';
    }
    // Any value of the variable, even an empty one, triggers the rewrite. It is looked at only
    // after every program has assembled, so an assembly error ends the test with the golden file
    // untouched.
    if (std::getenv("ZAV_UPDATE_GOLDEN")) {
        std::ofstream(kGolden) << actual.str();
        GTEST_SKIP() << "golden file rewritten";
    }
    std::ifstream in(kGolden);
    ASSERT_TRUE(in) << kGolden;
    std::stringstream expected;
    expected << in.rdbuf();
    std::istringstream e(expected.str()), g(actual.str());
    std::string el, gl;
    int n = 0;
    while (std::getline(e, el)) {
        ASSERT_TRUE(std::getline(g, gl));
        EXPECT_EQ(gl, el);
        ++n;
    }
    // The loop above stops with the golden file, so a surplus generated program is caught only
    // here.
    EXPECT_FALSE(std::getline(g, gl));
    EXPECT_EQ(n, 73);
}
