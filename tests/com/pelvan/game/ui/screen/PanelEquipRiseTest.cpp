// The rise pop-up over the default scenario's tables: the press's three checks in their order,
// the gain's grade among the configured gains (ordered as numbers), the value rows of a column,
// the slide-in under the game-wide touch lock (refused meanwhile, accepted after; the banner's six
// frames; the screen leaving mid-slide; a busy overlay ending mid-slide), the no-item view, and the
// player's records left as they were when the pop-up opened.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/screen/PanelEquipInfoSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipRise.h"
#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/LayoutUILoading.h"
#include "com/pelvan/game/ui/stage/OverlayEffectRecorder.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelEquipRise;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;
namespace stage = com::pelvan::game::ui::stage;

// Drives the rise pop-up frame by frame on a test stage and feeds it replies by hand, with no
// gateway. A test opens the screen for an item id, passes a reply through `answer`, lets frames
// pass with `settle`, and checks the columns, the touch flag and the player's records. Dialogs,
// banners, effects and tutorial arrows are caught by hooks that note what was asked for. Those
// hooks and the player data are global, so the destructor puts hooks back and tests take their
// screens off the stage before their locals go.
struct EquipRise : screentest::ScreenFixture {
    std::vector<std::string> alerts;
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();

    EquipRise() {
        useScenarioConfiguration();
        // Rise prices: (100 + 2 L^3) x star factor x slot factor.
        Value simple = GlobalData::s_mConfig_simple;
        // With L = 5 the price is 100 + 2 x 125 = 350 before the star factor; the slot factors
        // below are all 1 and leave it unchanged.
        simple.set("equip_config", Value::newArray({100, 0.1, 1, 1, 2, 100, 0, 5, 10, 20, 3}));
        simple.set("equipstar_gold", Value::newArray({1, 1, 2, 3, 4}));
        simple.set("equipspace_gold", Value::newArray({1, 1, 1, 1}));
        GlobalData::s_mConfig_simple = simple;
        com::pelvan::game::command::equip::EquipManager::clear();
        GlobalData::s_mGameClassObject = game;
        // The tests read this flag to see the lock, so it has to start as true.
        game->setTouchable(true);
        // The records differ on purpose: 101 is at level 5 with room to rise, 201 at level 2 is
        // low enough for the tutorial, and 102 at level 70 stands exactly at the cap.
        GlobalData::s_userData(platform::Json::parse(R"({
            "lv": 30, "gold": 100000,
            "my_equips": {
                "101": {"eid": "E_1101_3", "lv": 5, "new_4attrs": {"hit": 2, "crit": 1}},
                "201": {"eid": "E_3101_2", "lv": 2, "new_4attrs": {"flee": 1, "tough": 2}},
                "102": {"eid": "E_1102_2", "lv": 70}
            }
        })"));
        // Keeps the dialog's text and hands back an empty sprite in its place. It captures the
        // fixture, so it must not outlive it.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                auto) -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
    }
    // The alert factory points into this object and test hooks may hold references to locals of a
    // test that has ended; they are dropped here before the next test can call them.
    ~EquipRise() override {
        GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::game::global::RuleHooks::resetForTests();
        stage::GuideTools::resetForTests();
        stage::OverlayHooks::resetForTests();
        com::pelvan::game::command::equip::EquipManager::clear();
        GlobalData::s_mGameClassObject.reset();
    }
    // The selection is set before the screen is built, because the constructor takes no id. The
    // screen is put on the stage at once, and the caller removes it.
    std::shared_ptr<PanelEquipRise> open(const char* id) {
        GlobalData::s_tempEquipCurrSelected = id;
        auto screen = std::make_shared<PanelEquipRise>();
        gpu.root().addChild(screen);
        return screen;
    }
    // A text snapshot, so that two moments can be compared even if the records themselves are
    // changed in place.
    static std::string dump() { return platform::Json::stringify(GlobalData::s_userData()["my_equips"]); }
    bool touchable() const { return game->touchable(); }
    // The reply of a rise to `level` with `gold` left, through the record part and the screen.
    static void answer(PanelEquipRise& screen, const char* id, int level, int gold) {
        // Keeps the order of a real reply: the record takes the new level and gold first, then the
        // screen shows the result. When `answer` returns, the stored level is therefore already
        // new while the screen may still show the old one.
        const auto rise = PanelEquipRise::applyRise(
            Value::newObject({{"params", Value::newObject({{"eqid", id}})},
                              {"data", Value::newArray({level, gold})}}));
        ASSERT_TRUE(rise);
        screen.re_equip_rise(*rise);
    }
    // The texts of a column with their y, in drawing order.
    static std::vector<std::pair<std::string, double>> rows(engine::display::Sprite& column) {
        // Children that are not text fields are skipped, so an index into the result counts texts
        // only and not the column's children.
        std::vector<std::pair<std::string, double>> out;
        for (int i = 0; i < column.numChildren(); ++i)
            if (auto* field = dynamic_cast<engine::text::TextField*>(column.getChildAt(i).get()))
                out.emplace_back(field->text(), field->y());
        return out;
    }
};

TEST_F(EquipRise, TheGainsGradeIsItsPlaceAmongTheConfiguredGainsOrderedAsNumbers) {
    const Value small = platform::Json::parse(R"({"1": 60, "2": 30, "5": 10})");
    // Ordered as text the keys would run 1, 10, 2 and give the gain of 10 grade 1. As numbers they
    // run 1, 2, 10, which gives it grade 2.
    const Value wide = platform::Json::parse(R"({"1": 60, "10": 10, "2": 30})");
    struct Case {
        const Value* gains;
        int gain;
        int grade;
    };
    // The grade is a zero-based place, so a gain of 5 in `small` is grade 2, after 1 and 2. A gain
    // that is not a key, such as 3 or 0, gives -1 and not the nearest grade.
    for (const Case& c : std::vector<Case>{{&small, 1, 0}, {&small, 2, 1}, {&small, 5, 2}, {&small, 3, -1},
                                           {&wide, 1, 0}, {&wide, 2, 1}, {&wide, 10, 2}, {&wide, 0, -1}})
        EXPECT_EQ(PanelEquipRise::riseGrade(*c.gains, c.gain), c.grade) << platform::Json::stringify(*c.gains) << " gain " << c.gain;
    // A missing table is treated like an unknown gain.
    EXPECT_EQ(PanelEquipRise::riseGrade(Value::null(), 1), -1);
}

TEST_F(EquipRise, ThePressChecksGoldThenTheLevelCapThenTheRecord) {
    // Each row breaks one or two checks, and the text that comes up tells which check ran first.
    // Item 102 with too little gold breaks both the gold and the cap check, and the gold text must
    // win.
    struct Case {
        const char* what;
        const char* id;
        int goldBelowPrice;     // gold = price - this
        bool dropRecord;
        int text;               // 0: no refusal
    };
    const std::vector<Case> cases = {
        // The cap is the player's level 30 plus the VIP row's 40.
        {"gold one below the price, at the cap too", "102", 1, false, 10023},
        {"enough gold at the cap", "102", 0, false, 90083},
        {"the record went after opening", "101", 0, true, 90084},
        {"one below the price below the cap", "101", 1, false, 10023},
    };
    GlobalData::s_mGameClassObject.reset();   // the dialogs straight to the recorder, none queued
    for (const auto& c : cases) {
        alerts.clear();
        auto screen = open(c.id);
        // The gold is derived from this price, so a price of 0 would turn "one below" into -1 and
        // make the rows meaningless.
        ASSERT_GT(screen->mPrice_num, 0) << c.what;
        // Nothing is written back to `GlobalData`: the test relies on `record` and `equips`
        // referring to the stored data itself. A deep copy here would leave the press with the old
        // gold and records.
        Value record = GlobalData::s_userData();
        // With 0 below, the gold equals the price exactly, which must count as enough.
        record.set("gold", screen->mPrice_num - c.goldBelowPrice);
        Value equips = record["my_equips"];
        const Value kept = equips[c.id];
        // Removed only after the screen was built, so the press meets a screen with a price and a
        // button but no record behind it.
        if (c.dropRecord) equips.remove(c.id);
        screen->onTRIGGERED_up();
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        // Only the first 12 bytes are looked for, so the check does not depend on what the dialog
        // adds around the text or on its later part.
        EXPECT_NE(alerts[0].find(com::pelvan::game::global::text(c.text).substr(0, 12)), std::string::npos) << c.what << ": " << alerts[0];
        // The last row uses item 101 again and needs its record back.
        if (c.dropRecord) equips.set(c.id, kept);
        screen->removeFromParent(true);
    }
}

TEST_F(EquipRise, AZeroBaseAttributeMovesTheLaterRowsUpAndTheExtraRowsStartAtTheirOwnHeight) {
    auto screen = open("201");   // chain mail: HP, physical and magic defence, no attack
    ASSERT_TRUE(screen->mBox_data);
    const auto column = rows(*screen->mBox_data);
    // Built from the same record as the screen, so the test pins the rows, their order and their
    // heights, not the attribute formulas.
    const com::pelvan::game::module::equip::Equip mail("201", GlobalData::s_userData()["my_equips"]["201"]);
    using com::pelvan::game::global::text;
    // The base rows are 34 apart: 39, 73, 107. Mail has no attack, so HP takes the first place at
    // 39. The extra rows do not go on at 141 but start at 160, then 194 and 228.
    const std::vector<std::pair<std::string, double>> expected = {
        {"Chain Mail", -170},
        {text(20079, 2), -15},
        {text(20283) + " +" + std::to_string(mail.getHpMax(2)), 39},
        {text(20285) + " +" + std::to_string(mail.getDePh(2)), 73},
        {text(20286) + " +" + std::to_string(mail.getDeMa(2)), 107},
        {text(30022) + " +" + std::to_string(mail.getFlee(2)), 160},
        {text(30024) + " +" + std::to_string(mail.getTough(2)), 194},
        {text(20273) + " " + std::to_string(mail.getPoteNow(2)), 228},
    };
    // Comparing the whole list also fails on a row too many, such as an attack of 0.
    EXPECT_EQ(column, expected);
}

TEST_F(EquipRise, TheNewColumnSlidesInForOneSecondWhileTheGameTakesNoTouches) {
    auto screen = open("101");
    // Kept to show that the price, like the level, is not renewed until the slide is over.
    const int priceBefore = screen->mPrice_num;
    answer(*screen, "101", 6, 500);
    EXPECT_EQ(GlobalData::s_userData()["my_equips"]["101"]["lv"].toNumber(), 6);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 500);
    ASSERT_TRUE(screen->mBox_dataUp);
    EXPECT_FALSE(touchable());
    // The level is text 0 in the incoming column but text 1 in the standing one, where the item's
    // name comes first.
    EXPECT_EQ(rows(*screen->mBox_dataUp)[0].first, com::pelvan::game::global::text(20079, 6));
    EXPECT_EQ(rows(*screen->mBox_data)[1].first, com::pelvan::game::global::text(20079, 5));
    EXPECT_EQ(screen->mCurr_lv, 5) << "a press meanwhile still sends the level before";
    EXPECT_EQ(screen->mPrice_num, priceBefore);
    // Thirty frames fall inside the slide, so the alpha must lie strictly between 0 and 1.
    settle(30);
    EXPECT_FALSE(touchable());
    ASSERT_TRUE(screen->mBox_dataUp);
    EXPECT_GT(screen->mBox_dataUp->alpha(), 0);
    EXPECT_LT(screen->mBox_dataUp->alpha(), 1);
    // Now 62 frames have passed, just over the slide's length. The incoming column has become the
    // standing one, `mBox_dataUp` is empty, and level and lock are settled together.
    settle(32);
    EXPECT_TRUE(touchable());
    EXPECT_FALSE(screen->mBox_dataUp);
    EXPECT_EQ(screen->mCurr_lv, 6);
    EXPECT_EQ(rows(*screen->mBox_data)[1].first, com::pelvan::game::global::text(20079, 6));
    screen->removeFromParent(true);
}

TEST_F(EquipRise, TheBannersSixthFrameAfterItLeftEndsTheLockBeforeTheSlide) {
    auto banner = std::make_shared<engine::display::Sprite>();   // never on the stage: gone at once
    std::vector<std::string> words;
    // Notes the banner's name and returns a sprite that has no parent, so the screen finds it gone
    // from the first frame on.
    stage::OverlayHooks::get().popSuperWord = [&](const std::string& name, int, double, double, double) {
        words.push_back(name);
        return banner;
    };
    auto screen = open("101");
    // From level 5 to 7 is the gain of 2.
    answer(*screen, "101", 7, 500);   // a gain of 2: grade 1
    ASSERT_EQ(words, std::vector<std::string>{"50004"});
    // Five frames must still be locked and the sixth must unlock; checking both sides pins the
    // exact frame.
    settle(5);
    EXPECT_FALSE(touchable());
    settle(1);
    EXPECT_TRUE(touchable()) << "six frames after the banner left";
    EXPECT_TRUE(screen->mBox_dataUp) << "the slide still runs";
    screen->removeFromParent(true);
}

TEST_F(EquipRise, LeavingMidSlideUnlocksTheGameButABusyOverlayEndingMidSlideDoesNot) {
    auto screen = open("101");
    answer(*screen, "101", 6, 500);
    // Ten frames in, the slide is still running, so the lock can only be given back by the removal
    // itself.
    settle(10);
    screen->removeFromParent(true);
    EXPECT_TRUE(touchable());
    // The flag alone could be true with a lock still on the books, which would upset later
    // locking, so the count is checked too.
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);

    // The first half left the record at level 6, so the answer of 7 below is again a gain of 1.
    screen = open("101");
    auto busy = std::make_shared<stage::LayoutUILoading>();
    gpu.root().addChild(busy);
    answer(*screen, "101", 7, 500);
    settle(10);
    // The overlay's end must not make the game touchable while another holder is left; a plain
    // on/off flag would fail here.
    busy->removeFromParent(true);
    EXPECT_FALSE(touchable()) << "the slide still holds its lock";
    // Seventy frames since the answer, which is past the end of the slide.
    settle(60);
    EXPECT_TRUE(touchable());
    screen->removeFromParent(true);
}

TEST_F(EquipRise, WithoutARecordOnlyTheCardShowsAndTheRecordsStayAsTheyWere) {
    const std::string before = dump();
    // No record has the id 999, so there is nothing to price or compare: the button and the value
    // panel are not built, the card is.
    auto screen = open("999");
    EXPECT_FALSE(screen->mBtn_to);
    EXPECT_FALSE(screen->mImg9_base);
    EXPECT_TRUE(screen->mCurrEquip);
    screen->removeFromParent(true);
    // An item with a record is opened as well, since only then is there an entry that the card
    // could write into.
    screen = open("101");
    EXPECT_EQ(dump(), before) << "the card's status and id stay in its view entry";
    screen->removeFromParent(true);
}

// A rise bursts over the card at twice its size, from its top-left corner plus 51 (whole units);
// off the stage, or for an item that has gone, nothing plays.
TEST_F(EquipRise, ARiseBurstsOverTheCardOnlyWhileTheScreenIsShown) {
    overlaytest::OverlayEffectRecorder effects;
    auto screen = open("101");
    ASSERT_TRUE(screen->mCurrEquip);
    screen->mCurrEquip->setX(screen->mCurrEquip->x() + 0.75);   // a fractional place is cut to whole units
    // Measured before the answer and in stage coordinates, the space in which the effect is
    // placed.
    const auto b = screen->mCurrEquip->getBounds(screen->stage());
    answer(*screen, "101", 7, 90000);
    ASSERT_EQ(effects.played.size(), 1u);
    // The sum is cut, not rounded: a card at 100.75 gives 151.75 and so 151.
    EXPECT_EQ(effects.played[0],
              (overlaytest::PlayedEffect{"E_4014", std::trunc(b.x + 51), std::trunc(b.y + 51), 2.0, -1, 1, 0}));
    EXPECT_EQ(effects.played[0].x, std::trunc(effects.played[0].x));

    // The item has gone: the gold was taken and nothing rises.
    const auto gone = PanelEquipRise::applyRise(
        Value::newObject({{"params", Value::newObject({{"eqid", "777"}})}, {"data", Value::newArray({9, 80000})}}));
    ASSERT_TRUE(gone);
    // The result is valid but names no item to show, so the count of effects must stay at 1.
    screen->re_equip_rise(*gone);
    EXPECT_EQ(effects.played.size(), 1u);

    // Passing false takes the screen off the stage without disposing of it, so it can still
    // receive the next answer; it is disposed of by hand at the end.
    screen->removeFromParent(false);
    answer(*screen, "101", 8, 70000);
    EXPECT_EQ(effects.played.size(), 1u) << "off the stage the rise shows no effect";
    screen->dispose();
}

TEST_F(EquipRise, TheTutorialArrowShowsWhileTheRiseTutorialIsDueAndNoRiseIsShown) {
    namespace global = com::pelvan::game::global;
    // The rise tutorial is due: the player wears an item of level 4 or less and has the gold.
    Value record = GlobalData::s_userData();
    // Item 201 is worn and at level 2, which meets the level limit of 4; the 100000 gold covers
    // the price.
    record.set("as_equips", platform::Json::parse(R"([["201", null, null, null, null, null]])"));
    stage::GuideTools::localGuide = platform::Json::parse(R"({"3": 100})");   // the wearing tutorial is done
    std::vector<std::pair<int, int>> arrows;
    int cleared = 0;
    std::vector<std::string> groups;
    std::function<void()> groupDone;
    auto& hooks = global::RuleHooks::get();
    hooks.addArrowhead = [&](int x, int y, int) { arrows.emplace_back(x, y); };
    hooks.clearAnimation = [&](bool) { ++cleared; };
    // Holds the follow-up back instead of running it, so the test decides when the group ends,
    // even after the screen has gone.
    hooks.checkGuide = [&](const std::string& group, std::function<void()> next) {
        groups.push_back(group);
        groupDone = std::move(next);
        return 1;
    };
    // Makes sure the setup really makes this tutorial due; otherwise the checks for a missing
    // arrow would pass for the wrong reason.
    ASSERT_EQ(stage::GuideTools::checkGuideType(true), stage::GuideTools::EQUIP_RISE_GUIDE_TYPE);

    auto screen = open("201");
    EXPECT_EQ(arrows, (std::vector<std::pair<int, int>>{{482, 764}}));
    // Level 4 is the highest that still counts, so the arrow may return after the slide.
    answer(*screen, "201", 4, 99000);
    EXPECT_EQ(arrows.size(), 1u) << "no arrow while the rise is shown";
    EXPECT_GE(cleared, 2);
    EXPECT_EQ(stage::GuideTools::localGuide["4"].toNumber(), 20) << "each rise counts toward the tutorial";
    // The group is asked for only when the slide has ended, not when the answer arrives.
    EXPECT_TRUE(groups.empty());
    settle(65);
    EXPECT_EQ(groups, std::vector<std::string>{"M4_2"});
    EXPECT_EQ(arrows.size(), 2u) << "idle again at level 4";
    ASSERT_TRUE(groupDone);
    // The end of the group draws the arrow anew, since the item is still at level 4.
    groupDone();
    EXPECT_EQ(arrows.size(), 3u);
    screen->removeFromParent(true);
    // The test still owns the screen, so the object is alive; being off the stage is what must
    // stop the arrow.
    groupDone();
    EXPECT_EQ(arrows.size(), 3u) << "the group's end does nothing once the screen went";

    // Above level 4, or without the item's record: no arrow.
    for (const char* id : {"101", "999"}) {
        // Item 101 is at level 5, one above the limit, and 999 has no record at all.
        screen = open(id);
        EXPECT_EQ(arrows.size(), 3u) << id;
        screen->removeFromParent(true);
    }
}

// The bag list of a function points the rise or wash tutorial at its first row's button, or at
// the host's tab of the tutorial's function; the change list points the spare-piece tutorial at
// its first row while the slot is empty.
TEST_F(EquipRise, TheEquipmentListsPointTheTutorialArrow) {
    namespace global = com::pelvan::game::global;
    using com::pelvan::game::ui::screen::PanelEquipInfoSelect;
    using com::pelvan::game::ui::screen::PanelEquipSelect;
    using Arrow = std::optional<std::pair<int, int>>;
    struct Case {
        const char* due;
        int funId;
        bool rows;
        Arrow arrow;
    };
    // The two tutorials differ when the list is empty: "4" on its own function 1 gives no arrow,
    // while "6" on its own function 2 falls back to the tab at 175, 154. On another function both
    // point at their tab, rows or not, and "3" gets no arrow from this list.
    for (const Case& c : std::vector<Case>{{"4", 1, true, std::pair{569, 342}},
                                           {"4", 1, false, std::nullopt},
                                           {"4", 2, true, std::pair{60, 154}},
                                           {"6", 2, true, std::pair{565, 340}},
                                           {"6", 2, false, std::pair{175, 154}},
                                           {"6", 4, true, std::pair{175, 154}},
                                           {"3", 1, true, std::nullopt}})
        EXPECT_EQ(PanelEquipSelect::guideArrow(c.due, c.funId, c.rows), c.arrow) << c.due << " " << c.funId << " " << c.rows;

    std::vector<std::pair<int, int>> arrows;
    int cleared = 0;
    auto& hooks = global::RuleHooks::get();
    hooks.addArrowhead = [&](int x, int y, int offset) {
        arrows.emplace_back(x, y);
        EXPECT_EQ(offset, 0);
    };
    hooks.clearAnimation = [&](bool) { ++cleared; };

    // The spare-piece tutorial: the change list of the leader's empty first slot points; that of
    // a filled slot does not, whatever position the hand-over names.
    using com::pelvan::game::ui::element::ZAV_TeamSet;
    Value record = GlobalData::s_userData();
    // Two team members with six empty slots each, so the spare-piece tutorial is due.
    record.set("as_equips", platform::Json::parse(R"([[null, null, null, null, null, null], [null, null, null, null, null, null]])"));
    ASSERT_EQ(stage::GuideTools::checkGuideType(true), stage::GuideTools::EQUIP_GUIDE_TYPE);
    // The slot is named by the team index 0 and the change index 0. `s_tempEquipIndex` is set to 1
    // to show that it does not decide the arrow.
    ZAV_TeamSet::s_mCurrIndex = 0;
    GlobalData::s_tempEquipIndex = 1;
    GlobalData::s_tempEquipChangeIndex = 0;
    GlobalData::s_tempEquipChangeId = "";
    auto change = std::make_shared<PanelEquipInfoSelect>();
    gpu.root().addChild(change);
    EXPECT_EQ(arrows, (std::vector<std::pair<int, int>>{{551, 248}}));
    change->removeFromParent(true);
    EXPECT_GE(cleared, 1) << "closing the change list clears the overlay";
    // The leader's slots stay empty, so the tutorial is still due, but the list now belongs to the
    // second member, whose first slot holds 103.
    ZAV_TeamSet::s_mCurrIndex = 1;
    record.set("as_equips", platform::Json::parse(R"([[null, null, null, null, null, null], ["103", null, null, null, null, null]])"));
    ASSERT_EQ(stage::GuideTools::checkGuideType(true), stage::GuideTools::EQUIP_GUIDE_TYPE);
    GlobalData::s_tempEquipIndex = 0;
    GlobalData::s_tempEquipChangeId = "103";
    change = std::make_shared<PanelEquipInfoSelect>();
    gpu.root().addChild(change);
    EXPECT_EQ(arrows.size(), 1u) << "the member's slot holds a piece";
    change->removeFromParent(true);
    // The fixture's destructor does not reset the team index, so it is done here.
    ZAV_TeamSet::resetForTests();

    // The rise tutorial: the rise list points at its first row, the wash list at the rise tab.
    record.set("as_equips", platform::Json::parse(R"([["201", null, null, null, null, null]])"));
    stage::GuideTools::localGuide = platform::Json::parse(R"({"3": 100})");
    ASSERT_EQ(stage::GuideTools::checkGuideType(true), stage::GuideTools::EQUIP_RISE_GUIDE_TYPE);
    arrows.clear();
    // The same record and tutorial serve both lists; only the function differs, and the arrows
    // must match the "4" rows of the table above.
    for (int funId : {1, 2}) {
        GlobalData::s_tempEquipFunId = funId;
        auto list = std::make_shared<PanelEquipSelect>();
        // Read after the list is built and before it goes on the stage, so the clearing is tied to
        // being shown.
        const int before = cleared;
        gpu.root().addChild(list);
        EXPECT_GT(cleared, before) << "the overlay is cleared first";
        list->removeFromParent(true);
    }
    EXPECT_EQ(arrows, (std::vector<std::pair<int, int>>{{569, 342}, {60, 154}}));
}

TEST_F(EquipRise, ClosingTellsTheListsBeneath) {
    int refills = 0;
    GlobalData::s_mEventDispatcher->addEventListener(shape::UPDATE_EQUIP_LIST_DATA,
                                                    engine::events::Listener([&] { ++refills; }));
    // An id without a record is enough, because the closing notice does not depend on the item.
    auto screen = open("999");
    screen->onTRIGGERED_closePanel(nullptr);
    // Exactly one notice: a second would make the lists refill twice.
    EXPECT_EQ(refills, 1);
    screen->removeFromParent(true);
}

}  // namespace

namespace {

TEST_F(EquipRise, PictureOfTheRisePopUpMidSlide) {
    using com::pelvan::game::ui::screen::PanelPopHost;
    auto pops = std::make_shared<engine::display::Sprite>();
    // The lambda holds `pops` by value, so the layer lives as long as the hook does.
    PanelPopHost::get().openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& panel) {
        pops->addChild(panel);
        return 1;
    };
    PanelPopHost::get().closePopForPanel = [pops](int, PanelPopHost::Done) { pops->removeChildren(0, -1, true); };
    showScreenInTheGame("center_main");
    settle(5);
    // The layer is drawn at half size and 55 units down; the stored picture depends on these
    // numbers.
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    pops->setY(55);
    gpu.root().addChild(pops);
    GlobalData::s_tempEquipCurrSelected = "101";
    showScreen("equip_fun_rise");
    settle(10);
    ASSERT_EQ(pops->numChildren(), 1);
    // A plain pointer: the layer owns the screen, so it must not be used after the children are
    // removed below.
    auto* screen = dynamic_cast<PanelEquipRise*>(pops->getChildAt(0).get());
    ASSERT_TRUE(screen);
    answer(*screen, "101", 7, 500);
    // After 45 frames the slide is still under way, so the picture holds both columns. A change in
    // the slide's timing changes the picture.
    settle(45);
    compareFrame("com/equip-rise.png");
    // Disposing of the pop-up mid-slide has to give the touch lock back, as the next check shows.
    pops->removeChildren(0, -1, true);
    EXPECT_TRUE(touchable());
}

}  // namespace
