// The card-flip bonus: the won prize on whichever card is tapped and the others in list order, a
// tap between pulses, the close gate and what closing raises, the replay's own pick without touch
// or status-bar refresh, short and missing draws, and the picture after the reveal.
#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/FightAwardFixture.h"
#include "engine/display/Image.h"

namespace {

using namespace fightaward;

struct FightAward : FightAwardFixture {};

// Views are indexed by prize and not by card: view 0 is the won prize, the rest follow in list
// order. With card 1 tapped, view 0 sits on card 1, view 1 on card 0 and view 2 on card 2.
TEST_F(FightAward, TheWonPrizeShowsOnWhicheverCardIsTappedAndTheOthersInListOrder) {
    for (int tapped = 0; tapped < 3; ++tapped) {
        GlobalData::s_poke_Data = threePrizes();
        // Both logs collect across pop-ups, so they are emptied for each pass; the exact
        // comparisons below would otherwise see the events of the previous card.
        events.clear();
        bar.clear();
        auto popup = open();
        ASSERT_TRUE(popup) << tapped;
        ASSERT_EQ(popup->_cards.size(), 3u);
        EXPECT_FALSE(popup->_close->enabled());
        tapOn(*popup->_cards[tapped]);
        EXPECT_EQ(popup->_index, tapped);
        // The pick is also stored globally, which is where a replay later finds the card to turn.
        EXPECT_EQ(GlobalData::s_isFightAwardIndex, tapped);
        // Long enough for the whole reveal; the prize views, the close button and the level check
        // are only complete after it.
        run(1.2);
        // The won prize (gold 500) is on the tapped card, the others (coin 20, then coin 5) go to
        // the remaining cards left to right.
        const auto& views = popup->prizeViews();
        ASSERT_EQ(views.size(), 3u) << tapped;
        std::vector<int> others;
        for (int i = 0; i < 3; ++i)
            if (i != tapped) others.push_back(i);
        EXPECT_DOUBLE_EQ(views[0]->x(), popup->_cards[tapped]->x() + 3) << tapped;
        EXPECT_DOUBLE_EQ(views[1]->x(), popup->_cards[others[0]]->x() + 3) << tapped;
        EXPECT_DOUBLE_EQ(views[2]->x(), popup->_cards[others[1]]->x() + 3) << tapped;
        EXPECT_EQ(popup->prizeNames()[0], screentest::ScreenFixture::text(20162)) << "gold first";
        EXPECT_EQ(popup->prizeNames()[1], popup->prizeNames()[2]) << "two coin prizes";
        for (const auto& card : popup->_cards) {
            EXPECT_DOUBLE_EQ(card->scaleX(), 1) << "every card has turned";
            EXPECT_FALSE(card->touchable());
        }
        EXPECT_TRUE(popup->_close->enabled());
        // The level check belongs to the end of the reveal, while update_fightaward has to wait
        // until the player closes the pop-up.
        EXPECT_EQ(events, (Log{"check_is_lv"}));
        EXPECT_EQ(bar.size(), 5u) << "gold, coins, energy, experience, fragment energy";
        tapOn(*popup->_close);
        EXPECT_EQ(events, (Log{"check_is_lv", "update_fightaward"}));
        EXPECT_EQ(closed.back(), 7) << "the pop-up closes itself";
        EXPECT_EQ(bar.back(), "timer on");
        EXPECT_FALSE(popUp());
    }
}

TEST_F(FightAward, ATapDuringThePauseBetweenPulsesPicksAndNoPulseFollows) {
    GlobalData::s_poke_Data = threePrizes();
    auto popup = open();
    ASSERT_TRUE(popup);
    // Card 0 pulses for 0.2 s, then 0.3 s of rest before card 1.
    run(0.3);
    // At 0.3 s the first pulse is over and the index already points to card 1, whose pulse is due
    // at 0.2 + 0.3 = 0.5 s.
    EXPECT_EQ(popup->_effectIndex, 1);
    for (const auto& card : popup->_cards) EXPECT_DOUBLE_EQ(card->scaleX(), 1);
    tapOn(*popup->_cards[2]);
    EXPECT_FALSE(popup->_isFlash);
    // This passes 0.6 s in total, beyond the 0.5 s at which card 1 was due, so a pulse that the
    // tap failed to cancel would show here.
    run(0.3);   // the pending pulse of card 1 would start now
    EXPECT_DOUBLE_EQ(popup->_cards[1]->scaleY(), 1) << "no pulse after the pick";
    // Brings the time since the tap to 1.3 s, so the reveal is over and view 0 exists when it is
    // read below.
    run(1);
    EXPECT_DOUBLE_EQ(popup->_cards[1]->scaleY(), 1);
    EXPECT_DOUBLE_EQ(popup->prizeViews()[0]->x(), popup->_cards[2]->x() + 3);
}

TEST_F(FightAward, ATapWhileACardIsEnlargedLeavesNoCardEnlargedAndTheCloseWaitsForTheReveal) {
    GlobalData::s_poke_Data = threePrizes();
    auto popup = open();
    ASSERT_TRUE(popup);
    // A few single steps stay inside the first pulse of 0.2 s, so the tap meets an enlarged card.
    step();
    step();
    step();
    EXPECT_GT(popup->_cards[0]->scaleX(), 1) << "card 0 is pulsing";
    tapOn(*popup->_cards[1]);
    // No time has run since the tap: the pick itself must put the pulsing card back to its normal
    // size at once, even though another card was tapped.
    EXPECT_DOUBLE_EQ(popup->_cards[0]->scaleX(), 1);
    EXPECT_DOUBLE_EQ(popup->_cards[0]->scaleY(), 1);
    tapOn(*popup->_close);
    EXPECT_TRUE(events.empty()) << "the close button waits for the last prize";
    EXPECT_TRUE(popUp());
    tapOn(*popup->_cards[0]);
    EXPECT_EQ(popup->_index, 1) << "a second pick cannot happen";
}

// On a replay the card is chosen while the pop-up opens, with no tap. A stored index from 0 to 2
// is used as it is; -1 and 5 lie outside the three cards and fall back to card 0.
TEST_F(FightAward, AReplayTurnsTheStoredCardWithoutTouchOrStatusBarRefresh) {
    struct Case {
        int stored;
        int turned;
    };
    // A stored pick that is no card (none was ever made) turns the first.
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{-1, 0}, Case{5, 0}}) {
        GlobalData::s_poke_Data = threePrizes();
        // Must be set before the pop-up opens, because the index is already expected right after
        // open.
        GlobalData::s_isFightReplay = true;
        GlobalData::s_isFightAwardIndex = c.stored;
        events.clear();
        bar.clear();
        auto popup = open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->_index, c.turned) << c.stored;
        for (const auto& card : popup->_cards) EXPECT_FALSE(card->hasEventListener("touch")) << c.stored;
        run(1.2);
        ASSERT_EQ(popup->prizeViews().size(), 3u);
        EXPECT_DOUBLE_EQ(popup->prizeViews()[0]->x(), popup->_cards[c.turned]->x() + 3) << c.stored;
        // The fallback is not written back: a stored -1 stays -1 although card 0 was turned.
        EXPECT_EQ(GlobalData::s_isFightAwardIndex, c.stored) << "a replay leaves the stored pick";
        EXPECT_TRUE(events.empty()) << "no level check on a replay";
        EXPECT_TRUE(bar.empty()) << "no status-bar refresh on a replay";
        EXPECT_TRUE(popup->_close->enabled());
        tapOn(*popup->_close);
        EXPECT_EQ(events, (Log{"update_fightaward"}));
    }
}

// Two prizes for three cards: the won one goes to the tapped card 1, the other to card 0, the
// first one left, and card 2 gets nothing. The end of the reveal must depend on the prizes and not
// on the cards, or the close button would stay disabled here.
TEST_F(FightAward, AShortDrawLeavesTheSpareCardsFaceDownAndStillLetsTheBonusClose) {
    GlobalData::s_poke_Data =
        draw(Value::newArray({Value::newObject({{"gold", 300}}), Value::newObject({{"coin", 10}})}), 0);
    auto popup = open();
    ASSERT_TRUE(popup);
    tapOn(*popup->_cards[1]);
    run(1.2);
    ASSERT_EQ(popup->prizeViews().size(), 2u);
    EXPECT_DOUBLE_EQ(popup->prizeViews()[0]->x(), popup->_cards[1]->x() + 3);
    EXPECT_DOUBLE_EQ(popup->prizeViews()[1]->x(), popup->_cards[0]->x() + 3);
    EXPECT_NE(popup->_cards[2]->texture(), popup->_cards[1]->texture()) << "the spare card stays face down";
    EXPECT_TRUE(popup->_close->enabled());
    EXPECT_EQ(events, (Log{"check_is_lv"}));
}

// A draw needs a list and an index that lies within it; index 3 in a list of one counts as no
// draw. The events are expected straight after open, with no time run, so the flow after the fight
// is not held up. A replay again leaves out the level check.
TEST_F(FightAward, WithoutADrawThereIsNoFlipAndTheResultGoesOnAtOnce) {
    struct Case {
        const char* what;
        Value poke;
        bool replay;
        Log raised;
    };
    const Case cases[] = {
        {"no poke_data", Value::null(), false, {"check_is_lv", "update_fightaward"}},
        {"no list", Value::newObject({{"poke_gift_index", 0}}), false, {"check_is_lv", "update_fightaward"}},
        {"index past the list", draw(Value::newArray({Value::newObject({{"coin", 1}})}), 3), false,
         {"check_is_lv", "update_fightaward"}},
        {"no index", draw(Value::newArray({Value::newObject({{"coin", 1}})}), Value::null()), false,
         {"check_is_lv", "update_fightaward"}},
        {"no poke_data on a replay", Value::null(), true, {"update_fightaward"}},
    };
    for (const Case& c : cases) {
        GlobalData::s_poke_Data = c.poke;
        GlobalData::s_isFightReplay = c.replay;
        events.clear();
        EXPECT_FALSE(PanelFightAward::hasDraw(c.poke)) << c.what;
        EXPECT_FALSE(open()) << c.what << ": no pop-up";
        EXPECT_EQ(events, c.raised) << c.what;
    }
}

// Item prizes are drawn at 0.8 and sit exactly at the card's x, while gold keeps its full size.
// Scale and shift therefore depend on the kind of each prize, even within one draw.
TEST_F(FightAward, PrizesOfItemKindsShowAtFourFifthsAndOnTheirCard) {
    GlobalData::s_poke_Data = draw(Value::newArray({Value::newObject({{"equip", Value::newObject({{"E_1001_3", 1}})}}),
                                                    Value::newObject({{"gold", 50}})}),
                                   0);
    auto popup = open();
    ASSERT_TRUE(popup);
    tapOn(*popup->_cards[0]);
    run(1.2);
    ASSERT_EQ(popup->prizeViews().size(), 2u);
    EXPECT_DOUBLE_EQ(popup->prizeViews()[0]->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(popup->prizeViews()[0]->x(), popup->_cards[0]->x()) << "no shift for item kinds";
    EXPECT_DOUBLE_EQ(popup->prizeViews()[1]->scaleX(), 1);
}

TEST_F(FightAward, LeavingTheStageMidTurnStopsEverything) {
    GlobalData::s_poke_Data = threePrizes();
    auto popup = open();
    ASSERT_TRUE(popup);
    tapOn(*popup->_cards[0]);
    // Removes the pop-up right after the tap, while the turn is still pending.
    pops->removeChildren(0, -1, true);
    // Longer than the 1.2 s of a full reveal, so any delayed step that survived the removal would
    // have raised its event or added a prize by now.
    run(1.5);
    EXPECT_TRUE(events.empty()) << "nothing raised after removal";
    EXPECT_TRUE(popup->prizeViews().empty());
}

TEST_F(FightAward, ThePictureAfterTheReveal) {
    GlobalData::s_poke_Data = threePrizes();
    auto popup = open();
    ASSERT_TRUE(popup);
    tapOn(*popup->_cards[2]);
    // The frame is compared only after the reveal has ended, so that no card is caught in the
    // middle of its turn.
    run(1.2);
    compareFrame("com/fight-award-revealed.png", {.channel = 24, .outliersOneIn = 500, .meanBelow = 1.5});
}

}  // namespace
