// The magic pop-up over the default scenario's tables: the colour buttons a magic list opens and
// their row's centring; the magic summary; the spend's dialogs (too little dust offers the sell
// screen, the first spend asks once per screen); the reply (only a data object changes the record
// and the dust; the ring turns only for a new set symbol); the gem ring's placement and turns; the
// set-bonus dialog (an item nobody wears counts itself alone); the no-item view; a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ItemMagicIcon.h"
#include "com/pelvan/game/ui/element/ZAV_MagicButton.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelEquipMagic.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ItemMagicIcon;
using com::pelvan::game::ui::element::ZAV_MagicButton;
using com::pelvan::game::ui::screen::PanelEquipMagic;
using platform::Value;
using screentest::GlobalData;
namespace global = com::pelvan::game::global;

constexpr double PI = std::numbers::pi;

// Keeps the button group with the texts, so a test can check which buttons a dialog offers and
// call them itself.
struct Alert {
    std::string title;
    std::string info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
};

// Sets the dust tables and a player with two teams, whose symbols are laid out so that counting
// the wrong team gives another result. Tests open the pop-up by item id and hand replies straight
// to applyAddMagic and re_add_magic.
struct EquipMagic : screentest::ScreenFixture {
    std::vector<Alert> alerts;

    EquipMagic() {
        useScenarioConfiguration();
        Value simple = GlobalData::s_mConfig_simple;
        // The costs of colours 0 to 3 are 10, 20, 30 and 40. They differ on purpose here, so a
        // cost read for the wrong colour shows.
        simple.set("dust", platform::Json::parse(
                               R"({"max": [100, 100, 100, 100], "add_magic": [[10, 20, 30, 40]], "symp": [[1, 2, 3, 4], [5, 10]]})"));
        GlobalData::s_mConfig_simple = simple;
        com::pelvan::game::command::equip::EquipManager::clear();
        // 101 is worn at position 1 with two more pieces of symbol 2 (301, 401); 102 is worn by
        // nobody, with symbol 2 as well; position 0 wears three pieces of symbol 2 of its own.
        GlobalData::s_userData(platform::Json::parse(R"({
            "lv": 30, "gold": 1000,
            "attrs": {"dust": [10, 5, 0, 40]},
            "as_equips": [["501", "502", "503", null, null, null], ["101", null, "301", "401", null, null]],
            "my_equips": {
                "101": {"eid": "E_1101_3", "lv": 5, "symp": 0, "magic": [3, 0, 2, 0]},
                "102": {"eid": "E_1102_2", "lv": 3, "symp": 2, "magic": [0, 0, 0, 0]},
                "103": {"eid": "E_1103_4", "lv": 1, "symp": -1, "magic": [4, 0, 0, 0]},
                "301": {"eid": "E_3101_2", "lv": 1, "symp": 0},
                "401": {"eid": "E_1103_4", "lv": 1, "symp": 0},
                "501": {"eid": "E_1103_4", "lv": 1, "symp": 2},
                "502": {"eid": "E_1103_4", "lv": 1, "symp": 2},
                "503": {"eid": "E_1103_4", "lv": 1, "symp": 2}
            }
        })"));
        // Records title, text and buttons. The lambda holds the fixture's address, and the
        // destructor clears it.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group)
            -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back({title, info, std::move(group)});
            return nullptr;
        };
    }
    ~EquipMagic() override {
        GlobalFunction::s_alertFactory = nullptr;
        // One test installs an arrow hook that refers to a local counter; the reset keeps it from
        // being called after that test.
        global::RuleHooks::resetForTests();
        com::pelvan::game::command::equip::EquipManager::clear();
    }
    // The item is named through the shared selection before the panel is built. The panel stays on
    // the stage, so each test removes it when it is done.
    std::shared_ptr<PanelEquipMagic> open(const char* id) {
        GlobalData::s_tempEquipCurrSelected = id;
        auto screen = std::make_shared<PanelEquipMagic>();
        gpu.root().addChild(screen);
        return screen;
    }
    static std::string dump() { return platform::Json::stringify(GlobalData::s_userData()["my_equips"]); }
    static std::string dust() { return platform::Json::stringify(GlobalData::s_userData()["attrs"]["dust"]); }
    // One angle per gem, in the order of the gems and not of their places, so two lists can be
    // compared gem by gem.
    static std::vector<double> angles(const PanelEquipMagic& screen) {
        std::vector<double> out;
        for (const auto& gem : screen.mArr_icon) out.push_back(gem->radian());
        return out;
    }
    // Collects the direct children that are text fields; texts inside nested boxes, such as the
    // magic summary, are left out.
    static std::vector<std::string> texts(engine::display::Sprite& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.numChildren(); ++i)
            if (auto* field = dynamic_cast<engine::text::TextField*>(box.getChildAt(i).get())) out.push_back(field->text());
        return out;
    }
};

// Colour 0 needs nothing before it. With magic [3, 0, 2, 0] colour 1 opens through the 3, colour 2
// stays shut because colour 1 has 0, and colour 3 opens through the 2.
TEST_F(EquipMagic, AColourOpensOnceTheColourBeforeItHasMagicAndTheRowIsCentredByItsCount) {
    struct Case {
        const char* magic;
        std::vector<int> colours;
    };
    for (const Case& c : std::vector<Case>{{"[0, 0, 0, 0]", {0}}, {"[3, 0, 2, 0]", {0, 1, 3}}, {"[1, 1, 1, 1]", {0, 1, 2, 3}}})
        EXPECT_EQ(PanelEquipMagic::shownColours(platform::Json::parse(c.magic)), c.colours) << c.magic;

    const double w = GlobalData::s_mStageWidth;
    // 102 has no magic and shows one button; 101 has [3, 0, 2, 0] and shows three, with a gap in
    // the colours.
    for (const char* id : {"102", "101"}) {
        auto screen = open(id);
        ASSERT_TRUE(screen->mBox_team);
        std::vector<std::pair<int, double>> buttons;
        for (int i = 0; i < screen->mBox_team->numChildren(); ++i) {
            auto* button = dynamic_cast<ZAV_MagicButton*>(screen->mBox_team->getChildAt(i).get());
            ASSERT_TRUE(button);
            buttons.emplace_back(button->mIndex, button->x());
        }
        if (std::string(id) == "102") {
            EXPECT_EQ(buttons, (std::vector<std::pair<int, double>>{{0, 0}}));
            // The row starts at half of the stage width less 150 for each button after the first:
            // nothing is taken off for one button, and 300 for three.
            EXPECT_EQ(screen->mBox_team->x(), std::trunc(w * 0.5));
        } else {
            // Colour 3 takes the third place: at 450 it would stand past the frame's right edge.
            EXPECT_EQ(buttons, (std::vector<std::pair<int, double>>{{0, 0}, {1, 150}, {3, 300}}));
            EXPECT_LE(screen->mBox_team->x() + buttons.back().second + 70, w);
            EXPECT_EQ(screen->mBox_team->x(), std::trunc((w - 300) * 0.5));
        }
        screen->removeFromParent(true);
    }
}

TEST_F(EquipMagic, TheSummaryPutsEvenColoursInTheFirstColumnAndSumsHpAndAttack) {
    // Colour 1 has no magic and gets no icon, so the second column holds colour 3 alone.
    auto box = PanelEquipMagic::getMagicUIs(0, platform::Json::parse("[4, 0, 6, 2]"), false);
    std::vector<engine::display::Image*> icons;
    // Plain pointers into the box's children, usable as long as the box is held.
    std::vector<engine::text::TextField*> fields;
    for (int i = 0; i < box->numChildren(); ++i) {
        if (auto* icon = dynamic_cast<engine::display::Image*>(box->getChildAt(i).get())) icons.push_back(icon);
        if (auto* field = dynamic_cast<engine::text::TextField*>(box->getChildAt(i).get())) fields.push_back(field);
    }
    ASSERT_EQ(icons.size(), 3u) << "colours 0, 2 and 3, colour 2 over colour 0";
    const double iconW = icons[2]->width();
    EXPECT_EQ(icons[0]->x(), 0);
    EXPECT_EQ(icons[1]->x(), 0);
    // The second column starts 109 points after the first column's icon.
    EXPECT_EQ(icons[2]->x(), iconW + 109);
    ASSERT_EQ(fields.size(), 2u);
    // The even colours add up to 4 + 6 = 10 in the first column.
    EXPECT_EQ(fields[0]->text(), global::text(20283) + "+10");
    EXPECT_EQ(fields[0]->x(), iconW);
    EXPECT_EQ(fields[0]->y(), -2);
    // The odd colours give 0 + 2 = 2 in the second column.
    EXPECT_EQ(fields[1]->text(), global::text(20284) + "+2");
    // The text follows its icon: the column's start at iconW + 109, and one more icon width.
    EXPECT_EQ(fields[1]->x(), 2 * iconW + 109);
    // Neither zero nor a negative value is shown; with no colour left the box has neither icons
    // nor sums.
    EXPECT_EQ(PanelEquipMagic::getMagicUIs(0, platform::Json::parse("[0, -3, 0, 0]"), false)->numChildren(), 0);

    // Without a set symbol the text block shows the name and the level only.
    auto screen = open("103");
    // Item 103 has magic but the symbol -1, and its summary is left out.
    EXPECT_EQ(texts(*screen->mBox_data).size(), 2u);
    EXPECT_EQ(screen->mBox_data->numChildren(), 2);
    screen->removeFromParent(true);
    screen = open("101");
    EXPECT_EQ(screen->mBox_data->numChildren(), 3) << "name, level and the summary";
    screen->removeFromParent(true);
}

TEST_F(EquipMagic, TooLittleDustOffersTheSellScreenAndTheFirstSpendAsksOnce) {
    auto screen = open("101");
    // Colour 1 costs 20 and the player has 5; colour 0 costs 10 and the player has exactly 10.
    screen->toMagic(1);
    ASSERT_EQ(alerts.size(), 1u);
    // The message names the cost of colour 1, which is 20, and its dust by name.
    EXPECT_NE(alerts[0].info.find("20"), std::string::npos);
    EXPECT_NE(alerts[0].info.find("Blue dust"), std::string::npos);
    // An assertion, since the checks after it read the group.
    ASSERT_TRUE(alerts[0].group && alerts[0].group->ok && alerts[0].group->no);
    EXPECT_EQ(alerts[0].group->aid, std::optional<std::string>("A_1098_6"));
    // The dialog about missing dust does not count as the first question, so that one is still to
    // come.
    EXPECT_FALSE(screen->mStatus_toMagic) << "no question was asked";

    screen->toMagic(0);
    // Having exactly the 10 dust that colour 0 costs is enough: this alert is the question and not
    // the offer to sell.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].info.find(global::text(90193)), std::string::npos) << "the colour's button text";
    EXPECT_TRUE(screen->mStatus_toMagic) << "set before the player answers";
    alerts[1].group->no();
    EXPECT_TRUE(screen->mStatus_toMagic) << "a no counts as well (the gateway test sends the next spend)";
    screen->removeFromParent(true);

    // A new screen asks again.
    screen = open("101");
    // The mark belongs to the panel object and not to the player, so it starts unset again.
    EXPECT_FALSE(screen->mStatus_toMagic);
    screen->removeFromParent(true);
}

TEST_F(EquipMagic, OnlyADataObjectChangesTheRecordAndTheDust) {
    const std::string records = dump();
    // Apart from missing and null data these are a number, a list and a string; the list matters
    // because it is no record although it has entries.
    for (const char* reply : {R"({})", R"({"data": null})", R"({"data": 1})", R"({"data": [1, 2]})", R"({"data": "E_1101_3"})"}) {
        EXPECT_FALSE(PanelEquipMagic::applyAddMagic(platform::Json::parse(reply), "101", 0, 10)) << reply;
        EXPECT_EQ(dump(), records) << reply;
        // The cost of 10 would fit the dust of colour 0 exactly, so any deduction would show here.
        EXPECT_EQ(dust(), "[10,5,0,40]") << reply;
    }
    const auto added = PanelEquipMagic::applyAddMagic(
        platform::Json::parse(R"({"data": {"eid": "E_1101_3", "lv": 5, "symp": 2, "magic": [4, 0, 2, 0]}})"), "101", 3, 40);
    ASSERT_TRUE(added);
    // The symbol from before is kept in the result because the record is already replaced when the
    // ring has to decide whether to turn.
    EXPECT_EQ(added->sympBefore, 0);
    EXPECT_EQ(added->sympAfter, 2);
    // Colour 3 had 40 and the spend cost 40; the other colours are untouched.
    EXPECT_EQ(dust(), "[10,5,0,0]") << "exactly the dust there was";
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["my_equips"]["101"]),
              R"({"eid":"E_1101_3","lv":5,"symp":2,"magic":[4,0,2,0]})")
        << "the record is replaced whole";
}

// The expected numbers fit x = 195 sin a, y = 40 + 30 cos a and scale = 0.9 + 0.3 cos a. For slot
// 1, at 72 degrees, that makes 185.5, 49.3 and 0.993. Slots 4 and 3 mirror slots 1 and 2, with x
// negative.
TEST_F(EquipMagic, GemsStandOnAFlatEllipseLargestAndBrightestInFront) {
    struct Case {
        int slot;
        double x, y, scale;
        int grey;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 70, 1.2, 244},
                                           {1, 185.5, 49.3, 0.993, 190},
                                           {2, 114.6, 15.7, 0.657, 103},
                                           {3, -114.6, 15.7, 0.657, 103},
                                           {4, -185.5, 49.3, 0.993, 190}}) {
        // Five slots share the full circle, 72 degrees apart, with slot 0 in front at angle 0.
        const auto at = ItemMagicIcon::place(c.slot * 2 * PI / 5);
        EXPECT_NEAR(at.x, c.x, 0.05) << c.slot;
        EXPECT_NEAR(at.y, c.y, 0.05) << c.slot;
        EXPECT_NEAR(at.scale, c.scale, 0.0005) << c.slot;
        EXPECT_EQ(at.grey, c.grey) << c.slot;
    }
    // Made at angle 0, so the gem must show the values of the front slot from the start.
    auto gem = std::make_shared<ItemMagicIcon>(4, 0);
    ASSERT_TRUE(gem->mImg);
    EXPECT_FALSE(gem->touchable());
    // Multiplying by 0x010101 puts the same 244 into red, green and blue, which makes a grey tint.
    EXPECT_EQ(gem->mImg->color(), 244u * 0x010101u);
    EXPECT_EQ(gem->mImg->y(), 70);
}

TEST_F(EquipMagic, TheRingTurnsEveryGemForwardToItsSlot) {
    // Each turn ends on the smallest later angle of the slot; a gem on its slot turns a whole turn.
    struct Case {
        double from;
        int slot;
        double to;
    };
    // In degrees: from 288 the next slot 0 is at 360, but slot 4 is where the gem stands already,
    // so it goes on to 648. From 360 slot 3 is at 216 + 360 = 576, and from 504 slot 0 is at 720.
    for (const Case& c : std::vector<Case>{{8 * PI / 5, 0, 2 * PI},
                                           {8 * PI / 5, 4, 18 * PI / 5},
                                           {2 * PI, 0, 4 * PI},
                                           {2 * PI, 3, 16 * PI / 5},
                                           {14 * PI / 5, 0, 4 * PI}})
        EXPECT_NEAR(PanelEquipMagic::turnTarget(c.from, c.slot), c.to, 1e-9) << c.from << " to slot " << c.slot;

    // Opening with symbol 0: every gem starts at 288 degrees and ends on slots 0 to 4.
    auto screen = open("101");
    ASSERT_EQ(screen->mArr_icon.size(), 5u);
    // 288 degrees is the angle of slot 4, so gem 4 has a whole turn to make and the others less.
    for (double a : angles(*screen)) EXPECT_NEAR(a, 8 * PI / 5, 1e-9);
    settle(70);
    const std::vector<double> opened = angles(*screen);
    // Angles go on growing past a full circle and are not wrapped: gem 0 ends at 360 degrees and
    // gem 4 at 648.
    for (int g = 0; g < 5; ++g) EXPECT_NEAR(opened[static_cast<std::size_t>(g)], 2 * PI + g * 2 * PI / 5, 1e-6) << g;
    auto* box = screen->mBox_icon.get();
    // The child drawn last lies on top, so the gems are put in order by depth after a turn.
    EXPECT_EQ(box->getChildIndex(screen->mArr_icon[0].get()), box->numChildren() - 1) << "the front gem on top";
    // The backdrop must keep the lowest index while the gems change theirs.
    EXPECT_EQ(box->getChildIndex(screen->mQuad_bg.get()), 0);

    // A reply with the same symbol turns nothing.
    auto same = PanelEquipMagic::applyAddMagic(
        platform::Json::parse(R"({"data": {"eid": "E_1101_3", "lv": 5, "symp": 0, "magic": [4, 0, 2, 0]}})"), "101", 0, 10);
    ASSERT_TRUE(same);
    // Given a result with equal symbols the ring must stay as it is, although turnTarget would
    // send each gem round once more.
    screen->re_add_magic(*same);
    settle(70);
    EXPECT_EQ(angles(*screen), opened);

    // From symbol 0 to 2: gem 2 comes to the front, and every gem turns 216 degrees.
    auto turned = PanelEquipMagic::applyAddMagic(
        platform::Json::parse(R"({"data": {"eid": "E_1101_3", "lv": 5, "symp": 2, "magic": [4, 0, 2, 0]}})"), "101", 0, 0);
    // The cost is 0 in this reply because the one before took the last 10 dust of colour 0.
    ASSERT_TRUE(turned);
    screen->re_add_magic(*turned);
    settle(70);
    const std::vector<double> after = angles(*screen);
    // Gem g goes to slot (g - 2) mod 5. Gem 0 goes from 360 degrees to slot 3 at 576, and gem 3
    // from 576 to slot 1 at 792: both turn 216.
    for (int g = 0; g < 5; ++g) EXPECT_NEAR(after[static_cast<std::size_t>(g)] - opened[static_cast<std::size_t>(g)], 6 * PI / 5, 1e-6) << g;
    // Gem 2 goes from 504 to 720 degrees, the next angle of the front slot.
    EXPECT_NEAR(after[2], 4 * PI, 1e-6);
    EXPECT_EQ(box->getChildIndex(screen->mArr_icon[2].get()), box->numChildren() - 1);
    EXPECT_EQ(screen->mCurrEquip->data()["indexID_s"].toNumber(), 6);
    // After the reply the card must still lie at the bottom of its box.
    EXPECT_EQ(screen->mBox_equip->getChildIndex(screen->mCurrEquip.get()), 0);
    screen->removeFromParent(true);

    // Opening without a set: the gems start at 576 degrees and gem 4 comes to the front at 4 pi.
    screen = open("103");
    // The start is 576 degrees, the angle of slot 3. With symbol -1 gem 4 belongs to slot (4 + 1)
    // mod 5 = 0, and the next front angle from there is 720.
    for (double a : angles(*screen)) EXPECT_NEAR(a, 16 * PI / 5, 1e-9);
    settle(70);
    EXPECT_NEAR(screen->mArr_icon[4]->radian(), 4 * PI, 1e-6);
    screen->removeFromParent(true);
}

TEST_F(EquipMagic, TheSetDialogCountsTheWearersSetAndAnUnwornItemAlone) {
    using Tiers = std::vector<bool>;   // per tier: in the reached colours
    // Finds each tier by its words and looks back to the nearest font tag before them; white means
    // reached. The length of 21 covers the tag up to the closing quote of the colour.
    auto reached = [](const std::string& body) {
        Tiers out;
        std::size_t at = 0;
        while ((at = body.find(" pieces of ", at)) != std::string::npos) {
            const std::size_t start = body.rfind("<font color=\"#", at);
            out.push_back(body.compare(start, 21, "<font color=\"#ffffff\"") == 0);
            // Steps past the match, or the search would find the same tier without end.
            ++at;
        }
        return out;
    };
    // 101 is worn at position 1 with two more pieces of its symbol: both tiers (2 and 3 pieces).
    const std::string worn = PanelEquipMagic::setBonusBody("101");
    // 101, 301 and 401 share symbol 0 at position 1, and three pieces meet both tiers.
    EXPECT_EQ(reached(worn), (Tiers{true, true})) << worn;
    // Tier values: pieces x the tier's factor x the set's factor (symbol 0: 1).
    EXPECT_NE(worn.find(global::text(31021)), std::string::npos) << worn;
    // Two pieces times the factor 5 times the set's 1 make 10; the tier below has 3 x 10 x 1 = 30.
    EXPECT_NE(worn.find(global::text(20283) + " +10"), std::string::npos) << worn;
    EXPECT_NE(worn.find(global::text(20283) + " +30"), std::string::npos) << worn;
    // 102 is worn by nobody: it counts itself alone, not position 0's three pieces of its symbol.
    EXPECT_EQ(reached(PanelEquipMagic::setBonusBody("102")), (Tiers{false, false}));
    // No set: the closing note alone, grey.
    const std::string none = PanelEquipMagic::setBonusBody("103");
    // An item without a symbol gets no tier lines at all, not tiers shown as unreached.
    EXPECT_EQ(reached(none), Tiers{});
    EXPECT_NE(none.find("#666666"), std::string::npos);
    EXPECT_NE(none.find("Pieces count"), std::string::npos);
}

TEST_F(EquipMagic, WithoutARecordOnlyTheCardShowsAndTheRecordsStayAsTheyWere) {
    int arrows = 0;
    // The hook counts into a local variable by reference; the fixture's destructor takes it out
    // once the test is over.
    global::RuleHooks::get().addArrowhead = [&](int, int, int) { ++arrows; };
    const std::string records = dump();
    auto screen = open("999");
    // The frame's title, the equipment word and the magic word, stands with or without a record.
    ASSERT_TRUE(screen->mTxt_titile);
    EXPECT_EQ(screen->mTxt_titile->text(), text(20006) + text(20462));
    // The buttons, the ring and the rule sprite depend on a record and stay null, so code that
    // uses them has to check first.
    EXPECT_FALSE(screen->mBox_team);
    EXPECT_FALSE(screen->mBox_icon);
    EXPECT_FALSE(screen->_spRule);
    // The card and its glow are built even for an id that the player does not have.
    ASSERT_TRUE(screen->mCurrEquip);
    EXPECT_TRUE(screen->mGlow);
    EXPECT_EQ(arrows, 0) << "no rise button to point at";
    screen->removeFromParent(true);
    screen = open("101");
    // The card's data carries a status and a score that the player's record lacks; the dump below
    // shows that they were not written back.
    EXPECT_EQ(screen->mCurrEquip->data()["status"].toNumber(), -1);
    EXPECT_TRUE(screen->mCurrEquip->data()["score"].toBoolean());
    screen->removeFromParent(true);
    EXPECT_EQ(dump(), records) << "the card's keys stay in its view entry";
}

TEST_F(EquipMagic, PictureOfTheMagicPopUpWithTheRingOnSymbolTwo) {
    using com::pelvan::game::ui::screen::PanelPopHost;
    // Takes the panels that the host opens; the hooks share it and keep it alive.
    auto pops = std::make_shared<engine::display::Sprite>();
    PanelPopHost::get().openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& panel) {
        pops->addChild(panel);
        return 1;
    };
    PanelPopHost::get().closePopForPanel = [pops](int, PanelPopHost::Done) { pops->removeChildren(0, -1, true); };
    showScreen("center_main");
    settle(5);
    // The reference picture depends on this scale and offset.
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    pops->setY(55);
    gpu.root().addChild(pops);
    Value record = GlobalData::s_userData()["my_equips"]["101"];
    // The stored record is changed before the panel opens, so the ring turns to symbol 2 as its
    // opening move and no reply is needed.
    record.set("symp", 2);
    // Colours 0 to 2 have magic, so all four colour buttons are open in the picture.
    record.set("magic", platform::Json::parse("[5, 3, 7, 0]"));
    GlobalData::s_tempEquipCurrSelected = "101";
    showScreen("equip_fun_magic");
    // The ring test finds the turn complete after 70 frames; 80 let the picture show the gems at
    // rest.
    settle(80);
    compareFrame("com/equip-magic.png");
    // Removes and disposes the panel here, while the player's record and tables of the test are
    // still in place.
    pops->removeChildren(0, -1, true);
}

}  // namespace
