// The ranking contest rows in a list: a tap on a reward icon opens its explanation, a tap on the
// rules link its rules; a drag that began on either and scrolled the list opens nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/ui/element/ItemActivityRank.h"
#include "com/pelvan/game/ui/element/RowListFixture.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::ui::element::ItemActivityRank;

// Puts three contest records into the list of RowListFixture and counts what the rows open. Reward
// tips arrive through the AwardHooks callback, rule windows through the opened list of the fake
// pop-up manager.
struct ContestRowListTest : RowListFixture {
    int tips = 0;

    // The member initialisers run before this body although popUps is declared further down, so
    // popUps already exists when it is handed to the game.
    ContestRowListTest() {
        world->assets->addTexture(ItemActivityRank::UI_BG, engine::textures::Texture::fromColor(590, 200, 0xFFE8D8B0));
        GlobalLanguageStr::setText("show_gold", "Gold buys heroes and items");
        AwardHooks::get().popTip = [this](const std::string&) { ++tips; };
        // The one gift table is used for all three contests. Its keys "lv", "power" and "stage"
        // equal the ids of the records pushed below.
        const Value gift = Value::newObject({{"1", Value::newObject({{"gold", 100}})}, {"2", Value::newObject({{"gold", 50}})}});
        GlobalData::s_mConfig_ploy_system_simple = Value::newObject(
            {{"rank", Value::newObject({{"gift", Value::newObject({{"lv", gift}, {"power", gift}, {"stage", gift}})}})}});
        Value records = Value::newArray();
        for (const char* id : {"lv", "power", "stage"}) records.push(Value::newObject({{"id", id}, {"name", id}}));
        setRows(records, [] { return std::make_shared<ItemActivityRank>(); });
        game = std::make_shared<com::pelvan::game::Game>();
        game->mPopUpContentManager = popUps;
        GlobalData::s_mGameClassObject = game;
    }
    // The global pointer shares ownership of the game, so without this reset the game would
    // outlive the test.
    ~ContestRowListTest() override { GlobalData::s_mGameClassObject.reset(); }
    std::shared_ptr<testing_game::FakePopUpManager> popUps = std::make_shared<testing_game::FakePopUpManager>();
    std::shared_ptr<com::pelvan::game::Game> game;
    // A point on a part of the first row (its first reward icon, its rules link), on the stage.
    template <typename Part>
    std::pair<double, double> onFirstRow(Part part) {
        // EXPECT does not leave the function, so a missing row needs its own return before the
        // member pointer is called on it.
        auto* row = RowListFixture::row<ItemActivityRank>(0);
        EXPECT_TRUE(row);
        if (!row) return {0, 0};
        const auto bounds = (row->*part)()->getBounds(rec.stage.get());
        // Bounds at x 30, y 100 with a height of 40 give the point (50, 120).
        return {bounds.x + 20, bounds.y + bounds.height / 2};
    }
    std::pair<double, double> firstIcon() { return onFirstRow(&ItemActivityRank::firstGifts); }
    std::pair<double, double> firstRuleLink() { return onFirstRow(&ItemActivityRank::ruleLink); }
};

TEST_F(ContestRowListTest, ATapOnARewardOpensItsExplanationADragFromItOpensNothing) {
    show(list);
    for (int i = 0; i < 40; ++i) frame(50);
    const auto [x, y] = firstIcon();
    tap(x, y);
    EXPECT_EQ(tips, 1) << "a tap on the icon";

    down(x, y);
    // The finger goes up in four steps of 20 to y - 80, where it is released. The assertion after
    // the moves matters: had the list not scrolled, an unchanged count would prove nothing about
    // drags.
    for (int i = 1; i <= 4; ++i) move(x, y - 20 * i);
    ASSERT_TRUE(list->isScrolling());
    up(x, y - 80);
    EXPECT_EQ(tips, 1) << "the drag scrolled the list";
}

TEST_F(ContestRowListTest, ATapOnTheRulesLinkOpensTheRulesADragFromItOpensNothing) {
    show(list);
    for (int i = 0; i < 40; ++i) frame(50);
    const auto [x, y] = firstRuleLink();
    tap(x, y);
    EXPECT_EQ(popUps->opened.size(), 1u) << "a tap on the link";

    down(x, y);
    for (int i = 1; i <= 4; ++i) move(x, y - 20 * i);
    ASSERT_TRUE(list->isScrolling());
    up(x, y - 80);
    EXPECT_EQ(popUps->opened.size(), 1u) << "the drag scrolled the list";
}

}  // namespace
