// The text label: its style when new and after style(), the one shadow beneath the text that
// follows text, size, font and alignment but keeps its own colour, touchable acting on the inner
// field, and the label's life: a self-disposing label releases everything at its first removal
// from the stage (also when an ancestor leaves) and ignores every later call; a kept label survives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/text/TextField.h"

namespace {

using com::pelvan::game::ui::element::ZAV_TextField;
using com::pelvan::global::GlobalConfig;
using engine::text::TextField;

struct Style {
    std::string font;
    double size;
    std::uint32_t color;
    std::string hAlign;
    std::string vAlign;
};

// The values are compared exactly, and the same check serves the front text and the shadow, since
// both are plain text fields.
void expectStyle(const TextField& field, const Style& style) {
    EXPECT_EQ(field.fontName(), style.font);
    EXPECT_EQ(field.fontSize(), style.size);
    EXPECT_EQ(field.color(), style.color);
    EXPECT_EQ(field.hAlign(), style.hAlign);
    EXPECT_EQ(field.vAlign(), style.vAlign);
}

// Measuring a text field needs the GPU context.
struct ZAV_TextFieldTest : testing::Test {
    zavtest::HeadlessEngine gpu{64, 64};
    // The range 0 to -1 covers all children, and true disposes them as well. The body of a
    // destructor runs before the members are destroyed, so the engine is still alive while the
    // labels go.
    ~ZAV_TextFieldTest() override { gpu.root().removeChildren(0, -1, true); }
};

TEST_F(ZAV_TextFieldTest, ANewLabelIsAShrinkToFitGameFontLabelThatTakesNoTouches) {
    ZAV_TextField label("Hello", 100, 30);
    ASSERT_EQ(label.numChildren(), 1);
    const auto& field = label.textfield();
    ASSERT_TRUE(field);
    EXPECT_EQ(label.getChildAt(0), field);
    EXPECT_EQ(label.text(), "Hello");
    expectStyle(*field, {GlobalConfig::FONT_0, 20, 0x171717, "left", "center"});
    EXPECT_TRUE(field->autoScale());
    EXPECT_FALSE(field->bold());
    EXPECT_FALSE(field->touchable());
    EXPECT_EQ(field->width(), 100);
    EXPECT_EQ(field->height(), 30);
    // The shadow is made on demand: the getter stays null until shadowFilter is called.
    EXPECT_FALSE(label.shadowText());
    // Releasing itself is the default, and a label that must outlive a removal has to pass false
    // as the fourth constructor argument.
    EXPECT_TRUE(label.autoDispose());
}

TEST_F(ZAV_TextFieldTest, StyleDefaultsToSize25InTheGameFontAndTouchesTheFrontTextOnly) {
    ZAV_TextField label("Hi", 100, 30);
    // Font and colour are changed first, so that style() without arguments is seen to write its
    // defaults over them and not merely to leave a new label as it was. The size also differs: a
    // new label has 20, the default style 25.
    label.setFontName("DejaVu Sans");
    label.setFontColor(0x00FF00);
    label.style();
    expectStyle(*label.textfield(), {GlobalConfig::FONT_0, 25, 0x171717, "left", "center"});

    // The shadow is made after style(), so it copies size 25 and left alignment. The style call
    // that follows changes the front text alone, unlike the single setters, which pass size, font
    // and alignment on to the shadow.
    label.shadowFilter(0x000000);
    label.style("DejaVu Sans", 30, 0xFFFFFF, "center", "top");
    expectStyle(*label.textfield(), {"DejaVu Sans", 30, 0xFFFFFF, "center", "top"});
    expectStyle(*label.shadowText(), {GlobalConfig::FONT_0, 25, 0x000000, "left", "center"});
    EXPECT_TRUE(label.textfield()->autoScale());   // style does not touch auto scale
}

TEST_F(ZAV_TextFieldTest, TheFirstColourStaysAndTheShadowLiesBeneathAtTwoTwoInTheLabelsBox) {
    ZAV_TextField label("Gold", 90, 35);
    label.setFontName("DejaVu Sans");
    // Size and alignment are set before the shadow exists, so finding 22 and "center" on it proves
    // that they were copied when it was made. A new label would have 20 and "left".
    label.setFontSize(22);
    label.setHAlign("center");
    label.shadowFilter(0x123456);
    const auto first = label.shadowText();
    // A second call neither makes another shadow nor recolours the first: the same object comes
    // back, still with 0x123456.
    label.shadowFilter(0xABCDEF);

    ASSERT_TRUE(first);
    EXPECT_EQ(label.shadowText(), first);
    ASSERT_EQ(label.numChildren(), 2);
    // Children are drawn in index order, so the shadow must be at 0 and the front text at 1. The
    // other way round the shadow would cover the text.
    EXPECT_EQ(label.getChildAt(0), first);
    EXPECT_EQ(label.getChildAt(1), label.textfield());
    EXPECT_EQ(first->x(), 2);
    EXPECT_EQ(first->y(), 2);
    // The shadow keeps the full 90 x 35 box and is only moved by 2, so it reaches to 92 and 37,
    // just past the label's own box.
    EXPECT_EQ(first->width(), 90);
    EXPECT_EQ(first->height(), 35);
    EXPECT_EQ(first->text(), "Gold");
    EXPECT_FALSE(first->touchable());
    EXPECT_TRUE(first->autoScale());
    // The shadow is in the game font whatever the front text's font; size and alignment are copied.
    expectStyle(*first, {GlobalConfig::FONT_0, 22, 0x123456, "center", "center"});
}

TEST_F(ZAV_TextFieldTest, TextSizeFontAndAlignmentReachTheShadowButTheColourDoesNot) {
    ZAV_TextField label("a", 80, 20);
    label.shadowFilter(0x000000);
    label.setText("b");
    label.setFontSize(18);
    label.setFontName("DejaVu Sans");
    label.setHAlign("right");
    label.setVAlign("bottom");
    // This is the one setter here that stops at the front text: the shadow keeps the colour given
    // to shadowFilter, or the two would merge into one colour.
    label.setFontColor(0xFFFFFF);
    EXPECT_EQ(label.text(), "b");
    EXPECT_EQ(label.shadowText()->text(), "b");
    expectStyle(*label.textfield(), {"DejaVu Sans", 18, 0xFFFFFF, "right", "bottom"});
    expectStyle(*label.shadowText(), {"DejaVu Sans", 18, 0x000000, "right", "bottom"});
}

TEST_F(ZAV_TextFieldTest, TouchableActsOnTheInnerFieldOnly) {
    ZAV_TextField label("tap", 60, 20);
    label.shadowFilter();
    label.setTouchable(true);
    EXPECT_TRUE(label.textfield()->touchable());
    EXPECT_FALSE(label.shadowText()->touchable());
    // The label itself stays touchable in both states, so its own flag does not tell whether the
    // text takes touches. Ask the inner field for that.
    EXPECT_TRUE(label.touchable());
    label.setTouchable(false);
    EXPECT_FALSE(label.textfield()->touchable());
    EXPECT_TRUE(label.touchable());
}

TEST_F(ZAV_TextFieldTest, ASelfDisposingLabelReleasesEverythingAtItsFirstRemovalAndIsEmptyWhenAddedAgain) {
    auto label = std::make_shared<ZAV_TextField>("Bye", 100, 30);
    label->shadowFilter();
    // A child added from outside shows that the release empties the whole label and not just the
    // fields it made itself.
    auto extra = std::make_shared<engine::display::Quad>(5, 5);
    label->addChild(extra);
    // These references keep both fields alive past the release, when the label's own getters no
    // longer return them.
    const auto text = label->textfield();
    const auto shadow = label->shadowText();
    gpu.root().addChild(label);
    gpu.root().removeChild(label);

    EXPECT_EQ(label->numChildren(), 0);
    EXPECT_TRUE(label->spent());
    EXPECT_FALSE(label->shadowText());
    EXPECT_EQ(text->parent(), nullptr);
    EXPECT_EQ(shadow->parent(), nullptr);
    EXPECT_EQ(extra->parent(), nullptr);

    gpu.root().addChild(label);
    EXPECT_EQ(label->numChildren(), 0);
    // Drawing a frame with the emptied label on the stage checks that nothing in rendering still
    // relies on its text field.
    gpu.engine->render();
    gpu.root().removeChild(label);   // a second removal finds nothing to release
    EXPECT_EQ(label->numChildren(), 0);
}

TEST_F(ZAV_TextFieldTest, ALabelLeavingWithItsAncestorIsReleasedToo) {
    auto holder = std::make_shared<engine::display::Sprite>();
    auto label = std::make_shared<ZAV_TextField>("x", 50, 20);
    holder->addChild(label);
    gpu.root().addChild(holder);
    // The label's direct parent does not change here, only the holder leaves the stage, so the
    // release has to follow from leaving the stage and not from being removed from a parent.
    holder->removeFromParent();
    EXPECT_TRUE(label->spent());
    EXPECT_EQ(label->numChildren(), 0);
}

TEST_F(ZAV_TextFieldTest, ASpentLabelIgnoresEveryCall) {
    // A label can be spent in two ways, and both must end in the same state. In the disposed case
    // it is still on the stage and is removed afterwards, so the release is reached a second time
    // and must find nothing to do.
    for (const bool byDispose : {false, true}) {
        SCOPED_TRACE(byDispose ? "disposed" : "removed");
        auto label = std::make_shared<ZAV_TextField>("Old", 100, 30);
        gpu.root().addChild(label);
        if (byDispose) {
            label->dispose();
            gpu.root().removeChild(label);
        } else {
            gpu.root().removeChild(label);
        }
        ASSERT_TRUE(label->spent());
        label->setText("New");
        label->setFontSize(30);
        label->setFontName("DejaVu Sans");
        label->setHAlign("center");
        label->setVAlign("top");
        label->setFontColor(0xFF0000);
        label->style();
        label->shadowFilter();
        label->setTouchable(true);
        // The getters answer without an inner field: an empty string for the text and an empty
        // rectangle for its bounds.
        EXPECT_EQ(label->text(), "");
        EXPECT_EQ(label->textBounds(), platform::geom::Rectangle());
        EXPECT_EQ(label->numChildren(), 0);
        EXPECT_FALSE(label->shadowText());
        EXPECT_FALSE(label->textfield());
    }
}

TEST_F(ZAV_TextFieldTest, AKeptLabelSurvivesRemovalAndShowsTheSameWhenAddedAgain) {
    // The fourth argument turns self-disposal off, so the owner decides when the label is
    // released.
    auto label = std::make_shared<ZAV_TextField>("Stay", 100, 30, false);
    label->shadowFilter(0x000000);
    const auto text = label->textfield();
    gpu.root().addChild(label);
    gpu.root().removeChild(label);
    gpu.root().addChild(label);
    EXPECT_FALSE(label->spent());
    // It is the same field object as before and not a rebuilt one, so references held by the owner
    // stay valid across the removal.
    EXPECT_EQ(label->textfield(), text);
    EXPECT_EQ(label->numChildren(), 2);
    EXPECT_EQ(label->text(), "Stay");
    EXPECT_EQ(label->getChildAt(1), text);
}

}  // namespace
