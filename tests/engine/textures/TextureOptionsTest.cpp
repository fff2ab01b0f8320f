/*
 * Checks the value rules of texture options and the names accepted for smoothing. No engine is
 * built, so the scale setter falls back to a content scale factor of 1. The options are tested for
 * what they keep, what they replace and what a clone carries over. The smoothing names run as a
 * table, one test for each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureOptions.h"
#include "engine/textures/TextureSmoothing.h"

using engine::textures::TextureOptions;
using engine::textures::TextureSmoothing;

// The abstract base and the name holder cannot be constructed at all.
static_assert(!std::is_constructible_v<engine::textures::Texture>);
static_assert(!std::is_default_constructible_v<TextureSmoothing>);

// The constructor stores -1 as it is, while the setter swaps a scale that is not above zero for
// the content scale factor.
TEST(TextureOptions, ConstructorKeepsItsArgumentsAndTheSetterReplacesScalesNotAboveZero) {
    const TextureOptions kept(-1.0, true, "compressed", true);
    EXPECT_EQ(kept.scale(), -1.0);
    EXPECT_TRUE(kept.mipMapping());
    EXPECT_EQ(kept.format(), "compressed");
    EXPECT_TRUE(kept.repeat());
    EXPECT_FALSE(kept.optimizeForRenderToTexture());

    const TextureOptions defaults;
    EXPECT_EQ(defaults.scale(), 1.0);
    EXPECT_FALSE(defaults.mipMapping());
    EXPECT_EQ(defaults.format(), "bgra");
    EXPECT_FALSE(defaults.repeat());

    // Without an engine instance the content scale factor is 1.
    for (double replaced : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        // Starts from 3 so that an ignored call would show. NaN is false in every comparison, so a
        // test for "at most zero" would let it through; the setter must ask for "above zero".
        TextureOptions o(3.0);
        o.setScale(replaced);
        EXPECT_EQ(o.scale(), engine::core::Engine::contentScaleFactor()) << replaced;
    }
    TextureOptions o;
    o.setScale(2.5);
    EXPECT_EQ(o.scale(), 2.5);
}

// Each value differs from its default, so a field forgotten in clone would show up.
TEST(TextureOptions, CloneCopiesAllSixValues) {
    TextureOptions o(2.0, true, "compressedAlpha", true);
    o.setOptimizeForRenderToTexture(true);
    int calls = 0;
    o.setOnReady(std::function<void()>([&calls] { ++calls; }));
    const TextureOptions c = o.clone();
    EXPECT_EQ(c.scale(), 2.0);
    EXPECT_TRUE(c.mipMapping());
    EXPECT_EQ(c.format(), "compressedAlpha");
    EXPECT_TRUE(c.repeat());
    EXPECT_TRUE(c.optimizeForRenderToTexture());
    // An ASSERT, because std::get would throw on another kind of callback.
    ASSERT_TRUE(std::holds_alternative<std::function<void()>>(c.onReady()));
    std::get<std::function<void()>>(c.onReady())();
    EXPECT_EQ(calls, 1);
}

struct SmoothingCase {
    const char* value;
    bool valid;
};

class TextureSmoothingIsValid : public testing::TestWithParam<SmoothingCase> {};

TEST_P(TextureSmoothingIsValid, MatchesTheThreeNamesExactly) {
    EXPECT_EQ(TextureSmoothing::isValid(GetParam().value), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Names, TextureSmoothingIsValid,
                         testing::Values(SmoothingCase{"none", true}, SmoothingCase{"bilinear", true},
                                         SmoothingCase{"trilinear", true}, SmoothingCase{"Bilinear", false},
                                         SmoothingCase{"", false}, SmoothingCase{"linear", false},
                                         SmoothingCase{"none ", false}),
                         [](const testing::TestParamInfo<SmoothingCase>& info) {
                             // Test names may hold just letters, digits and underscores. The index
                             // keeps them apart: "none" becomes none_0, "none " becomes none__6
                             // and the empty string empty_4.
                             std::string n = info.param.value;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return (n.empty() ? std::string("empty") : n) + "_" + std::to_string(info.index);
                         });
