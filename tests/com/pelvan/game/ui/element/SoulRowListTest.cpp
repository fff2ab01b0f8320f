// The soul exchange rows in a list: a finished touch on a row tells how many souls are missing or
// that the exchange is possible, naming the template's definition; a touch while the list scrolls
// tells nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemSoulExchange.h"
#include "com/pelvan/game/ui/element/RowListFixture.h"
#include "engine/display/Quad.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::ui::element::ItemSoulExchange;

struct SoulRowListTest : RowListFixture {
    Value records = Value::newArray();

    SoulRowListTest() {
        world->assets->addTexture("UI_bg_9slice_0_0000", engine::textures::Texture::fromColor(300, 130, 0xFFE8D8B0));
        // The definition's name differs from the records' "ignored", so a banner shows which of
        // the two it was built from.
        GlobalData::s_mConfig_equip = Value::newObject(
            {{"E_1101_3", Value::newObject({{"id", "E_1101_3"}, {"name", "Steel Sword"}, {"res", "EQ_1101_3"}, {"pl", Value::newArray()}})}});
        GlobalData::s_mUserData = Value::newObject({{"my_equips", Value::newObject()}, {"attrs", Value::newObject()}});
        // In 90600 the count fills @0 and the name @1, so 1 and Steel Sword give "Steel Sword
        // needs 1 more".
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"97508", "@0/@1"}, {"97509", "Too few"}, {"97516", "@0 souls for @1"}, {"20432", "Make"},
                 {"90600", "@1 needs @0 more"}, {"90604", "Enough for @0"}})
            GlobalLanguageStr::setText(id, words);
        // The first two rows sit on either side of the limit: 29 of 30 leaves one soul missing, 30
        // of 30 is just enough.
        for (int current : {29, 30, 5, 5, 5, 5})
            records.push(Value::newObject({{"id", "E_1101_3"}, {"name", "ignored"}, {"current", current}, {"need", 30}}));
        setRows(records, [] { return std::make_shared<ItemSoulExchange>(ItemSoulExchange::EQUIP); });
    }
    // This name hides the base's template, so the call must be qualified.
    ItemSoulExchange* row(int index) { return RowListFixture::row<ItemSoulExchange>(index); }
    Log banners() const {
        Log out;
        // rfind from position 0 matches only at the start of a line, so other log entries are
        // dropped and the banners keep their order.
        for (const auto& line : world->log)
            if (line.rfind("banner ", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(SoulRowListTest, AFinishedTouchTellsTheSoulsMissingOrThatTheExchangeIsPossible) {
    show(list);
    ASSERT_TRUE(row(0) && row(1));
    for (int i = 0; i < 40; ++i) frame(50);   // the slide-in ends
    // Read only after the slide-in, since a position taken earlier would no longer match the row
    // when tapped.
    const double y0 = row(0)->y() + 50, y1 = row(1)->y() + 50;
    tap(300, y0);
    tap(300, y1);
    EXPECT_EQ(banners(), (Log{"banner Steel Sword needs 1 more 2 0.5 0", "banner Enough for Steel Sword 2 0.5 0"}))
        << "the definition's name, not the record's";
}

TEST_F(SoulRowListTest, ATouchWhileTheListScrollsTellsNothing) {
    show(list);
    for (int i = 0; i < 40; ++i) frame(50);
    down(300, 200);
    for (int i = 1; i <= 4; ++i) move(300, 200 - 20 * i);
    // Without this check the test could pass on a drag that never became a scroll.
    ASSERT_TRUE(list->isScrolling());
    up(300, 120);
    EXPECT_TRUE(banners().empty());
}

}  // namespace
