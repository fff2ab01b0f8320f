// The hero-offering screens without a server: the expedition picker's list and selection, the
// slot cards, the slot strip, the reward pop-up, the morph choice's list and rules and the morph
// cards' values; the player's hero records stay as they were while the pickers list them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemActivityExpedition.h"
#include "com/pelvan/game/ui/element/ItemActivityOfferingRows.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/HeroOfferingFixture.h"
#include "com/pelvan/game/ui/panel/PanelActivityExpedition.h"
#include "com/pelvan/game/ui/panel/PanelActivityExpeditionSelect.h"
#include "com/pelvan/game/ui/panel/PanelActivityMorph.h"
#include "com/pelvan/game/ui/panel/PanelDetailAvatar.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::element::ItemActivityExpedition;
using com::pelvan::game::ui::element::ItemActivityExpeditionSelect;
using com::pelvan::game::ui::element::ItemActivityMorphSelect;
using com::pelvan::game::ui::panel::PanelActivityExpedition;
using com::pelvan::game::ui::panel::PanelActivityExpeditionAward;
using com::pelvan::game::ui::panel::PanelActivityExpeditionSelect;
using com::pelvan::game::ui::panel::PanelActivityMorphSelect;
using com::pelvan::game::ui::panel::PanelActivityMorphUp;
using offeringtest::all;
using offeringtest::GlobalFunction;
using offeringtest::PanelPopHost;
using offeringtest::OfferingFixture;
using platform::Value;
using screentest::GlobalData;

// The letters of a dialog's text without its markup and spaces (the dialog breaks its lines).
std::string letters(const std::string& html) {
    // Copies byte by byte while a flag marks being between '<' and '>', so "<b>Hero bag</b> full"
    // becomes "Herobagfull". The brackets are dropped along with what they enclose.
    std::string out;
    bool tag = false;
    // The text may hold bytes above 127, which a signed char makes negative; std::isspace is
    // undefined for such values, hence the cast to unsigned char below.
    for (char c : html) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag && !std::isspace(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}
// Both sides go through letters(), so a line break or colour tag that the dialog puts inside the
// sentence does not spoil the match. It is a substring test: other words around the text are
// accepted.
bool says(const std::string& alert, const std::string& text) { return letters(alert).find(letters(text)) != std::string::npos; }

struct HeroOffering : OfferingFixture {
    // The whole hero table as one string. Comparing two of these catches a changed value as well
    // as a field added to some hero, which a check of single fields would miss.
    static std::string encoded() { return platform::Json::stringify(GlobalData::s_userData()["avatars"]); }
    static void press(com::pelvan::game::ui::element::ZAV_Scale9Button& b) {
        b.dispatchEventWith(engine::events::Event::TRIGGERED, true);
    }
    // The rows the picker's list shows now.
    template <class Row>
    std::vector<Row*> rows() {
        // Settling comes before the search, because the tiles are looked up in the display tree
        // and must have been built. The pointers are borrowed from that tree and should be fetched
        // again once a screen was closed or reopened.
        settle(5);
        return all<Row>(popLayer.get());
    }
};

// Two heroes drop out: "|1" has three stars and "|2" is of kind 3. Of the rest, the four-star
// heroes come first as level 3, then the two of level 12 by id ("A_1002_4|4" before "A_1005_4|5"),
// then five stars and six stars; the locked "|9" and the team's "|8" close the list.
TEST_F(HeroOffering, TheExpeditionPickerListsKindOneHeroesOfFourStarsAndMoreInItsOrder) {
    // Three stars never; a hero of another kind never; locked after unlocked, the first team last,
    // fewer stars, then lower level, then the id ignoring case.
    player({{"A_1007_3|1", 10}, {"A_3001_4|2", 10}, {"A_1003_5|3", 5}, {"A_1005_4|5", 12}, {"A_1002_4|4", 12},
            {"A_1002_4|6", 3}, {"A_1004_6|7", 1}, {"A_1006_5|8", 1}, {"A_1003_5|9", 1}},
           {"A_1006_5|8"});
    // Locks are keyed by the part of the hero's key after the bar, so "9" locks "A_1003_5|9".
    GlobalData::s_tempAvatarLock = Value::newObject({{"9", 1}});
    const Value entries = PanelActivityExpeditionSelect::expeditionEntries();
    // One string holds membership and order together: a hero wrongly listed, left out or misplaced
    // makes it differ.
    EXPECT_EQ(offeringtest::OfferingFixture::ids(entries),
              "A_1002_4|6 A_1002_4|4 A_1005_4|5 A_1003_5|3 A_1004_6|7 A_1003_5|9 A_1006_5|8");
    // The two marks outrank stars and level. Row 5 is the locked hero and carries sort_2, row 6 is
    // in the first team and carries sort_1; by stars alone both would stand before the six-star
    // "A_1004_6|7".
    EXPECT_EQ(entries[std::size_t{5}]["sort_2"].toNumber(), 1);
    EXPECT_EQ(entries[std::size_t{6}]["sort_1"].toNumber(), 1);
    // The row also carries the values it was sorted by: star 4 agrees with the end of "A_1002_4",
    // and level 3 is the one given to the player's hero "|6".
    EXPECT_EQ(entries[std::size_t{0}]["star"].toNumber(), 4);
    EXPECT_EQ(entries[std::size_t{0}]["lv"].toNumber(), 3);
}

TEST_F(HeroOffering, FiveChosenEnableBothButtonsASixthChangesNothingAndClearEmptiesTheChoice) {
    // Six heroes of one template with rising levels, so the sort leaves them in the order 1 to 6
    // and tiles[i] is hero "|i+1". The taps below rely on that.
    player({{"A_1002_4|1", 1}, {"A_1002_4|2", 2}, {"A_1002_4|3", 3}, {"A_1002_4|4", 4}, {"A_1002_4|5", 5},
            {"A_1002_4|6", 6}},
           {});
    // Taken before the picker opens, so that a write made while the list is being built would show
    // as well.
    const std::string before = encoded();
    showScreen("expedition_select");
    auto* picker = popup<PanelActivityExpeditionSelect>();
    // A fatal check, since the pointer is dereferenced from here on.
    ASSERT_NE(picker, nullptr);
    auto tiles = rows<ItemActivityExpeditionSelect>();
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_FALSE(picker->mBtn_sell->enabled());
    EXPECT_FALSE(picker->mBtn_clear->enabled());
    // The handler is called directly with no event, so it has to work without reading one.
    for (int i = 0; i < 5; ++i) tiles[static_cast<std::size_t>(i)]->onTRIGGERED(nullptr);
    EXPECT_EQ(GlobalData::s_tempExpeditionArr.length(), 5u);
    EXPECT_TRUE(picker->mBtn_sell->enabled());
    EXPECT_TRUE(picker->mBtn_clear->enabled());
    EXPECT_EQ(picker->mNum_select, 5);

    tiles[5]->onTRIGGERED(nullptr);   // a sixth: refused without a word
    EXPECT_EQ(GlobalData::s_tempExpeditionArr.length(), 5u);
    // The refused tile must not be marked either, or the picture would differ from the stored
    // choice.
    EXPECT_FALSE(tiles[5]->isSelect);
    EXPECT_TRUE(alerts.empty());

    // tiles[1] is the chosen hero "|2", so this tap removes it and leaves four. The next tap then
    // appends "|6" at the end, which is why the expected array is in the order of choosing with a
    // gap at 2.
    tiles[1]->onTRIGGERED(nullptr);   // one out lets another in
    tiles[5]->onTRIGGERED(nullptr);
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_tempExpeditionArr),
              R"(["A_1002_4|1","A_1002_4|3","A_1002_4|4","A_1002_4|5","A_1002_4|6"])");
    // The chosen hero's record for the slot strip: its key, the picker's mark.
    EXPECT_EQ(GlobalData::s_tempExpeditionElements["A_1002_4|6"]["status"].toNumber(), -1);
    EXPECT_EQ(GlobalData::s_tempExpeditionElements["A_1002_4|6"]["id"].toString(), "A_1002_4|6");

    // Clearing has to undo three things together: the shared choice, both buttons' state and the
    // marks on the tiles.
    picker->pressButton(PanelActivityExpeditionSelect::BTN_NAME_CLEAR);
    EXPECT_EQ(GlobalData::s_tempExpeditionArr.length(), 0u);
    EXPECT_FALSE(picker->mBtn_sell->enabled());
    EXPECT_FALSE(picker->mBtn_clear->enabled());
    // The tiles are collected afresh instead of through the earlier pointers, so the check reads
    // the rows on display after the clearing.
    for (auto* tile : rows<ItemActivityExpeditionSelect>()) EXPECT_FALSE(tile->isSelect);
    EXPECT_EQ(encoded(), before) << "the player's hero records are not written by the picker";
}

TEST_F(HeroOffering, ThePickerShowsTheEarlierChoiceAndEveryWayOutKeepsItAndTellsTheExpedition) {
    player({{"A_1002_4|1", 1}, {"A_1003_5|2", 2}, {"A_1004_6|3", 3}}, {"A_1004_6|3"});
    // The handler below captures this counter by reference. The subscriptions are declared after
    // it and so are destroyed before it.
    int told = 0;
    engine::events::Subscriptions bus;
    bus.listen(GlobalData::s_mEventDispatcher, PanelActivityExpedition::UPDATE_UI,
               engine::events::listen([&told](engine::events::Event*) { ++told; }));
    showScreen("expedition_select");
    auto tiles = rows<ItemActivityExpeditionSelect>();
    // The rows are "|1", "|2" and "|3"; the last belongs to the first team, so tiles[2] is the
    // masked one.
    ASSERT_EQ(tiles.size(), 3u);
    tiles[0]->onTRIGGERED(nullptr);
    // The first team's hero is masked: a tap opens its details instead of choosing it.
    tiles[2]->onTRIGGERED(nullptr);
    // Still one: only the tap on tiles[0] counted.
    EXPECT_EQ(GlobalData::s_tempExpeditionArr.length(), 1u);
    EXPECT_NE(popup<com::pelvan::game::ui::panel::PanelDetailAvatar>(), nullptr);
    popup<PanelActivityExpeditionSelect>()->onTRIGGERED_closePanel(nullptr);
    EXPECT_EQ(popup<PanelActivityExpeditionSelect>(), nullptr);
    // At least one notice is required, not an exact number; the expedition screen may be told more
    // often without harm to this test.
    EXPECT_GE(told, 1);
    EXPECT_EQ(GlobalData::s_tempExpeditionArr.length(), 1u);

    showScreen("expedition_select");
    // The earlier pointers belong to the picker that was closed, so they are replaced before use.
    tiles = rows<ItemActivityExpeditionSelect>();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_TRUE(tiles[0]->isSelect) << "reopened, the picker shows the hero chosen before";
    EXPECT_FALSE(tiles[1]->isSelect);
}

// Each case feeds one record to a fresh card and checks which parts exist. The record's status
// decides: 0 is an empty slot, -1 a chosen hero, 1 a gained one, and a hero may also come with no
// status at all.
TEST_F(HeroOffering, SlotCardsDrawEmptyChosenAndGainedHeroes) {
    player({{"A_1002_4|1", 7}}, {});
    struct Case {
        const char* what;
        Value record;
        // In order: the frame mBg, the visible empty-slot icon, the hero picture, the level line,
        // and whether a tap opens another pop-up.
        bool frame, icon, hero, lvLine, tapOpensDetail;
    };
    // The frame goes with the statuses 0 and -1 only. The level line is missing for a gained hero
    // but present without a status, and a tap opens the details for the last two cases alone.
    const std::vector<Case> cases = {
        {"empty slot", Value::newObject({{"status", 0}}), true, true, false, false, false},
        {"chosen hero", Value::newObject({{"status", -1}, {"id", "A_1002_4|1"}}), true, false, true, true, false},
        {"gained hero", Value::newObject({{"status", 1}, {"id", "A_1002_4|1"}}), false, false, true, false, true},
        {"hero without status", Value::newObject({{"id", "A_1002_4|1"}}), false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto card = std::make_shared<ItemActivityExpedition>();
        gpu.root().addChild(card);
        card->setData(c.record);
        EXPECT_EQ(card->mBg != nullptr, c.frame);
        // The pointer is tested first because a card with a hero need not have created the icon; a
        // missing icon counts the same as a hidden one.
        EXPECT_EQ(card->mIcon_null && card->mIcon_null->visible(), c.icon);
        EXPECT_EQ(card->mAvatar != nullptr, c.hero);
        EXPECT_EQ(card->mTxt_lv != nullptr, c.lvLine);
        // The position is checked only here because it needs both the frame and the icon. Halves
        // are cut towards zero before the offset: a spare width of 59 would give 29, then 31.
        if (c.icon) {
            // Centred on the frame, 2 to the right and 3 up.
            EXPECT_EQ(card->mIcon_null->x(), std::trunc((card->mBg->width() - card->mIcon_null->width()) * 0.5) + 2);
            EXPECT_EQ(card->mIcon_null->y(), std::trunc((card->mBg->height() - card->mIcon_null->height()) * 0.5) - 3);
        }
        // The pop-ups of earlier cases remain counted, so the tap is judged by growth and not by a
        // fixed number.
        const std::size_t before = popups.size();
        card->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(popups.size() > before, c.tapOpensDetail);
        // The card leaves the stage before the next case, so each one is judged with no earlier
        // card beside it.
        card->removeFromParent(true);
    }
    // The status lives in the slot's record. If drawing copied it into the player's hero, the
    // comparisons of the hero table in the other tests would fail too.
    EXPECT_FALSE(GlobalData::s_userData()["avatars"]["A_1002_4|1"].has("status"));
}

TEST_F(HeroOffering, TheStripCentresFiveCards115ApartAndShowsTheChosenHeroes) {
    player({{"A_1002_4|1", 7}, {"A_1003_5|2", 9}}, {});
    // The choice is filled before the panel is constructed, since the test sends no update
    // afterwards and expects the cards to show the heroes at once.
    for (const char* id : {"A_1002_4|1", "A_1003_5|2"})
        GlobalFunction::changeExpeditionArray(id, false, Value::null(),
                                              Value::newObject({{"id", id}, {"status", -1}}));
    auto panel = std::make_shared<PanelActivityExpedition>();
    gpu.root().addChild(panel);
    ASSERT_TRUE(panel->mBox);
    ASSERT_EQ(panel->mBox->numChildren(), 5);
    // Five steps of 115 make 575, but the last 25 are the gap after the final card. That leaves
    // 550 to centre in 640, so the strip starts at 45.
    EXPECT_EQ(panel->mBox->x(), std::trunc((640 - 575 + 25) * 0.5));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->mBox->getChildAt(i)->x(), 115 * i);
    auto cards = all<ItemActivityExpedition>(panel->mBox.get());
    // The heroes fill the slots from the left in the order they were added; slots 2 to 4 stay
    // empty.
    EXPECT_TRUE(cards[0]->mAvatar && cards[1]->mAvatar);
    EXPECT_FALSE(cards[2]->mAvatar);
    EXPECT_TRUE(cards[4]->mIcon_null->visible());
    // The second box and the quad are placed from the strip, so moving the strip must move them
    // with it.
    EXPECT_EQ(panel->mBoxShow->x(), panel->mBox->x());
    EXPECT_EQ(panel->mQuad->y(), panel->mBox->y() - 10);

    // The idle animation: one degree a frame for the halo, the button's pulse restarts at 360.
    const double turn = panel->mImg_bg_clip->rotation();
    // One frame more than a full turn: 72 steps of 5 degrees reach 360, and the 73rd must yield 5,
    // not 365.
    for (int i = 0; i < 73; ++i) panel->onENTER_FRAME_clip(nullptr);
    // The difference is taken modulo a full turn, because a rotation may be stored wrapped into a
    // fixed range. std::remainder gives the nearest signed distance, so an error of either sign
    // stays small around 0.
    EXPECT_NEAR(std::remainder(panel->mImg_bg_clip->rotation() - turn - 73 * M_PI / 180, 2 * M_PI), 0, 1e-9);
    EXPECT_EQ(panel->mClip_scale, 5) << "after 72 frames of 5 degrees the pulse starts again";
    // At 5 degrees the sine is about 0.0872, so the button stands at roughly 1.0174 of its size.
    EXPECT_NEAR(panel->mBtn_expedition->scaleX(), 1 + 0.2 * std::sin(5 * M_PI / 180), 1e-9);

    // Not inside the wild-area hub, a touch on the strip opens nothing.
    panel->removeFromParent(true);
    EXPECT_EQ(GlobalData::s_tempExpeditionArr.length(), 0u) << "leaving the expedition empties the choice";
}

// A hero is available but none is chosen, so the refusal comes from the empty choice and not from
// an empty hero table.
TEST_F(HeroOffering, SendingWithNothingChosenExplainsAndAsksNothing) {
    player({{"A_1002_4|1", 7}}, {});
    auto panel = std::make_shared<PanelActivityExpedition>();
    gpu.root().addChild(panel);
    panel->onTRIGGERED_send(nullptr);
    // Fatal, because the alert is read by index next.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(says(alerts[0].info, com::pelvan::game::global::text(90209))) << alerts[0].info;
    // The dialog only informs: it has no callback group, or one without an OK action, so
    // confirming it cannot send anything.
    EXPECT_FALSE(alerts[0].group && alerts[0].group->ok);
    panel->removeFromParent(true);
}

TEST_F(HeroOffering, TheRewardPopUpCentresItsCardsAndShowsTheStonesOnTheBand) {
    // The gained heroes are given by key alone, so the keys used below must exist among the
    // player's heroes.
    player({{"A_1002_4|1", 1}, {"A_1002_4|2", 1}, {"A_1002_4|3", 1}, {"A_1002_4|4", 1}, {"A_1002_4|5", 1}}, {});
    struct Case {
        const char* what;
        int heroes;
        double stones;
    };
    // The cases cover both parts alone and together; stones without heroes is the one where the
    // card box is empty.
    for (const Case& c : {Case{"five heroes", 5, 0}, Case{"one hero and 12 stones", 1, 12}, Case{"stones only", 0, 12}}) {
        SCOPED_TRACE(c.what);
        Value gained = Value::newObject();
        // Keys count from 1 to match the player's heroes. An empty record is enough, as the card
        // finds the hero through the key.
        for (int i = 1; i <= c.heroes; ++i) gained.set("A_1002_4|" + std::to_string(i), Value::newObject());
        // The stones are a static value and not a constructor argument. It is set before the
        // pop-up is built and again in each round, because leaving the pop-up puts it back to 0.
        PanelActivityExpeditionAward::mDnStone = c.stones;
        auto award = std::make_shared<PanelActivityExpeditionAward>(gained);
        gpu.root().addChild(award);
        ASSERT_TRUE(award->_bg && award->mBox_result);
        const double bx = award->_bg->x();
        const double by = award->_bg->y();
        EXPECT_EQ(award->_bg->width(), 585);
        EXPECT_EQ(award->mBox_result->numChildren(), c.heroes);
        // Each card takes 105, of which the last 15 are a gap. Five cards give trunc((585 - 525 +
        // 15) / 2) = 37, one card gives 247 and none gives 300.
        EXPECT_EQ(award->mBox_result->x(), bx + std::trunc((585 - c.heroes * 105 + 15) * 0.5));
        EXPECT_EQ(award->mBox_result->y(), by + 80);
        if (c.heroes == 5) {
            // The fifth card stands four steps of 105 from the box's edge.
            EXPECT_EQ(award->mBox_result->getChildAt(4)->x(), 420);
        }
        EXPECT_EQ(award->mStoneLine != nullptr, c.stones > 0);
        if (c.stones > 0) {
            // The member is held as a more general type, so the cast also proves which element
            // draws the line.
            auto* line = dynamic_cast<com::pelvan::game::ui::element::ZAV_MutilTextFieldIcon*>(award->mStoneLine.get());
            ASSERT_NE(line, nullptr);
            // Without heroes the row has no height, and the line moves up to 110 below the top of
            // the band's background.
            const double rowH = c.heroes > 0 ? award->mBox_result->height() : 0;
            EXPECT_EQ(line->y(), award->mBox_result->y() + rowH + 30);
            EXPECT_EQ(award->mStoneBand->width(), 350);
            EXPECT_EQ(award->mStoneBand->y(), line->y());
        }
        // A gained hero's card has no frame, as in the slot card test with status 1.
        for (auto* card : all<ItemActivityExpedition>(award->mBox_result.get())) EXPECT_FALSE(card->mBg);
        award->removeFromParent(true);
        EXPECT_EQ(PanelActivityExpeditionAward::mDnStone, 0) << "leaving resets the stones";
    }
}

TEST_F(HeroOffering, TheMorphChoiceListsHeroesOfTheMinimumStarInItsOrder) {
    // Minimum star 5 (the scenario's attr[2]): star 4 never; a template id ending in 10 reads as 0.
    player({{"A_1002_4|1", 50}, {"A_1008_10|2", 90}, {"A_1003_5|3", 60}, {"A_1004_6|4", 70}, {"A_1006_5|5", 20},
            {"A_1201_5|6", 70}},
           {}, {"A_1201_5|6"});
    // The result follows three groups: "|4" and "|3" with levels 70 and 60, then "|5" at level 20,
    // then "|6", which the player has morphed already. Its level of 70 does not bring it forward.
    const Value entries = PanelActivityMorphSelect::morphEntries();
    EXPECT_EQ(offeringtest::OfferingFixture::ids(entries), "A_1004_6|4 A_1003_5|3 A_1006_5|5 A_1201_5|6");
    // In these rows lvMax is a sorting mark, not a level: the hero of level 20, below its cap,
    // carries 1.
    EXPECT_EQ(entries[std::size_t{2}]["lvMax"].toNumber(), 1);
    EXPECT_EQ(entries[std::size_t{3}]["morph"].toNumber(), 1);
    // Only the last digit of the template id is read, so 10 counts as 0 and falls under the
    // minimum.
    EXPECT_EQ(PanelActivityMorphSelect::starDigit("A_1008_10|2"), 0);
    EXPECT_FALSE(GlobalData::s_userData()["avatars"]["A_1003_5|3"].has("sort_1"))
        << "the rows are view entries: the player's records get no display fields";
}

TEST_F(HeroOffering, AMorphThatWouldTakeTheMainTeamOverTheLeadershipIsRefusedWithTheTeamLetter) {
    // Limit 100 (no growth per level); the main team costs 98 and the morph adds 5.
    GlobalData::s_mConfig_simple.set("leadership", Value::newArray({0, 100}));
    GlobalData::s_mConfig_avatar.set("A_1009_5", offeringtest::heroTemplate("A_1009_5", "Iron Saint", 44, 60));
    // The template is added to the avatar table, which is then put back into the whole
    // configuration so that both places know the new hero.
    GlobalData::s_mConfig.set("avatar", GlobalData::s_mConfig_avatar);
    player({{"A_1003_5|1", 60}, {"A_1009_5|2", 30}, {"A_1009_5|3", 30}, {"A_1006_5|4", 60}},
           {"A_1003_5|1", "A_1009_5|2", "A_1009_5|3"});
    // "|4" is locked and outside the team, so the last part of the test can show that a lock does
    // not prevent a morph.
    GlobalData::s_tempAvatarLock = Value::newObject({{"4", 1}});
    // The result is the index of the team that would go over, and 0 is the team named "A" in the
    // dialog. -1 means that no team stands in the way.
    EXPECT_EQ(ItemActivityMorphSelect::teamCheck("A_1003_5|1"), 0);
    EXPECT_EQ(ItemActivityMorphSelect::teamCheck("A_1006_5|4"), -1);

    showScreen("morph_select");
    settle(5);
    auto tiles = all<ItemActivityMorphSelect>(popLayer.get());
    ASSERT_EQ(tiles.size(), 4u);
    ItemActivityMorphSelect* inTeam = nullptr;
    ItemActivityMorphSelect* locked = nullptr;
    ItemActivityMorphSelect* below = nullptr;
    // The tiles are found by hero id, so this test does not depend on how the list is sorted.
    for (auto* t : tiles) {
        const std::string id = t->data()["id"].toString();
        if (id == "A_1003_5|1") inTeam = t;
        if (id == "A_1006_5|4") locked = t;
        if (id == "A_1009_5|2") below = t;
    }
    ASSERT_TRUE(inTeam && locked && below);
    EXPECT_FALSE(inTeam->mTouchB);
    inTeam->onTRIGGERED(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(says(alerts[0].info, com::pelvan::game::global::text(90218, "A"))) << alerts[0].info;
    // This hero is in the same full team, yet the dialog is a different one: at level 30 of 60 it
    // is turned away for its level before the leadership counts.
    below->onTRIGGERED(nullptr);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(says(alerts[1].info, com::pelvan::game::global::text(90216))) << alerts[1].info;
    // Neither refusal may leave a hero behind in the shared selection, since the confirmation
    // reads it from there.
    EXPECT_TRUE(GlobalData::s_tempMorphItem.isNullish());

    // The locked hero shows its lock and is picked: every pop-up closes, the confirmation opens.
    EXPECT_TRUE(locked->mTouchB);
    ASSERT_TRUE(locked->mUI_lock);
    EXPECT_TRUE(locked->mUI_lock->visible());
    // The pick is handed over in the shared morph item, and the picker must be gone by the time
    // the confirmation stands.
    locked->onTRIGGERED(nullptr);
    EXPECT_EQ(GlobalData::s_tempMorphItem["id"].toString(), "A_1006_5|4");
    EXPECT_EQ(popup<PanelActivityMorphSelect>(), nullptr);
    EXPECT_NE(popup<PanelActivityMorphUp>(), nullptr);
}

// cardValues takes the card's number: 1 is the hero as it is, 2 the hero after the morph. No panel
// has to be built for it.
TEST_F(HeroOffering, MorphCardsShowTheHeroBeforeAndAfter) {
    // The scenario's morph raises the level cap by 10 (attr[0]) and the cost by 5 (attr[1]).
    player({{"A_1003_5|1", 60}, {"A_1003_5|2", 0}}, {});
    Value zero = GlobalData::s_userData()["avatars"]["A_1003_5|2"];
    zero.set("lv", 0);
    struct Case {
        const char* what;
        const char* key;
        int index, lv, lvMax, cost;
    };
    // After the morph, level 60 becomes 61, the cap 60 becomes 70 and the cost 10 becomes 15. A
    // stored level of 0 is raised to 1 for display.
    for (const Case& c : {Case{"before", "A_1003_5|1", 1, 60, 60, 10}, Case{"after", "A_1003_5|1", 2, 61, 70, 15},
                          Case{"level 0 shows 1", "A_1003_5|2", 1, 1, 60, 10}}) {
        SCOPED_TRACE(c.what);
        // The argument carries just the id; level, cap and cost are looked up from the player's
        // hero and the configuration.
        const auto v = PanelActivityMorphUp::cardValues(Value::newObject({{"id", c.key}}), c.index);
        EXPECT_EQ(v.lv, c.lv);
        EXPECT_EQ(v.lvMax, c.lvMax);
        EXPECT_EQ(v.cost, c.cost);
        EXPECT_EQ(v.costLine, com::pelvan::game::global::text(20090, std::to_string(c.cost)))
            << "without a bond the cost stands alone";
    }
}

TEST_F(HeroOffering, TheBondLowersTheCostLineAndBothCardsShowItsBadge) {
    // love_up: three bond levels of 100 each, one cost point saved a level: 250 bond points are
    // level 2 and save 2 of the hero's 10.
    GlobalData::s_mConfig_simple.set("love_up", Value::newArray({3, 0, 100, 1}));
    player({{"A_1003_5|1", 60}, {"A_1003_5|2", 60}}, {});
    // The local Value refers to the player's own record, so the points set on it are found when
    // cardValues looks the hero up by id.
    Value loved = GlobalData::s_userData()["avatars"]["A_1003_5|1"];
    loved.set("love_exp", 250);
    const auto v = PanelActivityMorphUp::cardValues(Value::newObject({{"id", "A_1003_5|1"}}), 1);
    EXPECT_EQ(v.love, 2);
    // The full cost stays available beside the lowered one: 10 against 8.
    EXPECT_EQ(v.full, 10);
    EXPECT_EQ(v.cost, 8);
    // The lowered number is first wrapped in its own text, and the result is then inserted into
    // the cost line.
    EXPECT_EQ(v.costLine, com::pelvan::game::global::text(20090, com::pelvan::game::global::text(20207, "8")));
    const auto after = PanelActivityMorphUp::cardValues(Value::newObject({{"id", "A_1003_5|1"}}), 2);
    EXPECT_EQ(after.cost, 13) << "10 + 5 for the morph, less 2 for the bond";

    struct Case {
        const char* key;
        bool badge;
    };
    for (const Case& c : {Case{"A_1003_5|1", true}, Case{"A_1003_5|2", false}}) {
        SCOPED_TRACE(c.key);
        // The panel's constructor takes no hero, so the shared morph item must be set before the
        // panel is made.
        GlobalData::s_tempMorphItem = Value::newObject({{"id", c.key}});
        auto up = std::make_shared<PanelActivityMorphUp>();
        gpu.root().addChild(up);
        for (const auto& card : {up->mCard1, up->mCard2}) {
            int badges = 0;
            // The badge is recognised as a button whose text is the bond level, 2 here. The
            // comparison adds 1 for a match and 0 otherwise.
            for (auto* b : all<com::pelvan::game::ui::element::ZAV_Button>(card.get())) badges += b->text() == "2";
            // Exactly one on each card, or none on either for the hero without bond points.
            EXPECT_EQ(badges, c.badge ? 1 : 0);
        }
        up->removeFromParent(true);
    }
}

TEST_F(HeroOffering, OpeningAndScrollingThePickersLeavesThePlayersHeroRecordsAsTheyWere) {
    // Both pickers get work from this set: the four-star heroes qualify for the expedition but not
    // for the morph, and one hero is in the first team.
    player({{"A_1002_4|1", 50}, {"A_1003_5|2", 60}, {"A_1004_6|3", 70}, {"A_1006_5|4", 20}, {"A_1003_5|5", 60},
            {"A_1005_4|6", 3}, {"A_1004_6|7", 70}, {"A_1006_5|8", 60}},
           {"A_1003_5|2"});
    const std::string before = encoded();
    for (const char* id : {"expedition_select", "morph_select"}) {
        SCOPED_TRACE(id);
        showScreen(id);
        settle(5);
        // Several lists may be found in the pop-up layer; the last one found is scrolled.
        std::vector<lattice::controls::List*> lists = all<lattice::controls::List>(popLayer.get());
        ASSERT_FALSE(lists.empty());
        // A duration of 0 jumps at once, and settling then lets the rows at the new position be
        // filled, another moment at which a record could be written.
        lists.back()->scrollToPosition(0, 200, 0);
        settle(5);
        EXPECT_EQ(encoded(), before);
        PanelPopHost::close(-1);
        // Checked again after closing, since the clean-up of a picker could write to the records
        // as well.
        EXPECT_EQ(encoded(), before);
    }
}

}  // namespace
