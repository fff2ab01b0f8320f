/*
 * Checks that a piece starts with a new item's defaults and builds its name and description from
 * numbered texts, filling @0 and @1.
 */
#include "com/pelvan/game/module/equip/Fragment.h"

#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/equip/EquipFixture.h"

using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::equip::Fragment;

namespace {

using FragmentTest = zav_test::EquipFixture;

TEST_F(FragmentTest, IsANewItemOfItsTemplateThatNamesItsPiece) {
    GlobalLanguageStr::setText("31008", "@0 (@1)");
    GlobalLanguageStr::setText("31009", "A piece of a @0-star @1");
    GlobalLanguageStr::setText("31012", "third piece");
    Fragment f("E_4002_5");
    EXPECT_EQ(f.fragIndex, 0);
    EXPECT_EQ(f.lv, 1);
    EXPECT_EQ(f.symp, -1);
    // Index 2 reads text 31012. An index without a piece name leaves the brackets empty and keeps
    // the item's name.
    f.fragIndex = 2;
    EXPECT_EQ(f.getFragName(), "Helm (third piece)");
    EXPECT_EQ(f.getFragInfo(), "A piece of a 5-star Helm");
    f.fragIndex = 6;   // past the piece names
    EXPECT_EQ(f.getFragName(), "Helm ()");
}

}  // namespace
