// The wash pop-up over the default scenario's tables: the price labels, options the balance does
// not cover, opening on another item's pending result (its option, the alert, save and back), the
// change cells, the halo a ten-wash adds, the tutorial arrow, the no-item view and the player's
// records left as they were when the pop-up opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelEquipWash.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/stage/OverlayEffectRecorder.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"
#include "support/TouchReaches.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::text;
using com::pelvan::game::ui::screen::PanelEquipWash;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

struct EquipWash : screentest::ScreenFixture {
    // The body text of each alert in the order shown. Tests clear it between steps so that a size
    // check covers one step only.
    std::vector<std::string> alerts;
    // Members are built before the constructor's body runs, so the reset of s_mGameClassObject
    // there comes after the Game exists.
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();

    EquipWash() {
        useScenarioConfiguration();
        Value simple = GlobalData::s_mConfig_simple;
        // 5 marks a wash and star; coins 10 + 20 a star; halo needs 100 x 2^lv x star, 10 a mark
        // wash, 90 a coin wash, at most level 5.
        simple.set("equip_config", Value::newArray({100, 0.1, 1, 1, 2, 100, 0, 5, 10, 20, 3, 0, -1}));
        simple.set("equipwash", Value::newArray({100, 2, 10, 90, 0.05, 5}));
        GlobalData::s_mConfig_simple = simple;
        com::pelvan::game::command::equip::EquipManager::clear();
        GlobalData::s_mGameClassObject.reset();   // the dialogs straight to the recorder
        // None of the three items has a halo, and the coin wash count starts at 4, so later totals
        // can be worked out from these values.
        GlobalData::s_userData(platform::Json::parse(R"({
            "lv": 30, "mark": 1000, "coin": 1000, "attrs": {}, "records": {"coin_wash_count": 4},
            "my_equips": {
                "101": {"eid": "E_1101_3", "lv": 5, "new_4attrs": {"hit": 2, "crit": 1}},
                "201": {"eid": "E_3101_2", "lv": 2, "new_4attrs": {"flee": 1, "tough": 2}},
                "102": {"eid": "E_1102_2", "lv": 3, "new_4attrs": {"hit": 4}}
            }
        })"));
        // The factory records the text and hands back an empty sprite, so a caller that wants a
        // display object gets one.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                auto) -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
    }
    // The factory captures this fixture by pointer and sits in a static, so it has to be removed
    // before the fixture is destroyed.
    ~EquipWash() override {
        GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::game::command::equip::EquipManager::clear();
    }
    // The selection must be set before the screen is made and shown, because that is how the
    // screen learns its item. The root keeps a reference too, so each test removes the screen
    // itself at the end.
    std::shared_ptr<PanelEquipWash> open(const char* id) {
        GlobalData::s_tempEquipCurrSelected = id;
        auto screen = std::make_shared<PanelEquipWash>();
        gpu.root().addChild(screen);
        return screen;
    }
    // Writes the same four keys that applyWash stores for a pending result. Call it before open()
    // so that the screen starts in the pending state.
    static void setPending(const char* eqid, const char* ttype, int num, const char* status) {
        Value attrs = GlobalData::s_userData()["attrs"];
        attrs.set("equip_forge", Value::newObject({{"eqid", eqid}, {"ttype", ttype}, {"num", num},
                                                   {"save_status", platform::Json::parse(status)}}));
    }
    // Covers the item records only. Balances and the pending result are left out, so a test can
    // change those and still compare the items.
    static std::string dump() { return platform::Json::stringify(GlobalData::s_userData()["my_equips"]); }
    // The options are ordered mark x1, coin x1, mark x10, coin x10.
    static std::string label(const PanelEquipWash& screen, int i) {
        return screen.mArr_price[static_cast<std::size_t>(i)]->label()->text();
    }
    // Compares only the first 12 bytes of the text, so an alert that differs further on still
    // counts. A cut inside a multi-byte character does no harm, as the search is by bytes as well.
    bool saw(int id) const {
        const std::string wanted = text(id).substr(0, 12);
        for (const auto& a : alerts)
            if (a.find(wanted) != std::string::npos) return true;
        return false;
    }
};

TEST_F(EquipWash, ThePriceLabelsFollowTheStarsAndTheConfiguration) {
    auto screen = open("101");   // three stars
    ASSERT_EQ(screen->mArr_price.size(), 4u);
    // Marks: 5 x 3 stars = 15 for one wash, and 150 for ten.
    EXPECT_EQ(label(*screen, 0), "15 " + text(20272) + text(90563));
    // Coins: 10 + 20 x 3 stars = 70 for one wash, and 700 for ten.
    EXPECT_EQ(label(*screen, 1), "70 " + text(20149) + text(90563));
    EXPECT_EQ(label(*screen, 2), "150 " + text(20272) + text(90564));
    EXPECT_EQ(label(*screen, 3), "700 " + text(20149) + text(90564));
    // A tap on an option's words picks it as a tap on its picture does.
    for (const auto& option : screen->mArr_price)
        EXPECT_TRUE(zavtest::touchReaches(gpu.root(), *option, 0.7, 0.5)) << option->name();
    EXPECT_TRUE(screen->mBtn_wash->visible());
    EXPECT_FALSE(screen->mBtn_wash->enabled()) << "no option chosen yet";
    EXPECT_FALSE(screen->mBtn_save->visible());
    EXPECT_FALSE(screen->mBtn_back->visible());
    screen->removeFromParent(true);
}

TEST_F(EquipWash, AnOptionTheBalanceDoesNotCoverIsRefusedAndTheChoiceBeforeStays) {
    Value user = GlobalData::s_userData();
    user.set("mark", 100);   // one mark wash (15), not ten (150)
    user.set("coin", 100);   // one coin wash (70), not ten (700)
    auto screen = open("101");
    // 15 marks fit in the balance of 100, so this choice is accepted and becomes the one that the
    // refusals below must leave alone.
    screen->selectRadio(0, true);
    ASSERT_FALSE(screen->mCurr_selectPrice.isNullish());
    EXPECT_TRUE(screen->mBtn_wash->enabled());
    struct Case {
        int option;
        std::string shown;   // in the refusal: the marks text, or the coin dialog's price
    };
    // Ten washes cost 150 marks or 700 coins against 100 of each. The two currencies are refused
    // with different dialogs, so each row names the text to look for.
    for (const Case& c : std::vector<Case>{{2, text(90080)}, {3, "700"}}) {
        alerts.clear();
        screen->selectRadio(c.option, true);
        // Checked for both refusals: the choice is still one mark wash, not an empty choice and
        // not the refused option.
        EXPECT_EQ(screen->mCurr_selectPrice["type"].toString(), "mark") << c.option;
        EXPECT_EQ(screen->mCurr_selectPrice["num"].toNumber(), 1) << c.option;
        ASSERT_EQ(alerts.size(), 1u) << c.option;
        EXPECT_NE(alerts[0].find(c.shown), std::string::npos) << c.option << ": " << alerts[0];
        EXPECT_EQ(screen->mShownOption, 0) << "the refused option keeps the unchosen picture";
    }
    alerts.clear();
    // With an option chosen, a tap on the disabled button says nothing. The same tap after the
    // choice is cleared gives the single alert counted below.
    screen->pressButton(PanelEquipWash::BTN_NAME_WASH, false);
    screen->mCurr_selectPrice = Value::null();
    screen->pressButton(PanelEquipWash::BTN_NAME_WASH, false);
    ASSERT_EQ(alerts.size(), 1u) << "a tap on the disabled button without an option explains only that";
    EXPECT_TRUE(saw(90082));
    screen->removeFromParent(true);
}

TEST_F(EquipWash, OpeningOnAnotherItemsPendingResultShowsThatItemItsOptionAndSaveAndBack) {
    // The pending result belongs to 201 while the screen is opened for 101, so the pending item
    // has to win over the selection.
    setPending("201", "coin", 10, R"({"hit": 0, "flee": 3, "crit": 1, "tough": -2})");
    const std::string before = dump();
    auto screen = open("101");
    EXPECT_EQ(screen->mCurr_eid, "201");
    // The card's data carries an id key that the stored records do not have. The comparison with
    // the earlier dump shows that it was not written back to them.
    EXPECT_EQ(screen->mCurrEquip->data()["id"].toString(), "201");
    EXPECT_EQ(alerts.size(), 1u) << "the pending alert once";
    EXPECT_TRUE(saw(10061));
    EXPECT_EQ(screen->mCurr_selectPrice["type"].toString(), "coin");
    EXPECT_EQ(screen->mCurr_selectPrice["num"].toNumber(), 10);
    // Ten coin washes are the last of the four options, hence index 3.
    EXPECT_EQ(screen->mShownOption, 3) << "the pending option is marked";
    EXPECT_FALSE(screen->mBtn_wash->visible());
    EXPECT_TRUE(screen->mBtn_save->visible());
    EXPECT_TRUE(screen->mBtn_back->visible());
    EXPECT_EQ(dump(), before) << "the card's keys stay in its view entry";

    // Chain mail owns flee and tough: a flee +3 (green), c tough -2 (red), b the potential spent
    // (-2, red), d the other two (+1, red).
    struct Cell {
        int index;
        const char* shown;
        std::uint32_t colour;
    };
    // The four changes sum to 0 + 3 + 1 - 2 = 2, which the potential pays for, so cell 1 shows -2.
    // Hit and crit are the attributes the item does not own, so cell 3 shows 0 + 1 = +1. A rise
    // there counts as a loss, which is why it is red.
    for (const Cell& c : std::vector<Cell>{{0, "+3", PanelEquipWash::GAIN_COLOUR},
                                           {2, "-2", PanelEquipWash::LOSS_COLOUR},
                                           {1, "-2", PanelEquipWash::LOSS_COLOUR},
                                           {3, "+1", PanelEquipWash::LOSS_COLOUR}}) {
        EXPECT_EQ(screen->mChange[c.index]->text(), c.shown) << c.index;
        EXPECT_EQ(screen->mChange[c.index]->color(), c.colour) << c.index;
    }
    // A reverse search limited to position 0 matches only at the start, so these lines test the
    // prefix and leave the value after it open.
    EXPECT_EQ(screen->mCell[0]->text().rfind(text(30022), 0), 0u);
    EXPECT_EQ(screen->mCell[2]->text().rfind(text(30024), 0), 0u);
    // The potential and the others' sum follow their words and the full-width colon; the title
    // is the two words as they stand, one after the other.
    EXPECT_EQ(screen->mCell[1]->text().rfind(text(20273) + "：", 0), 0u) << screen->mCell[1]->text();
    EXPECT_EQ(screen->mCell[3]->text().rfind(text(20321) + "：", 0), 0u) << screen->mCell[3]->text();
    ASSERT_TRUE(screen->mTxt_titile);
    EXPECT_EQ(screen->mTxt_titile->text(), text(20006) + text(20260));

    alerts.clear();
    // While a result is pending, another option is refused with its own alert and the pending
    // option stays chosen.
    screen->selectRadio(0, true);
    EXPECT_TRUE(saw(90113));
    EXPECT_EQ(screen->mCurr_selectPrice["type"].toString(), "coin");

    // The data is changed first and the screen told second, as the screen redraws from the user
    // data. In the other order it would still find the pending result.
    ASSERT_TRUE(PanelEquipWash::applyWashCancel(Value::newObject({{"data", 1}})));
    screen->re_equip_wash_cancel();
    EXPECT_TRUE(screen->mBtn_wash->visible());
    EXPECT_TRUE(screen->mBtn_wash->enabled()) << "the pending option stays chosen";
    EXPECT_FALSE(screen->mBtn_save->visible());
    // The screen was opened with 101 selected, yet the selection now names the item whose result
    // was pending.
    EXPECT_EQ(GlobalData::s_tempEquipCurrSelected, "201");
    EXPECT_TRUE(GlobalData::s_userData()["attrs"]["equip_forge"].isNull());
    EXPECT_EQ(screen->mChange[0]->text(), "");
    screen->removeFromParent(true);
}

TEST_F(EquipWash, ChangeCellsStayEmptyForTextsAndTheSpentCellForNoGain) {
    // The hit change is a text on purpose. It must neither be shown nor enter any of the sums.
    setPending("102", "mark", 1, R"({"hit": "x", "flee": -1, "crit": 0, "tough": -1})");
    auto screen = open("102");   // the axe owns hit only
    EXPECT_EQ(screen->mChange[0]->text(), "") << "a text is no change";
    EXPECT_EQ(screen->mCell[2]->text(), text(20321) + " +0") << "no second attribute";
    EXPECT_EQ(screen->mChange[2]->text(), "");
    // With the text left out, -1 + 0 - 1 = -2. The potential cell is filled only when the changes
    // add up to a gain, so it stays empty.
    EXPECT_EQ(screen->mChange[1]->text(), "") << "the changes sum to -2";
    // Flee, crit and tough are all foreign to this item: -1 + 0 - 1 = -2. A fall in the others is
    // good for the item, so it takes the gain colour.
    EXPECT_EQ(screen->mChange[3]->text(), "-2");
    EXPECT_EQ(screen->mChange[3]->color(), PanelEquipWash::GAIN_COLOUR);
    screen->removeFromParent(true);
}

TEST_F(EquipWash, ATenWashCrossesTwoHaloLevelsAndTheTopLevelStaysFull) {
    // Three stars: level 0 needs 300, level 1 600; ten coin washes add 10 x 90 = 900.
    auto washed = PanelEquipWash::applyWash(platform::Json::parse(R"({
        "params": {"eqid": "101", "ttype": "coin", "num": 10},
        "data": [300, {"hit": 1, "flee": 0, "crit": 0, "tough": 0}]})"));
    ASSERT_TRUE(washed);
    const Value halo = GlobalData::s_userData()["my_equips"]["101"]["halo"];
    // 900 - 300 leaves 600 at level 1, and 600 - 600 leaves 0 at level 2. One wash request can
    // therefore cross several levels, and reaching the need exactly is enough.
    EXPECT_EQ(halo["lv"].toNumber(), 2) << "900 experience: 300 for level 1, 600 for level 2";
    EXPECT_EQ(halo["exp"].toNumber(), 0);
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 300);
    // The count grows by the number of washes and not by one for the request: 4 + 10 = 14.
    EXPECT_EQ(GlobalData::s_userData()["records"]["coin_wash_count"].toNumber(), 14);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["equip_forge"]["eqid"].toString(), "101");

    Value record = GlobalData::s_userData()["my_equips"]["101"];
    // Level 5 is the highest level in this configuration.
    record.set("halo", Value::newObject({{"lv", 5}, {"exp", 0}}));
    Value attrs = GlobalData::s_userData()["attrs"];
    // The first wash left its result pending. It has to go before open(), or the screen would
    // start with save and back.
    attrs.set("equip_forge", Value::null());
    auto screen = open("101");
    // A result object that names only one attribute is accepted. This wash is applied after the
    // screen opened, so the screen shows it only once re_equip_wash is called.
    ASSERT_TRUE(PanelEquipWash::applyWash(platform::Json::parse(R"({
        "params": {"eqid": "101", "ttype": "mark", "num": 10},
        "data": [120, {"hit": 1}]})")));
    screen->re_equip_wash({"101", false});
    EXPECT_EQ(GlobalData::s_userData()["mark"].toNumber(), 120);
    EXPECT_EQ(GlobalData::s_userData()["my_equips"]["101"]["halo"]["lv"].toNumber(), 5);
    // Ten mark washes would add 10 x 10 = 100, but at the top level nothing is added.
    EXPECT_EQ(GlobalData::s_userData()["my_equips"]["101"]["halo"]["exp"].toNumber(), 0);
    auto* bar = dynamic_cast<com::pelvan::display::ProgressBar*>(
        screen->mBox_exp->getChildByName(PanelEquipWash::BAR_NAME_PROGRESS).get());
    ASSERT_TRUE(bar);
    EXPECT_TRUE(screen->mBox_exp->visible());
    // The bar is full although the stored experience is 0, so the top level cannot be drawn from
    // experience divided by need.
    EXPECT_DOUBLE_EQ(bar->ratio(), 1.0);
    EXPECT_FALSE(screen->mBtn_wash->visible()) << "the wash left a pending result";
    screen->removeFromParent(true);
}

// A wash glows over the card, from its top-left corner plus 51 (whole units), after its sound; a
// save shines at the corner plus (51, 41); a cancel shows nothing; off the stage nothing plays.
TEST_F(EquipWash, AWashAndASaveGlowOverTheCardOnlyWhileTheScreenIsShown) {
    struct Case {
        const char* step;
        const char* effect;   // nullptr: none
        double dy;
    };
    for (const Case& c : std::vector<Case>{{"wash", "E_4005", 51}, {"save", "strong_mc", 41}, {"cancel", nullptr, 0}}) {
        SCOPED_TRACE(c.step);
        // A new recorder for each step starts with an empty list, so the counts below belong to
        // this step alone.
        overlaytest::OverlayEffectRecorder effects;
        // The applyWash call of the step before left a pending result in the shared user data.
        // Without this removal the next screen would open on it.
        Value(GlobalData::s_userData()["attrs"]).remove("equip_forge");
        auto screen = open("101");
        ASSERT_TRUE(screen->mCurrEquip);
        // The half unit gives the card a fractional position, so that dropping the fraction makes
        // a difference. A corner at 100.5, for instance, gives 151.5 and must be played at 151.
        screen->mCurrEquip->setY(screen->mCurrEquip->y() + 0.5);
        // The bounds are taken after the move and in stage coordinates, which are the ones the
        // effect is placed in.
        const auto b = screen->mCurrEquip->getBounds(screen->stage());
        const auto washed = PanelEquipWash::applyWash(platform::Json::parse(R"({
            "params": {"eqid": "101", "ttype": "mark", "num": 1},
            "data": [990, {"hit": 1, "flee": 0, "crit": 0, "tough": 0}]})"));
        ASSERT_TRUE(washed);
        // Only the screen's handlers run here. The data is not applied again, so the same step can
        // be repeated once the screen is off the stage.
        auto play = [&] {
            const std::string step = c.step;
            if (step == "wash") screen->re_equip_wash(*washed);
            else if (step == "save") screen->re_equip_wash_save();
            else screen->re_equip_wash_cancel();
        };
        play();
        if (!c.effect) {
            EXPECT_TRUE(effects.played.empty());
        } else {
            ASSERT_EQ(effects.played.size(), 1u);
            EXPECT_EQ(effects.played[0],
                      (overlaytest::PlayedEffect{c.effect, std::trunc(b.x + 51), std::trunc(b.y + c.dy), 1.2, -1, 1, 0}));
        }
        // The effects are counted before the screen is removed, so the repeated step must add
        // none, whether the step showed one or not.
        const std::size_t shown = effects.played.size();
        // The false keeps the screen usable after its removal, so its handlers can be called once
        // more. That is why dispose() is called by hand at the end.
        screen->removeFromParent(false);
        play();
        EXPECT_EQ(effects.played.size(), shown) << "off the stage nothing plays";
        screen->dispose();
    }
}

TEST_F(EquipWash, TheTutorialArrowPointsByTheState) {
    struct Case {
        bool item, pending, chosen;
        int x, y;
    };
    // The first row also sets pending and chosen, so the lack of an item has to be decided before
    // either of them.
    for (const Case& c : std::vector<Case>{{false, true, true, 320, 450},
                                           {true, true, false, 463, 774},
                                           {true, false, false, 119, 588},
                                           {true, false, true, 325, 774}})
        EXPECT_EQ(PanelEquipWash::guideArrow(c.item, c.pending, c.chosen), std::make_pair(c.x, c.y))
            << c.item << c.pending << c.chosen;
}

TEST_F(EquipWash, WithoutARecordOnlyTheCardShowsAndClosingTellsTheListsBeneath) {
    int refills = 0;
    GlobalData::s_mEventDispatcher->addEventListener(shape::UPDATE_EQUIP_LIST_DATA,
                                                    engine::events::Listener([&] { ++refills; }));
    const std::string before = dump();
    // No record has this id. The widgets that need one are never made and stay null, so code that
    // uses them must check first.
    auto screen = open("999");
    EXPECT_TRUE(screen->mCurrEquip);
    EXPECT_FALSE(screen->mBtn_wash);
    EXPECT_FALSE(screen->mBox_att);
    EXPECT_FALSE(screen->mBox_exp);
    EXPECT_FALSE(screen->mCurrEquip->data()["score"].toBoolean());
    // The handler is called directly with a null event, so it must not read the event. One close
    // must send the list update exactly once.
    screen->onTRIGGERED_closePanel(nullptr);
    EXPECT_EQ(refills, 1);
    screen->removeFromParent(true);
    // Looking up an unknown id must not create an empty record for it.
    EXPECT_EQ(dump(), before);
}

TEST_F(EquipWash, TheCoinShopClosingRefreshesTheCoinLine) {
    auto screen = open("101");
    ASSERT_TRUE(screen->_coinT);
    Value user = GlobalData::s_userData();
    // The balance is written before the event is sent, because the event carries no amount and the
    // coin line reads the stored value.
    user.set("coin", 4321);
    GlobalData::s_mEventDispatcher->dispatchEventWith(com::pelvan::game::events::MainEvent::UPDATE_COIN);
    // Only the digits are searched for, so any other text in the line does not matter.
    EXPECT_NE(screen->_coinT->textField2()->text().find("4321"), std::string::npos);
    screen->removeFromParent(true);
    // Sent again after the screen has been removed and disposed. Nothing is checked afterwards:
    // the test passes if the event does not reach a dead screen and crash.
    GlobalData::s_mEventDispatcher->dispatchEventWith(com::pelvan::game::events::MainEvent::UPDATE_COIN);
}

}  // namespace
