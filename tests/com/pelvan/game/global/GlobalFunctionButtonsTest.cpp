// The game-button factories: the picture each one uses, the pressed highlight, and the label's
// text, colour and size, including options that leave out the colour and size.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/ZAV_ButtonTestKit.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/text/TextField.h"
#include "platform/Value.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ZAV_Button;
using platform::Value;

// One row of the factory table. The calls are wrapped in lambdas because default arguments apply
// only where a function is called by name, not through a pointer to it; they capture nothing, so
// they convert to the plain pointer in `make`.
struct Made {
    const char* name;
    std::shared_ptr<ZAV_Button> (*make)();
    const char* picture;
    bool overShow;
    const char* text;
    std::uint32_t color;
    double size;
};

TEST(GlobalFunctionButtons, EachFactoryMakesItsPictureHighlightAndLabel) {
    // Declared ahead of the table and the loop. The rows hold only functions, so no button is made
    // until the loop calls them, and each one is released before the kit goes.
    zavtest::ZAV_ButtonTestKit kit;
    // For createButtonEngine, passing options at all turns the highlight on. Options that leave
    // out colour and size give 0 for both, not the 0x171717 and 20 used when there are no options.
    const std::vector<Made> cases{
        {"button_5", [] { return GlobalFunction::createButton_5("Five"); }, "UI_btn_enterGame_0_0000", false, "Five",
         0x111111, 25},
        {"button_5 picture and size",
         [] { return GlobalFunction::createButton_5("Five", "btn_pic", false, true, 30); }, "btn_pic", false, "Five",
         0x111111, 30},
        {"engine without options", [] { return GlobalFunction::createButtonEngine("btn_pic"); }, "btn_pic", false, "",
         0x171717, 20},
        {"engine with only t",
         [] { return GlobalFunction::createButtonEngine("btn_pic", Value::newObject({{"t", "Go"}})); }, "btn_pic", true,
         "Go", 0, 0},
        {"engine with a number t",
         [] {
             // Loose types are converted: the number 12 becomes the label "12" and the text "22"
             // becomes size 22.
             return GlobalFunction::createButtonEngine(
                 "btn_pic", Value::newObject({{"t", 12}, {"fc", 0xFF0000}, {"fs", "22"}}));
         },
         "btn_pic", true, "12", 0xFF0000, 22},
        {"normal", [] { return GlobalFunction::createButton_normal("Normal"); }, "UI_btn_normalFun_0000", true, "Normal",
         0x171717, 25},
        {"smallRed", [] { return GlobalFunction::createButton_smallRed("Red"); }, "UI_btn_smallFun_1_0000", true, "Red",
         0xFFFFFF, 25},
        {"smallRed coloured",
         [] { return GlobalFunction::createButton_smallRed("Red", 0xFFCC66, 18); }, "UI_btn_smallFun_1_0000", true,
         "Red", 0xFFCC66, 18},
    };
    for (const auto& c : cases) {
        auto button = c.make();
        // Stops the test on a null button before the checks below dereference it.
        ASSERT_TRUE(button) << c.name;
        // The expected picture is looked up by name through the same getTexture the game uses, so
        // a row needs only the texture name.
        EXPECT_TRUE(zavtest::ZAV_ButtonTestKit::samePicture(button->texture(), GlobalFunction::getTexture(c.picture)))
            << c.name;
        EXPECT_EQ(button->overShow(), c.overShow) << c.name;
        EXPECT_TRUE(button->autoDispose()) << c.name;
        auto label = button->label()->textfield();
        EXPECT_EQ(label->text(), c.text) << c.name;
        EXPECT_EQ(label->color(), c.color) << c.name;
        EXPECT_EQ(label->fontSize(), c.size) << c.name;
        EXPECT_EQ(label->fontName(), com::pelvan::global::GlobalConfig::FONT_0) << c.name;
        EXPECT_EQ(label->hAlign(), "center") << c.name;
    }
}

// The options' size goes through the button's fontSize, the English adjustment included; the
// styled size of createButton_5 does not.
TEST(GlobalFunctionButtons, OptionSizesFollowTheEnglishBuild) {
    zavtest::ZAV_ButtonTestKit kit;
    com::pelvan::global::MainConfig::s_isEnglish = true;
    // The same call gives 25 in the table above; with the English flag on it comes out as 20.
    EXPECT_EQ(GlobalFunction::createButton_normal("N")->label()->textfield()->fontSize(), 20);
    EXPECT_EQ(GlobalFunction::createButton_5("F")->label()->textfield()->fontSize(), 25);
}

}  // namespace
