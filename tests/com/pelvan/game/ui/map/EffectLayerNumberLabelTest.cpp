// The battle's number labels with the stand-in number fonts: a label made for a number (its height
// the size + 6) lays out every digit, at each size the battle asks for and at both art scales.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "engine/display/QuadBatch.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "platform/Xml.h"
#include "platform/display/PngCodec.h"
#include "support/SourcePaths.h"

using com::pelvan::game::ui::map::EffectLayer;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class NumberLabel : public ::testing::Test {
protected:
    ~NumberLabel() override {
        for (const char* face : kFaces) engine::text::TextField::unregisterBitmapFont(face);
        com::pelvan::game::global::GlobalFunction::resetForTests();
        com::pelvan::game::global::GlobalData::resetForTests();
    }

    // Registers the stand-in fonts drawn at the scale (2: the art of a screen twice as dense).
    void registerFonts(int scale) {
        for (const char* face : kFaces) {
            const std::string base =
                zavtest::binaryDir() + "/standin-art/assets/fonts/" + std::to_string(scale) + "x/" + face;
            const auto xml = platform::XmlNode::parse(readText(base + ".fnt"));
            auto texture = engine::textures::Texture::fromBitmapData(platform::display::PngCodec::readFile(base + ".png"),
                                                                     false, false, scale);
            engine::text::TextField::unregisterBitmapFont(face);
            engine::text::TextField::registerBitmapFont(std::make_shared<engine::text::BitmapFont>(texture, &xml), face);
        }
    }

    // The number of glyphs the label draws.
    static int glyphs(engine::text::TextField& label) {
        label.redraw();
        return label.quadBatch() ? label.quadBatch()->numQuads() : 0;
    }

    static constexpr const char* kFaces[] = {"Font_numAndtag_1", "Font_numAndtag_3"};
    zavtest::RecordingEngine gpu;
};

TEST_F(NumberLabel, EveryDigitIsLaidOutAtTheSizesOfTheBattle) {
    struct Case {
        const char* text;
        int size;
    };
    // The floating numbers (20), the team strip (25), the figure's action number in the card
    // style (40) and in the frame style (50).
    const Case cases[] = {{"1234", 20}, {"98", 25}, {"5", 40}, {"10", 50}};
    for (int scale : {1, 2}) {
        registerFonts(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at size " + std::to_string(c.size) + ", scale " + std::to_string(scale));
            auto label = EffectLayer::newTextField(c.text, "Font_numAndtag_1", c.size, 0, 0, 0, -1, -1);
            EXPECT_EQ(label->height(), c.size + 6);
            EXPECT_EQ(glyphs(*label), int(std::string(c.text).size()));
        }
        // The large number of the centre of the screen: 96 in a box of 100.
        auto big = EffectLayer::newText("7");
        EXPECT_EQ(glyphs(*big), 1) << "scale " << scale;
    }
}

}  // namespace
