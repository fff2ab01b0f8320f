// The game's row classes by name in a real list: the placeholder row standing in under the class's
// own type until the class is registered, the registered rows then, and a tap on a row that records
// the list's selection before the tap and restores it on request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ItemPlaceholder.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/data/ListCollection.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::element::ItemBase;
using com::pelvan::game::ui::element::ItemPlaceholder;
using com::pelvan::game::ui::element::ItemRowRegistry;
using platform::Value;

// A 100 x 40 row.
class SmallRow : public ItemBase {
public:
    // Ignores the record: the tests need a row of known class and size. The fixed height of 40 is
    // what the tap position further down is worked out from.
    void init(const Value&) override {
        addChild(std::make_shared<engine::display::Quad>(100, 40, 0x406080));
        setSize(100, 40);
    }
};

// Gives each test a list of five records, r0 to r4, that has no row class yet; the test chooses
// one and then shows the list.
struct ItemRowRegistryTest : zavtest::UiFixture {
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();

    ItemRowRegistryTest() {
        GlobalData::s_mStageWidth = 400;
        auto items = Value::newArray();
        for (int i = 0; i < 5; ++i) items.push(Value::newObject({{"id", "r" + std::to_string(i)}}));
        list->setDataProvider(std::make_shared<lattice::data::ListCollection>(items));
        // Five rows of 40 take 200 of the 300 in height, so with SmallRow the whole list is
        // visible and row 3 can be tapped without scrolling.
        list->setSize(100, 300);
    }
    // The list is disposed before the registry, the touch claims and the globals are reset,
    // because its rows may still use them while they are torn down. The resets keep a class
    // registered by one test out of the next.
    ~ItemRowRegistryTest() override {
        list->removeFromParent(true);
        ItemRowRegistry::resetForTests();
        lattice::core::ExclusiveTouch::resetForTests();
        GlobalData::resetForTests();
    }
    // Yields null when the row at this index is of another class, so the tests use it both to
    // fetch a row and to prove its class.
    template <class Row>
    Row* row(int index) {
        return dynamic_cast<Row*>(list->dataViewPort()->rendererForIndex(index).get());
    }
};

TEST_F(ItemRowRegistryTest, APlaceholderStandsInUntilTheClassIsRegisteredUnderTheSameType) {
    // Asking for the type does not register the class, as the next check shows; it merely hands
    // out the token under which rows will be made.
    const auto type = ItemRowRegistry::type("ItemAvatar");
    EXPECT_FALSE(ItemRowRegistry::has("ItemAvatar"));
    list->setItemRendererType(type);
    show(list);
    auto* standIn = row<ItemPlaceholder>(1);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->className(), "ItemAvatar");
    ASSERT_TRUE(standIn->mTxt_title);
    EXPECT_EQ(standIn->mTxt_title->text(), "r1 (ItemAvatar)");
    // A record without an id is captioned with a question mark in place of the id.
    EXPECT_EQ(standIn->caption(Value::newObject()), "? (ItemAvatar)");
    EXPECT_EQ(ItemRowRegistry::type("ItemAvatar"), type);

    // Registration must return the token handed out before. Otherwise lists that already hold it
    // would go on making placeholders after the class had arrived.
    EXPECT_EQ(ItemRowRegistry::register_("ItemAvatar", [] { return std::make_shared<SmallRow>(); }), type);
    EXPECT_TRUE(ItemRowRegistry::has("ItemAvatar"));
    // A list made after the registration gets the class's rows under the same type.
    list->removeFromParent(true);
    // The old list has already built its placeholder rows, so a new list shows what the token
    // makes now.
    list = std::make_shared<lattice::controls::List>();
    list->setDataProvider(std::make_shared<lattice::data::ListCollection>(
        Value::newArray({Value::newObject({{"id", "a"}}), Value::newObject({{"id", "b"}})})));
    list->setSize(100, 300);
    list->setItemRendererType(ItemRowRegistry::type("ItemAvatar"));
    show(list);
    EXPECT_TRUE(row<SmallRow>(1));
    EXPECT_FALSE(row<ItemPlaceholder>(1));
}

// Row 1 is selected before the tap on row 3, so the row has to remember 1 while the list moves on
// to 3.
TEST_F(ItemRowRegistryTest, ATapRecordsTheSelectionBeforeItAndTheRowCanRestoreIt) {
    list->setItemRendererType(ItemRowRegistry::register_("SmallRow", [] { return std::make_shared<SmallRow>(); }));
    show(list);
    list->setSelectedIndex(1);
    frame();
    auto* third = row<SmallRow>(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->getOwner(), list.get());
    // Row 3 spans 120 to 160, so y = 3 * 40 + 20 = 140 is its middle, and x = 50 is the middle of
    // its width of 100.
    tap(50, 3 * 40 + 20);
    EXPECT_EQ(third->mPrevIndexID, 1);
    EXPECT_EQ(list->selectedIndex(), 3);
    // Without an argument the row selects the remembered index, here 1; with one, as below, it
    // selects that index instead.
    third->setListSelectIndex();
    EXPECT_EQ(list->selectedIndex(), 1);
    third->setListSelectIndex(4);
    EXPECT_EQ(list->selectedIndex(), 4);
}

}  // namespace
