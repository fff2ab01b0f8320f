// The soul exchange rows in a list: a finished touch on a row tells how many souls are missing or
// that the exchange is possible, naming the template's definition; a touch while the list scrolls
// tells nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/element/ItemSoulExchange.h"
#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "engine/display/Quad.h"
#include "lattice/controls/List.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/data/ListCollection.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::ui::element::ItemSoulExchange;

struct SoulRowListTest : zavtest::UiFixture {
    std::optional<TaskRowWorld> world;
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();
    Value records = Value::newArray();

    SoulRowListTest() {
        GlobalData::resetForTests();
        world.emplace();
        world->assets->addTexture("UI_bg_9slice_0_0000", engine::textures::Texture::fromColor(300, 130, 0xFFE8D8B0));
        GlobalData::s_mConfig_equip = Value::newObject(
            {{"E_1101_3", Value::newObject({{"id", "E_1101_3"}, {"name", "Steel Sword"}, {"res", "EQ_1101_3"}, {"pl", Value::newArray()}})}});
        GlobalData::s_mUserData = Value::newObject({{"my_equips", Value::newObject()}, {"attrs", Value::newObject()}});
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"97508", "@0/@1"}, {"97509", "Too few"}, {"97516", "@0 souls for @1"}, {"20432", "Make"},
                 {"90600", "@1 needs @0 more"}, {"90604", "Enough for @0"}})
            GlobalLanguageStr::setText(id, words);
        for (int current : {29, 30, 5, 5, 5, 5})
            records.push(Value::newObject({{"id", "E_1101_3"}, {"name", "ignored"}, {"current", current}, {"need", 30}}));
        list->setItemRendererFactory(lattice::controls::renderers::makeItemRendererFactory(
            [] { return std::make_shared<ItemSoulExchange>(ItemSoulExchange::EQUIP); }));
        list->setDataProvider(std::make_shared<lattice::data::ListCollection>(records));
        list->setSize(600, 300);
    }
    ~SoulRowListTest() override {
        rec.stage->removeChildren(0, -1, true);
        lattice::core::ExclusiveTouch::resetForTests();
        world.reset();
        GlobalData::resetForTests();
    }
    ItemSoulExchange* row(int index) {
        return dynamic_cast<ItemSoulExchange*>(list->dataViewPort()->rendererForIndex(index).get());
    }
    Log banners() const {
        Log out;
        for (const auto& line : world->log)
            if (line.rfind("banner ", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(SoulRowListTest, AFinishedTouchTellsTheSoulsMissingOrThatTheExchangeIsPossible) {
    show(list);
    ASSERT_TRUE(row(0) && row(1));
    for (int i = 0; i < 40; ++i) frame(50);   // the slide-in ends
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
    ASSERT_TRUE(list->isScrolling());
    up(300, 120);
    EXPECT_TRUE(banners().empty());
}

}  // namespace
