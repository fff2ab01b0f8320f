// The chapter row on the PVE hub's chapter strip: its look (background family, title colours,
// level hint, event line, badge), a tap's checks in their order and the choosing of a chapter,
// and the boss pictures of delayShowAvatars, whose delayed calls a reused row cancels.
#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/ui/element/ItemPVEmain.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PveHubFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"

namespace pvehub {
namespace {

using com::pelvan::game::ui::element::ItemPVEmain;
using Ids = std::vector<std::string>;

// These tests work on rows the hub itself has built, looked up by chapter id in the strip's view
// port, and tap them by sending the event a real tap would send.
struct ChapterRowTest : PveHubTest {
    // The row the strip shows for the chapter, or null.
    static std::shared_ptr<ItemPVEmain> row(const std::shared_ptr<PanelCenterPVE>& panel, const std::string& id) {
        // Looks through the rows the view port holds at this moment and matches the id in their
        // data. A chapter without a row gives null. A row can be given other data, so tests look
        // it up again after a change and don't keep an old pointer.
        const auto& port = panel->mList_h->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i) {
            auto r = std::dynamic_pointer_cast<ItemPVEmain>(port->getChildAt(i));
            if (r && r->data()["id"].toString() == id) return r;
        }
        return nullptr;
    }
    static void tap(const std::shared_ptr<ItemPVEmain>& r) {
        // A fatal assertion in a helper leaves only the helper. After a null row the test fails
        // but carries on with its next line.
        ASSERT_TRUE(r);
        // The event bubbles, so listeners above the row hear it as well.
        r->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    }
    static std::uint32_t titleColor(const std::shared_ptr<ItemPVEmain>& r) { return r->_title->textfield()->color(); }
};

TEST_F(ChapterRowTest, TheRowsLookOfEachFamily) {
    // The chapter is a handle on the shared configuration, so set() changes what the hub will
    // read. Both changes must come before open().
    Value tower = GlobalData::s_mConfig_battle_main["M_12"];
    tower.set("status_activity", 2);
    Value cave = GlobalData::s_mConfig_battle_main["M_2"];
    // Kind 4 is the first above the limit of 3, so this chapter must end up without a badge, while
    // the tower's kind 2 gets one.
    cave.set("status_activity", 4);
    // Level 8 lies below the 10 that M_12 asks for, which makes it the locked row of this test.
    GlobalData::s_userData(player(8));
    GlobalData::s_tempPVE_battleID_normal = "M_2";
    auto panel = open();
    frame();
    auto chosenRow = row(panel, "M_2");
    auto locked = row(panel, "M_12");
    auto other = row(panel, "M_1");
    ASSERT_TRUE(chosenRow && locked && other);
    EXPECT_EQ(titleColor(chosenRow), 0xFFFFFFu);
    EXPECT_EQ(titleColor(other), 0x000000u);
    EXPECT_EQ(chosenRow->width(), 150);
    EXPECT_EQ(chosenRow->height(), 80);
    // Below the level: greyed, the hint in red under a title 5 higher.
    EXPECT_FALSE(locked->_bg->enabled());
    ASSERT_TRUE(locked->_info);
    EXPECT_EQ(locked->_info->text(), "Level 10");
    EXPECT_EQ(locked->_info->textfield()->color(), 0xD23939u);
    // Worked out: (80 - 35) / 2 is 22.5, cut to 22, and 5 less for the hint below gives 17.
    EXPECT_EQ(locked->_title->y(), std::trunc((80 - 35) / 2.0) - 5);
    EXPECT_FALSE(other->_info);
    EXPECT_TRUE(other->_bg->enabled());
    // The experience badge at 0.55 in the top right corner; a badge kind above 3 shows none.
    auto images = [](const std::shared_ptr<ItemPVEmain>& r) {
        std::vector<std::shared_ptr<engine::display::Image>> out;
        for (int i = 0; i < r->numChildren(); ++i)
            if (auto image = std::dynamic_pointer_cast<engine::display::Image>(r->getChildAt(i))) out.push_back(image);
        return out;
    };
    const auto badges = images(locked);
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_DOUBLE_EQ(badges[0]->scaleX(), 0.55);
    // The width already includes the 0.55 scale, so the badge's right edge lies exactly on the
    // row's edge at 150.
    EXPECT_DOUBLE_EQ(badges[0]->x(), 150 - badges[0]->width());
    EXPECT_EQ(badges[0]->y(), 0);
    EXPECT_TRUE(images(chosenRow).empty());
}

TEST_F(ChapterRowTest, EventRowsShowTheirWindow) {
    GlobalData::s_userData(player(7));
    Value open1 = eventChapter("Open", 10, 1, 600);
    open1.set("state", 1);
    GlobalData::s_mConfig_battle_ploy = Value::newObject({{"E_1", open1}, {"E_3", eventChapter("Announced", 1, 0, -1800)}});
    // Type 2 puts the hub on its event chapters. Like the event table, it must be set before the
    // panel opens.
    GlobalData::s_tempPVE_type_id = 2;
    auto panel = open();
    frame();
    auto openRow = row(panel, "E_1");
    auto announced = row(panel, "E_3");
    ASSERT_TRUE(openRow && announced);
    EXPECT_EQ(titleColor(openRow), 0xFFFFFFu);
    EXPECT_EQ(titleColor(announced), 0xFFCC66u);
    // Open: enabled whatever the level, with the time left in green and no level hint.
    EXPECT_TRUE(openRow->_bg->enabled());
    EXPECT_EQ(openRow->_info->textfield()->color(), 0x62CD62u);
    // Only the start of the line is compared, since the rest is a time that keeps running down.
    EXPECT_EQ(openRow->_info->text().rfind("Ends in ", 0), 0u) << openRow->_info->text();
    ASSERT_TRUE(openRow->_icon);
    // The icon's right edge is at 180 here, not at the 150 used for the badge of an ordinary
    // chapter.
    EXPECT_EQ(openRow->_icon->x(), 180 - openRow->_icon->width());
    EXPECT_FALSE(announced->_bg->enabled());
    EXPECT_EQ(announced->_info->textfield()->color(), 0xD23939u);
    EXPECT_EQ(announced->_info->text().rfind("Starts in ", 0), 0u);
    EXPECT_FALSE(announced->_icon);
    // A tap on the open row (chosen) does nothing; on its level it would be refused.
    tap(openRow);
    EXPECT_TRUE(alerts.empty());
    // The announced row is not the chosen one, so its tap gets as far as the opening check.
    tap(announced);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("Not open"), std::string::npos);
}

// Cases that break two rules at once fix the order: at level 8 with 3 of 3 heroes the level is
// told, and with a full bag on the hard tab the bag is told. The single cases show that each rule
// also stops the tap by itself.
TEST_F(ChapterRowTest, ATapChecksLevelBagAndModeInThatOrder) {
    struct Case {
        const char* name;
        int lv;
        int heroes;
        int tab;
        const char* target;
        const char* expected;
    };
    for (const Case& c : {Case{"level", 8, 0, 0, "M_12", "Level too low"},
                          Case{"level before a full bag", 8, 3, 0, "M_12", "Level too low"},
                          Case{"bag", 20, 3, 0, "M_2", "t90030"},
                          Case{"bag before the hard rule", 20, 3, 1, "M_2", "t90030"},
                          Case{"hard rule", 20, 0, 1, "M_2", "Finish Cave first"}}) {
        SCOPED_TRACE(c.name);
        // The bag's text is replaced by a marker, so its alert can be told from the others
        // whatever the wording.
        GlobalLanguageStr::setText("90030", "t90030");
        Value record = player(c.lv);
        // For the hard tab the player stands on the first stage of M_2. That chapter is
        // unfinished, which is what the hard rule refuses.
        if (c.tab == 1) record.set("cid", "M_2_1");
        Value heroes = Value::newObject();
        for (int i = 0; i < c.heroes; ++i) heroes.set("A_1_1|" + std::to_string(i), Value::newObject());
        record.set("avatars", heroes);
        // The bag holds 3, so 3 heroes fill it and 0 leave room.
        record.set("attrs", Value::newObject({{"avatar_len", 3}}));
        GlobalData::s_userData(record);
        GlobalData::s_tempPVE_type_id = c.tab;
        // Both remembered chapters are M_1, so a target is never the row already chosen. A tap on
        // that one does nothing and would raise no alert.
        GlobalData::s_tempPVE_battleID_normal = "M_1";
        GlobalData::s_tempPVE_battleID_hard = "M_1";
        auto panel = open();
        frame();
        const std::string before = GlobalData::s_tempPVE_battleID;
        // Cleared after opening, so the single alert expected below can only come from the tap.
        alerts.clear();
        tap(row(panel, c.target));
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].info.find(c.expected), std::string::npos) << alerts[0].info;
        // A refused tap must leave both the global choice and the mark on the strip as they were.
        EXPECT_EQ(GlobalData::s_tempPVE_battleID, before);
        EXPECT_EQ(chosen(panel->mList_h), before);
        // At level 20 the tap gets past the level check and the hero count is written, even though
        // the bag or the hard rule then stops it. For level 8 nothing is claimed about the count.
        if (c.lv >= 10) {
            EXPECT_EQ(GlobalData::s_userData_avatarNum(), c.heroes);
        }
    }
}

TEST_F(ChapterRowTest, ATapChoosesTheChapterAndTheHubListsItsStages) {
    GlobalData::s_tempPVE_combatID = "M_1_2";
    auto panel = open();
    frame();
    EXPECT_EQ(chosen(panel->mList_h), "M_1");
    tap(row(panel, "M_1"));   // the chosen row: nothing
    EXPECT_EQ(ids(panel->mList), (Ids{"M_1_1", "M_1_2", "M_1_3"}));

    // Set again just before the tap, so the empty value checked below is the work of this tap.
    GlobalData::s_tempPVE_combatID = "M_1_2";
    tap(row(panel, "M_2"));
    EXPECT_TRUE(alerts.empty());
    // No frame runs between the tap and these checks: the choice, the globals and the stage list
    // change at once. The title colours are read only after the next frame.
    EXPECT_EQ(chosen(panel->mList_h), "M_2");
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, "M_2");
    EXPECT_EQ(GlobalData::s_tempPVE_battleID_normal, "M_2");
    EXPECT_EQ(GlobalData::s_tempPVE_combatID, "");
    EXPECT_EQ(ids(panel->mList), (Ids{"M_2_1", "M_2_2"}));
    frame();
    EXPECT_EQ(titleColor(row(panel, "M_2")), 0xFFFFFFu);
    EXPECT_EQ(titleColor(row(panel, "M_1")), 0x000000u);
}

TEST_F(ChapterRowTest, AScrollingStripIgnoresTheTap) {
    // Six more chapters go into the shared configuration before opening, to make the strip long
    // enough to scroll.
    Value chapters = GlobalData::s_mConfig_battle_main;
    for (int i = 3; i <= 8; ++i)
        chapters.set("M_" + std::to_string(i), Value::newObject({{"name", "More"}, {"ulv", 1}, {"indexID_s", i}, {"combat", 1}}));
    auto panel = open();
    frame();
    // The scroll takes one second, so after a single frame it is still under way. The assertion
    // below makes sure of that before the tap.
    panel->mList_h->scrollToPosition(200, 0, 1.0);
    frame();
    ASSERT_TRUE(panel->mList_h->isScrolling());
    std::shared_ptr<ItemPVEmain> target;
    const auto& port = panel->mList_h->dataViewPort();
    for (int i = 0; i < port->numChildren() && !target; ++i) {
        auto r = std::dynamic_pointer_cast<ItemPVEmain>(port->getChildAt(i));
        // Picks a row that is not chosen. The chosen row ignores taps anyway and would prove
        // nothing about scrolling.
        if (r && r->data()["choice"].toNumber() == 0) target = r;
    }
    const std::string before = GlobalData::s_tempPVE_battleID;
    tap(target);
    EXPECT_EQ(GlobalData::s_tempPVE_battleID, before);
    EXPECT_EQ(chosen(panel->mList_h), before);
}

// A chapter row of three stages, stage 2 not open yet (the player is on "M_12_1").
struct BossPicturesTest : ChapterRowTest {
    // This row stands alone, outside any hub, so its pictures appear during the call itself and
    // need no frames.
    std::shared_ptr<ItemPVEmain> item = std::make_shared<ItemPVEmain>();

    BossPicturesTest() {
        assets->addTexture("UI_bg_card_2_0003", engine::textures::Texture::fromColor(100, 120, 0xFF404040));
        Value record = player(20);
        record.set("cid", "M_12_1");
        GlobalData::s_userData(record);
    }
    void give(const std::string& chapterId) {
        item->setData(Value::newObject({{"id", chapterId}, {"name", "Tower"}, {"ulv", 1}, {"combat", 3}, {"choice", 0},
                                        {"tab_index", "status_pve_normal"}}));
        // delayShowAvatars() puts its pictures into mAvatar, so the holder must exist before that
        // call. The tests supply it themselves.
        item->mAvatar = std::make_shared<engine::display::Sprite>();
        item->addChild(item->mAvatar);
    }
};

TEST_F(BossPicturesTest, TheFanOfAChapterWithItsSecondStageClosed) {
    give("M_12");
    item->delayShowAvatars();
    ASSERT_EQ(item->mAvatar->numChildren(), 3);
    EXPECT_NEAR(item->mAvatar->x(), 417.43, 0.01);
    EXPECT_TRUE(item->mAvatarDatas.empty());   // no map tables here: card backs stand in for the bosses
    // Children from the back: stage 3 (x 0, layer 3), stage 2 (x -40, layer 4), stage 1 on top
    // (x -80, layer 5, full alpha).
    const double xs[] = {0, -40, -80};
    const double layers[] = {3, 4, 5};
    for (int i = 0; i < 3; ++i) {
        auto picture = item->mAvatar->getChildAt(i);
        EXPECT_DOUBLE_EQ(picture->x(), xs[i]) << i;
        // The scale grows with the layer: 0.35 / 0.9^3 is about 0.480 for stage 3, 0.533 for stage
        // 2 and 0.593 for stage 1 in front.
        EXPECT_NEAR(picture->scaleX(), 0.35 * std::pow(0.9, -layers[i]), 1e-9) << i;
        // The alpha falls with the distance from layer 5: 1 in front, 0.25 + 0.75 * 0.9 = 0.925
        // behind it, and 0.8575 at the back.
        EXPECT_NEAR(picture->alpha(), std::min(1.0, 0.25 + 0.75 * std::pow(0.9, 5 - layers[i])), 1e-9) << i;
    }
    EXPECT_NEAR(item->mAvatar->getChildAt(2)->scaleX(), 0.593, 0.001);
}

TEST_F(BossPicturesTest, ARowReusedBeforeItsPicturesArriveShowsNoneOfThem) {
    // A strip row of a hub just opened: the screen is not ready, so the pictures wait on the
    // engine's juggler.
    auto panel = open();
    auto strip = row(panel, "M_12");
    ASSERT_TRUE(strip);
    // The whole test depends on this. With a ready screen the pictures would be there at once and
    // no call would be left to cancel.
    ASSERT_FALSE(panel->isReady);
    strip->mAvatar = std::make_shared<engine::display::Sprite>();
    strip->addChild(strip->mAvatar);
    strip->delayShowAvatars();
    // One call waits for each of the chapter's three stages, and none has run yet.
    EXPECT_EQ(strip->pendingAvatarCalls(), 3u);
    EXPECT_EQ(strip->mAvatar->numChildren(), 0);

    // The row gets another chapter (and a new picture holder) before the calls run.
    strip->setData(Value::newObject({{"id", "M_2"}, {"name", "Cave"}, {"ulv", 1}, {"combat", 2}, {"choice", 0},
                                     {"tab_index", "status_pve_normal"}}));
    EXPECT_EQ(strip->pendingAvatarCalls(), 0u);
    // A late call would add its picture to whatever holder the row has by then, so a new empty
    // holder is where a missed cancel would show.
    strip->mAvatar = std::make_shared<engine::display::Sprite>();
    strip->addChild(strip->mAvatar);
    // Ten frames of 100 ms make one second, well past the 0.6 seconds within which all three
    // pictures arrive when nothing cancels them.
    for (int i = 0; i < 10; ++i) frame(100);
    EXPECT_EQ(strip->mAvatar->numChildren(), 0);
}

TEST_F(BossPicturesTest, PicturesWaitWhileTheScreenIsNotReady) {
    auto panel = open();
    auto strip = row(panel, "M_12");
    ASSERT_TRUE(strip);
    strip->mAvatar = std::make_shared<engine::display::Sprite>();
    strip->addChild(strip->mAvatar);
    strip->delayShowAvatars();
    frame(400);   // the first call is due after 0.45 s
    EXPECT_EQ(strip->mAvatar->numChildren(), 0);
    // Now 600 ms have passed in all, and all three calls have run, not just the first.
    frame(200);
    EXPECT_EQ(strip->mAvatar->numChildren(), 3);
    EXPECT_EQ(strip->pendingAvatarCalls(), 0u);
}

}  // namespace
}  // namespace pvehub
