/*
 * Checks the table that turns a blend mode's name into a pair of source and destination factors,
 * one pair for straight and one for premultiplied alpha. The table is shared by the whole process
 * and register_ changes it, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "engine/display/BlendMode.h"
#include "platform/errors/ArgumentError.h"

using engine::display::BlendMode;
using Factors = BlendMode::Factors;

class BlendModeTest : public ::testing::Test {
protected:
    // Without this the changed "normal" would stay behind and fail the row for it in FactorTable,
    // depending on the order of the tests.
    void TearDown() override { BlendMode::resetForTests(); }
};

TEST_F(BlendModeTest, FactorTable) {
    struct Row {
        const char* mode;
        Factors straight;
        Factors premultiplied;
    };
    // With premultiplied alpha the colour already carries its alpha, so the source factor of
    // "normal" is "one" where straight alpha needs "sourceAlpha".
    const Row rows[] = {
        {"none", {"one", "zero"}, {"one", "zero"}},
        {"normal", {"sourceAlpha", "oneMinusSourceAlpha"}, {"one", "oneMinusSourceAlpha"}},
        {"add", {"sourceAlpha", "destinationAlpha"}, {"one", "one"}},
        {"multiply", {"destinationColor", "oneMinusSourceAlpha"}, {"destinationColor", "oneMinusSourceAlpha"}},
        {"screen", {"sourceAlpha", "one"}, {"one", "oneMinusSourceColor"}},
        {"erase", {"zero", "oneMinusSourceAlpha"}, {"zero", "oneMinusSourceAlpha"}},
        {"below", {"oneMinusDestinationAlpha", "destinationAlpha"}, {"oneMinusDestinationAlpha", "destinationAlpha"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(BlendMode::getBlendFactors(r.mode, false), r.straight) << r.mode;
        // Leaving out the second argument asks for the premultiplied pair.
        EXPECT_EQ(BlendMode::getBlendFactors(r.mode), r.premultiplied) << r.mode;
    }
    EXPECT_THROW(BlendMode::getBlendFactors("auto"), platform::errors::ArgumentError);
    EXPECT_THROW(BlendMode::getBlendFactors(""), platform::errors::ArgumentError);
}

TEST_F(BlendModeTest, RegisterFillsTheOtherAlphaModeOnlyWhenMissing) {
    // Registers for premultiplied alpha by default. The name is new, so the straight pair is
    // filled with the same factors.
    BlendMode::register_("glow", "sourceAlpha", "one");
    EXPECT_EQ(BlendMode::getBlendFactors("glow", true), (Factors{"sourceAlpha", "one"}));
    EXPECT_EQ(BlendMode::getBlendFactors("glow", false), (Factors{"sourceAlpha", "one"}));
    // Now both pairs exist, and only the one named by the last argument is replaced.
    BlendMode::register_("glow", "one", "one", false);
    EXPECT_EQ(BlendMode::getBlendFactors("glow", true), (Factors{"sourceAlpha", "one"}));
    EXPECT_EQ(BlendMode::getBlendFactors("glow", false), (Factors{"one", "one"}));

    BlendMode::register_("normal", "zero", "one", true);
    EXPECT_EQ(BlendMode::getBlendFactors("normal", true), (Factors{"zero", "one"}));
    EXPECT_EQ(BlendMode::getBlendFactors("normal", false), (Factors{"sourceAlpha", "oneMinusSourceAlpha"}));
}
