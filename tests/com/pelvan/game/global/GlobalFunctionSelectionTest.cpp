// The selection lists: one entry per id in first-added order, the latest renderer kept, removal
// keeping the order, and clears that un-mark renderers and replace the containers.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using platform::Value;

namespace {

using Change = void (*)(const std::string&, bool, const Value&, const Value&);

// One row per selection, so that all of them run through the same steps. The pointers lead to the
// static slots themselves, because a clear puts a new container there and a copy would go on
// showing the old one.
struct Selection {
    const char* name;
    Change change;
    void (*clear)();
    Value* ids;
    Value* renderers;
    Value* data;   // null: the selection keeps no data
};

std::vector<Selection> selections() {
    return {
        {"Expedition", GlobalFunction::changeExpeditionArray, GlobalFunction::clearExpeditionItems,
         &GlobalData::s_tempExpeditionArr, &GlobalData::s_tempExpeditionItem, &GlobalData::s_tempExpeditionElements},
        {"Sell", GlobalFunction::changeSellArray, GlobalFunction::clearSellItems, &GlobalData::s_tempSell,
         &GlobalData::s_tempSellItem, nullptr},
        {"Better", GlobalFunction::changeAvatarBetterArray, GlobalFunction::clearAvatarBetterItems,
         &GlobalData::s_tempAvatarBetterArr, &GlobalData::s_tempAvatarBetterItem, &GlobalData::s_tempBetterElements},
        {"BookFood", GlobalFunction::changeBookFoodArray, GlobalFunction::clearBookFood, &GlobalData::s_tempFoodForBook,
         &GlobalData::s_tempObjectFoodForBook, nullptr},
        {"EquipSell", GlobalFunction::changeEquipSellArray, GlobalFunction::clearEquipSell,
         &GlobalData::s_tempEquipSellArr, &GlobalData::s_tempEquipSellItem, nullptr},
    };
}

// Turns the ids into plain strings, so that content and order are compared together.
std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i].toString());
    return out;
}

class SelectionTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalData::resetForTests(); }
};

TEST_F(SelectionTest, ChangeAndClearEverySelection) {
    for (const Selection& s : selections()) {
        SCOPED_TRACE(s.name);
        // Both carry the same content, so only identity can tell which one was kept. A true
        // "reData" is the mark that a clear sets to false.
        const Value first = Value::newObject({{"reData", true}});
        const Value second = Value::newObject({{"reData", true}});
        const Value plain = Value::newObject({{"status", 1}});
        // The flag is the removal switch: false adds and true removes. Adding "a" again later
        // keeps its first place but takes over the new renderer and data.
        s.change("a", false, first, Value::newObject({{"n", 1}}));
        s.change("b", false, plain, Value());
        // A null renderer still gets its entry in the id list.
        s.change("c", false, Value::null(), Value());
        s.change("a", false, second, Value::newObject({{"n", 2}}));
        EXPECT_EQ(texts(*s.ids), (std::vector<std::string>{"a", "b", "c"})) << "one entry per id";
        EXPECT_TRUE((*s.renderers)["a"].identical(second)) << "the second renderer";
        if (s.data) {
            EXPECT_EQ((*s.data)["a"]["n"].toNumber(), 2);
        }

        s.change("zzz", true, Value(), Value());   // not selected: nothing happens
        s.change("b", true, Value(), Value());
        EXPECT_EQ(texts(*s.ids), (std::vector<std::string>{"a", "c"}));
        EXPECT_FALSE(s.renderers->has("b"));

        // Taken while the list is a, c. The next addition goes into this same array, at the end
        // rather than in b's old place, which is why it later reads a, c, b.
        const Value before = *s.ids;
        s.change("b", false, plain, Value());
        s.clear();   // a null renderer and one without "reData" are skipped
        // Marks are removed only through the renderer map, so the first renderer, replaced by the
        // second, keeps its own.
        EXPECT_TRUE(first["reData"].toBoolean()) << "a replaced renderer is no longer in the map";
        EXPECT_FALSE(second["reData"].toBoolean());
        EXPECT_FALSE(plain.has("reData"));
        EXPECT_EQ(s.ids->length(), 0u);
        EXPECT_EQ(s.renderers->length(), 0u);
        if (s.data) {
            EXPECT_EQ(s.data->length(), 0u);
        }
        EXPECT_EQ(texts(before), (std::vector<std::string>{"a", "c", "b"})) << "an array taken before keeps its ids";
        // An emptied array would also have length 0; identity shows that the slot holds a
        // different one.
        EXPECT_FALSE(s.ids->identical(before));
    }
}

TEST_F(SelectionTest, SellKeepsNoDataAndMorphClearOnlyForgets) {
    // The data argument exists only to share the common signature. It is dropped here and must not
    // end up in the maps of the other selections.
    GlobalFunction::changeSellArray("a", false, Value::null(), Value::newObject({{"n", 1}}));
    EXPECT_EQ(GlobalData::s_tempBetterElements.length(), 0u);
    EXPECT_EQ(GlobalData::s_tempExpeditionElements.length(), 0u);
    GlobalData::s_tempMorphItem = Value::newObject({{"reData", true}});
    // Keeps the object reachable, so that its mark can be read after the slot has been set to
    // null. Unlike the clears above, this one leaves "reData" true and puts no empty container in
    // place.
    const Value morph = GlobalData::s_tempMorphItem;
    GlobalFunction::clearMorphItems();
    EXPECT_TRUE(GlobalData::s_tempMorphItem.isNull());
    EXPECT_TRUE(morph["reData"].toBoolean());
}

}  // namespace
