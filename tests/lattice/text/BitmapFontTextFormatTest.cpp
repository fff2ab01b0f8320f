/*
 * Checks what BitmapFontTextFormat accepts as a font: a font object, or the name of a font
 * registered with TextField in whatever case. Everything else must throw an ArgumentError with one
 * fixed message.
 */
#include "lattice/text/BitmapFontTextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/support/RecordingEngine.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "platform/errors/ArgumentError.h"

namespace {

using engine::text::BitmapFont;
using engine::text::TextField;
using lattice::text::BitmapFontTextFormat;

constexpr const char* kMessage =
    "BitmapFontTextFormat font must be a BitmapFont instance or a String representing the name of a registered "
    "bitmap font.";

// Registers the font for the length of one test. The registry is shared by the whole process, so
// the destructor has to take the name out again.
struct FormatFixture : testing::Test {
    // Declared first, so the engine exists before the font is registered and is still there when
    // the destructor removes it.
    zavtest::RecordingEngine rec;
    std::shared_ptr<BitmapFont> font = std::make_shared<BitmapFont>();
    FormatFixture() { TextField::registerBitmapFont(font, "Title Face"); }
    ~FormatFixture() override { TextField::unregisterBitmapFont("Title Face", false); }
};

TEST_F(FormatFixture, FindsARegisteredFontByNameInAnotherCase) {
    BitmapFontTextFormat format("TITLE face", 20, 0x123456, "center");
    EXPECT_EQ(format.font, font);
    EXPECT_EQ(format.size, 20);
    EXPECT_EQ(format.color, 0x123456u);
    EXPECT_EQ(format.align, "center");
    EXPECT_EQ(BitmapFontTextFormat(platform::Value("title face")).font, font);
}

TEST_F(FormatFixture, AFontObjectIsKeptWithTheDefaults) {
    BitmapFontTextFormat format(font);
    EXPECT_EQ(format.font, font);
    EXPECT_EQ(format.fontName(), font->name());
    // An omitted size is NaN, which no equality check could match.
    EXPECT_TRUE(std::isnan(format.size));
    EXPECT_EQ(format.color, 0xFFFFFFu);
    EXPECT_EQ(format.align, "left");
    EXPECT_EQ(format.letterSpacing, 0);
    EXPECT_TRUE(format.isKerningEnabled);
}

TEST_F(FormatFixture, AnythingButAFontOrARegisteredNameIsRefused) {
    // Takes a callable because the constructor itself throws; reaching the line after make() means
    // the font was accepted.
    auto refused = [](auto make) {
        try {
            make();
            ADD_FAILURE() << "accepted";
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), kMessage);
        }
    };
    refused([] { BitmapFontTextFormat f("no such font"); });
    // Braces are needed here: with round brackets the line would declare a function and construct
    // nothing.
    refused([] { BitmapFontTextFormat f{std::shared_ptr<BitmapFont>()}; });
    refused([] { BitmapFontTextFormat f(platform::Value(12)); });
    refused([] { BitmapFontTextFormat f(platform::Value::newObject()); });
    refused([] { BitmapFontTextFormat f(platform::Value::null()); });
    // The cast makes this a null C string, a different case from the null font pointer and the
    // null Value above.
    refused([] { BitmapFontTextFormat f(static_cast<const char*>(nullptr)); });
}

}  // namespace
