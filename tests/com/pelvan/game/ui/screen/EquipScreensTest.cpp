// The equipment rows and lists over the default scenario's tables and a small bag: the change
// list's order (a filled slot, an empty slot, one item), the bag lists' order per function and
// their tab table, the sell yield and its confirmation, the magic box, the wearer marker, the halo
// glow, the symbol pulse, the status -1 tap, the sell row's limit, and the player's records left as
// they were after the screens opened.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ItemEquipAward.h"
#include "com/pelvan/game/ui/element/ItemEquipSelect.h"
#include "com/pelvan/game/ui/element/ItemEquipSell.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelEquipChange.h"
#include "com/pelvan/game/ui/screen/PanelEquipInfoSelect.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ItemEquip;
using com::pelvan::game::ui::element::ItemEquipSelect;
using com::pelvan::game::ui::element::ItemEquipSell;
using com::pelvan::game::ui::screen::PanelEquipInfoSelect;
using com::pelvan::game::ui::screen::PanelEquipSelect;
using com::pelvan::game::ui::screen::PanelEquipSellSelect;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

// Keeps the row order, so one comparison checks both which items are listed and how they are
// sorted.
std::vector<std::string> ids(const Value& rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.length(); ++i) out.push_back(rows[i]["id"].toString());
    return out;
}

// Builds a new array on each call. The fixture writes worn ids into two of the sets, and a shared
// array would show those ids in the other sets too.
Value noSlots() { return Value::newArray({Value::null(), Value::null(), Value::null(), Value::null(), Value::null(), Value::null()}); }

// The bag holds three weapons, one piece for slot 2 and one book. 101 is worn in set 0 and 103 in
// set 3, while 102, 201 and 601 are free. The expected orders in the tests follow from these
// stars, levels and positions, so changing an item here shifts several of them.
struct EquipScreens : screentest::ScreenFixture {
    // Collects the text of each alert in place of a dialog, so a test can tell a refusal with a
    // message from a silent one.
    std::vector<std::string> alerts;

    EquipScreens() {
        useScenarioConfiguration();
        Value simple = GlobalData::s_mConfig_simple;
        // Two marks per star and wash, three attribute points per mark; dust from three stars up and
        // half the magic back.
        simple.set("equip_config", Value::newArray({100, 5, 60, 0, 0, 0, 0, 2, 0, 0, 3}));
        Value dust = simple["dust"];
        // The first row belongs to three-star items and the second to the next star up. Two-star
        // items give no dust from this table.
        dust.set("tear", Value::newArray({Value::newArray({10, 20, 30, 40}), Value::newArray({1, 2, 3, 4})}));
        dust.set("return", 0.5);
        GlobalData::s_mConfig_simple = simple;
        // Done before the new bag is stored and again in the destructor, so nothing kept for one
        // test's items is met by another's.
        com::pelvan::game::command::equip::EquipManager::clear();
        Value worn0 = noSlots();
        worn0.setAt(0, "101");
        Value worn3 = noSlots();
        worn3.setAt(1, "103");
        // The position of a set in as_equips is the wearer's position: 0 is the leader and 3 is
        // the member whose number appears on the marker of 103.
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"gold", 1000},
             {"mark", 40},
             {"attrs", Value::newObject({{"dust", Value::newArray({1, 2, 3, 4})}})},
             {"as_equips", Value::newArray({worn0, noSlots(), noSlots(), worn3})},
             {"my_equips",
              Value::newObject({
                  {"101", Value::newObject({{"eid", "E_1101_3"}, {"lv", 5},
                                            {"new_4attrs", Value::newObject({{"hit", 2}, {"crit", 1}})}, {"symp", 0},
                                            {"magic", Value::newArray({5, 0, 7, 2})}})},
                  {"102", Value::newObject({{"eid", "E_1102_2"}, {"lv", 3}})},
                  {"103", Value::newObject({{"eid", "E_1103_4"}, {"lv", 1}})},
                  {"201", Value::newObject({{"eid", "E_3101_2"}, {"lv", 2}})},
                  {"601", Value::newObject({{"eid", "E_6101_3"}, {"lv", 1}, {"slv", 2}})},
              })}}));
        // The factory captures this fixture, so it must not outlive it; the destructor takes it
        // out again. Returning null means that no dialog is built.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                auto) -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back(info);
            return nullptr;
        };
    }
    ~EquipScreens() override {
        GlobalFunction::s_alertFactory = nullptr;
        shape::LimitedSelection::equipSell().clear();
        com::pelvan::game::command::equip::EquipManager::clear();
        com::pelvan::game::ui::element::ZAV_TeamSet::resetForTests();
    }
    // Copies the record's members into a new object, so that keys written by a row stay out of the
    // player's bag. Later writes win: extra overrides the record, and the id is set last. The copy
    // is one level deep, and the id must name an item in the bag.
    static Value entryOf(const char* id, Value extra = Value::newObject()) {
        Value entry = Value::newObject();
        for (const auto& [k, v] : GlobalData::s_userData()["my_equips"][id].object()->members()) entry.set(k, v);
        for (const auto& [k, v] : extra.object()->members()) entry.set(k, v);
        entry.set("id", id);
        return entry;
    }
    // Covers the bag only. A key added to an item, even a harmless one, changes this text.
    static std::string dump() { return platform::Json::stringify(GlobalData::s_userData()["my_equips"]); }
};

// With slot 0 filled by 101 the order is 101, then the free 102, then 103, which is worn
// elsewhere. With the slot empty 102 still leads in spite of its two stars, and the worn ones
// follow by star: 103 with four, 101 with three.
TEST_F(EquipScreens, TheChangeListPutsTheWornPieceFirstThenTheBestFreeOne) {
    struct Case {
        const char* what;
        int slot;
        const char* current;
        std::vector<std::string> order;
    };
    for (const Case& c : std::vector<Case>{
             {"a filled slot: the piece in it, the best free piece, the worn ones", 0, "101", {"101", "102", "103"}},
             {"slot 1 lists the same weapons", 1, "101", {"101", "102", "103"}},
             {"an empty slot: the best free piece, then the worn ones by star", 0, "", {"102", "103", "101"}},
             {"one fitting item", 2, "", {"201"}},
             {"the book slot", 5, "", {"601"}},
             {"nothing fits", 3, "", {}},
         }) {
        const Value rows = PanelEquipInfoSelect::changeEntries(c.slot, c.current);
        EXPECT_EQ(ids(rows), c.order) << c.what;
        // The piece in the slot carries 0, which a tap turns into taking it off. The free piece
        // behind it carries 2, which puts it on.
        if (rows.length() > 0 && std::string(c.current) == "101") {
            EXPECT_EQ(rows[0]["isHad"].toNumber(), 0) << c.what;
            EXPECT_EQ(rows[1]["isHad"].toNumber(), 2) << c.what;
        }
    }
}

TEST_F(EquipScreens, TheBagListsSortForTheirFunctionAndChooseTheirTabs) {
    struct Case {
        const char* what;
        int tab, fun;
        std::vector<std::string> order;
    };
    // Rise and wash part ways on the same bag. Among the free items, rise goes by level upwards,
    // 201 at 2 before 102 at 3; wash compares stars first, which are equal here, and then level
    // downwards, so 102 leads. Magic puts 101 before 103 because position 0 comes before 3,
    // whatever their levels.
    for (const Case& c : std::vector<Case>{
             {"rise: worn first, then by level up", 0, 1, {"103", "101", "201", "102"}},
             {"wash: worn first, then by star and level down", 0, 2, {"103", "101", "102", "201"}},
             {"magic: by the wearing position, then by level up", 0, 4, {"101", "103", "201", "102"}},
             {"book feeding: every book on tab 0", 0, 3, {"601"}},
             {"rise on the armour tab", 2, 1, {"201"}},
             {"the book tab (disabled for rise) would list the books", 5, 1, {"601"}},
         })
        EXPECT_EQ(ids(PanelEquipSelect::bagEntries(c.tab, c.fun)), c.order) << c.what;
    // There is one state for each of the six tabs: 1 can be chosen, 0 is disabled, and a function
    // without a table gives -1 throughout.
    struct Tabs {
        int fun;
        std::vector<int> states;
    };
    for (const Tabs& t : std::vector<Tabs>{{1, {1, 1, 1, 1, 1, 0}},
                                           {2, {1, 1, 1, 1, 1, 0}},
                                           {4, {1, 1, 1, 1, 1, 0}},
                                           {3, {1, 0, 0, 0, 0, 1}},
                                           {5, {1, 0, 0, 0, 0, 0}},
                                           {0, {-1, -1, -1, -1, -1, -1}}})
        EXPECT_EQ(PanelEquipSelect::tabStates(t.fun), t.states) << "function " << t.fun;
}

TEST_F(EquipScreens, TheSellYieldAndTheConfirmationLeaveOutZeroTotalsAndNegativeDust) {
    // This refers to the bag inside the player's record, so the item added below is found by the
    // sell functions through its id.
    Value equips = GlobalData::s_userData()["my_equips"];
    // A two-star item with negative magic: it earns no star dust, and half of -4 would be -2,
    // which must appear as 0 and not lower the player's dust.
    equips.set("104", Value::newObject({{"eid", "E_1102_2"}, {"lv", 1}, {"magic", Value::newArray({-4, 0, 0, 0})}}));
    const Value totals = PanelEquipSellSelect::getEquipSellAttrs(Value::newArray({"101", "102"}));
    EXPECT_EQ(totals["gold"].toNumber(), 450);
    EXPECT_EQ(totals["mark"].toNumber(), 6);   // (2 + 1) / 3 x 3 stars x 2
    // 101 brings the 10 of its three stars plus half of its magic 5, together 12.5, which becomes
    // 13. Half of 7 becomes 4 and half of 2 is 1. 102 has two stars and no magic and adds nothing.
    EXPECT_EQ(platform::Json::stringify(totals["dust"]), "[13,0,4,1]");
    // The items are grouped by star, the lower star first. The second dust kind has a total of 0
    // and so gets no entry in the message.
    EXPECT_EQ(PanelEquipSellSelect::sellMessage(Value::newArray({"101", "102"})),
              com::pelvan::game::global::text(90079, "{1}× 2★ {1}× 3★ ", "450",
                                              ", [6] Marks, [13] Green dust, [4] Purple dust, [1] Gold dust"));
    const Value negative = PanelEquipSellSelect::getEquipSellAttrs(Value::newArray({"104"}));
    EXPECT_EQ(platform::Json::stringify(negative["dust"]), "[0,0,0,0]");
    // With no marks and no dust the last argument is empty, and the message ends after the gold.
    EXPECT_EQ(PanelEquipSellSelect::sellMessage(Value::newArray({"104"})),
              com::pelvan::game::global::text(90079, "{1}× 2★ ", "150", ""));
    // A null list still gives the full shape with zeros, so a caller can read each total without
    // checking for it first.
    EXPECT_EQ(platform::Json::stringify(PanelEquipSellSelect::getEquipSellAttrs(Value::null())),
              R"({"gold":0,"mark":0,"dust":[0,0,0,0]})");
}

// The dust box shows the record's count of every kind, 0 included, and no text for a kind the
// record lacks; the update reads the record anew.
TEST_F(EquipScreens, TheDustBoxShowsEveryKindsCount) {
    struct Case {
        const char* attrs;
        // An empty text stands for a kind the record lacks, which must stay distinct from a shown
        // 0. The record [5, 1] therefore shows 5, 1 and two empty fields.
        std::vector<std::string> shown;
    } cases[] = {
        {R"({"dust": [6, 3, 0, 12]})", {"6", "3", "0", "12"}},
        {R"({"dust": [0, 0, 0, 0]})", {"0", "0", "0", "0"}},
        {R"({"dust": [5, 1]})", {"5", "1", "", ""}},
        {R"({"dust": [7, null, 2, 0]})", {"7", "", "2", "0"}},
        {R"({})", {"", "", "", ""}},
    };
    // Finds the fields by their child names. A field that is missing altogether reads as "(none)",
    // so it cannot pass for one that is there but empty.
    const auto shown = [](engine::display::Sprite& box) {
        std::vector<std::string> texts;
        for (int i = 0; i < 4; ++i) {
            auto text = std::dynamic_pointer_cast<engine::text::TextField>(box.getChildByName("dustTxt" + std::to_string(i)));
            texts.push_back(text ? text->text() : "(none)");
        }
        return texts;
    };
    Value record = GlobalData::s_userData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrs);
        // The write goes to the player's record, which the box reads by itself; nothing is handed
        // to getDustUIs.
        record.set("attrs", platform::Json::parse(c.attrs));
        auto box = PanelEquipSellSelect::getDustUIs();
        EXPECT_EQ(shown(*box), c.shown);
        record.set("attrs", Value::newObject({{"dust", Value::newArray({9, 8, 7, 6})}}));
        PanelEquipSellSelect::updateDustNum(box.get());
        EXPECT_EQ(shown(*box), (std::vector<std::string>{"9", "8", "7", "6"}));
        // Going back from four full counts to the case's own checks that the update also empties a
        // field. For [7, null, 2, 0] the 8 must disappear and not stay behind.
        record.set("attrs", platform::Json::parse(c.attrs));
        PanelEquipSellSelect::updateDustNum(box.get());
        EXPECT_EQ(shown(*box), c.shown);
    }
}

// Once built, the sell screen asks for its own tutorial group; its later refreshes do not.
TEST_F(EquipScreens, TheSellScreenAsksForItsTutorialGroupOnceBuilt) {
    using com::pelvan::game::global::RuleHooks;
    std::vector<std::string> asked;
    // The hook captures the local list by reference, so it has to be removed before the test ends.
    // The check before that is an EXPECT, which does not leave the test early, and so the removal
    // is reached.
    RuleHooks::get().checkGuide = [&asked](const std::string& group, std::function<void()>) {
        asked.push_back(group);
        return -1;
    };
    showScreen("equip_fun_sell");
    // Runs further frames after the screen is built, so that a request repeated by a refresh would
    // show up as a second entry.
    settle();
    EXPECT_EQ(asked, std::vector<std::string>{"M9_1"});
    RuleHooks::get().checkGuide = nullptr;
}

TEST_F(EquipScreens, TheSellListOrdersByValueAndLeavesOutThePendingWash) {
    Value attrs = GlobalData::s_userData()["attrs"];
    // Marks 102 as the item whose wash is still undecided. It must not be offered for sale, which
    // leaves four of the five items in the bag.
    attrs.set("equip_forge", Value::newObject({{"eqid", "102"}}));
    const Value rows = PanelEquipSellSelect::sellEntries(0);
    const std::vector<std::string> order = ids(rows);
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(std::count(order.begin(), order.end(), "102"), 0);
    // Worn items and books have negative values and come last.
    for (std::size_t i = 0; i + 1 < rows.length(); ++i) EXPECT_GE(rows[i]["sort_1"].toNumber(), rows[i + 1]["sort_1"].toNumber());
    EXPECT_LT(rows[rows.length() - 1]["sort_1"].toNumber(), 0);
    // Tab 5 narrows the list to the books: 601 can be sold although its sorting value puts it
    // behind the free equipment.
    EXPECT_EQ(ids(PanelEquipSellSelect::sellEntries(5)), std::vector<std::string>{"601"});
}

TEST_F(EquipScreens, TheMagicBoxStacksItsTwoRows) {
    // The third of the four values and the first add to the same attribute, so 5 and 7 show as a
    // single +12. The last value feeds the other attribute with its 2, and the 0 in second place
    // gets no icon.
    auto box = ItemEquipSelect::getMagicUIs(0, Value::newArray({5, 0, 7, 2}), true, 1);
    auto icon0 = box->getChildByName("magicIcon0"), icon2 = box->getChildByName("magicIcon2"),
         icon3 = box->getChildByName("magicIcon3");
    ASSERT_TRUE(icon0 && icon2 && icon3);
    EXPECT_FALSE(box->getChildByName("magicIcon1"));
    EXPECT_EQ(icon0->x(), icon2->x());
    EXPECT_EQ(icon0->y(), icon2->y());
    // The two icons of the first row share one position, so the child order decides which is seen:
    // the higher index is drawn on top.
    EXPECT_GT(box->getChildIndex(icon2.get()), box->getChildIndex(icon0.get()));
    EXPECT_EQ(icon3->y(), 17);
    auto hp = std::dynamic_pointer_cast<engine::text::TextField>(box->getChildByName("magicTxt0"));
    auto attack = std::dynamic_pointer_cast<engine::text::TextField>(box->getChildByName("magicTxt1"));
    ASSERT_TRUE(hp && attack);
    EXPECT_EQ(hp->text(), text(20283) + " +12");
    EXPECT_EQ(attack->text(), text(20284) + " +2");
    // The text starts where the icon of the second row ends, so a wider icon pushes it to the
    // right.
    EXPECT_EQ(hp->x(), icon3->x() + icon3->width());
    EXPECT_EQ(attack->y(), 13);
    // No values and four zeros both give an empty box and not a null one, so a caller can add the
    // result without a check.
    EXPECT_EQ(ItemEquipSelect::getMagicUIs(0, Value::newArray(), true, 1)->numChildren(), 0);
    EXPECT_EQ(ItemEquipSelect::getMagicUIs(0, Value::newArray({0, 0, 0, 0}), false, 1)->numChildren(), 0);
}

TEST_F(EquipScreens, TheAttributeLinesReadAtOneSizeInColumnsThatStayApart) {
    // The Flame Blade: attack and physical defence, whose words are long, beside hit and critical.
    auto row = std::make_shared<ItemEquipSelect>();
    row->setData(entryOf("103", Value::newObject({{"isHad", 2}})));
    // Matches the label followed by a space at the start of the text, so a longer label that
    // begins with the same word is not taken for it. The function returns null when no child fits,
    // which the assertion below catches.
    auto line = [&](int id) -> std::shared_ptr<engine::text::TextField> {
        for (int i = 0; i < row->numChildren(); ++i)
            if (auto t = std::dynamic_pointer_cast<engine::text::TextField>(row->getChildAt(i)))
                if (t->text().rfind(text(id) + " ", 0) == 0) return t;
        return nullptr;
    };
    const auto attack = line(20284), defence = line(20285), hit = line(30021), critical = line(30023);
    ASSERT_TRUE(attack && defence && hit && critical);
    // The height of one line serves as the measure: text that wrapped or was set at another size
    // would differ from it.
    const double height = attack->textBounds().height;
    for (const auto& [what, l] : {std::pair{"physical defence", defence}, {"hit", hit}, {"critical", critical}}) {
        EXPECT_EQ(l->textBounds().height, height) << what << ": one line at the size of the others";
    }
    for (const auto& base : {attack, defence}) {
        const auto b = base->textBounds();
        // Uses the right edge of the drawn text and not the width of the field, because only the
        // letters could run into the extra column.
        EXPECT_LT(base->x() + b.x + b.width, hit->x()) << base->text() << " ends before the extra column";
    }
    EXPECT_EQ(hit->x(), critical->x());
    row->dispose();
}

TEST_F(EquipScreens, TheWearerMarkerNamesTheLeaderOrTheMembersPosition) {
    struct Case {
        const char* id;
        int position;
        std::string label;
    };
    // Position 0 has a wording of its own for the leader, the others put their number into the
    // text, and -1 means that nobody wears the item and no marker is made.
    for (const Case& c : std::vector<Case>{{"101", 0, text(10130)},
                                           {"103", 3, com::pelvan::game::global::text(10131, 3)},
                                           {"102", -1, ""}}) {
        auto row = std::make_shared<ItemEquipSelect>();
        row->setData(entryOf(c.id, Value::newObject({{"isHad", 2}})));
        EXPECT_EQ(row->setUsedStatusUI(), c.position) << c.id;
        if (c.position < 0) {
            EXPECT_FALSE(row->mUsedTxt) << c.id;
        } else {
            ASSERT_TRUE(row->mUsedTxt);
            EXPECT_EQ(row->mUsedTxt->text(), c.label);
        }
        row->dispose();
    }
    // A row without a usable isHad draws only its background.
    auto bare = std::make_shared<ItemEquipSelect>();
    // An isHad of 1 is neither of the values the rows use for taking off and putting on, so no
    // equipment icon is built, and asking for the marker must still return -1 and not fail.
    bare->setData(entryOf("102", Value::newObject({{"isHad", 1}})));
    EXPECT_FALSE(bare->mEquip);
    EXPECT_EQ(bare->setUsedStatusUI(), -1);
    bare->dispose();
}

TEST_F(EquipScreens, TheHaloGlowFollowsTheHaloLevel) {
    auto row = std::make_shared<ItemEquipSelect>();
    row->setData(entryOf("101", Value::newObject({{"isHad", 2}, {"halo", Value::newObject({{"lv", 3}})}})));
    ASSERT_TRUE(row->mEquip_clip);
    EXPECT_DOUBLE_EQ(row->mEquip_clip->alpha(), 0.8);
    EXPECT_EQ(row->mEquip_clip->color(), 0x3366FFu);
    // The same row gets new data, so this checks that an existing glow is removed at level 0 and
    // not merely that none is created.
    row->setData(entryOf("101", Value::newObject({{"isHad", 2}, {"halo", Value::newObject({{"lv", 0}})}})));
    EXPECT_FALSE(row->mEquip_clip);
    row->dispose();
}

TEST_F(EquipScreens, TheSymbolPulsesBetweenItsTwoScalesAndRestsOnceAfterTheSecondTurn) {
    auto icon = std::make_shared<ItemEquip>();
    // The pulse has to be asked for: sympClip in the data starts it, on a copy of the item so that
    // the player's record keeps neither key.
    icon->setData(entryOf("101", Value::newObject({{"status", -1}, {"sympClip", true}})));
    ASSERT_TRUE(icon->mImg_symp);
    auto scaleAfter = [&](int frames) {
        // The frame handler is called directly, which makes the pulse depend on the number of
        // calls and not on the clock. Eighteen calls are a quarter turn and 72 a full one.
        for (int i = 0; i < frames; ++i) icon->onENTER_FRAME_symp();
        return icon->mImg_symp->scaleX();
    };
    EXPECT_NEAR(scaleAfter(18), 0.45, 1e-9);   // 90 degrees
    EXPECT_NEAR(scaleAfter(18), 0.35, 1e-9);   // 180
    EXPECT_NEAR(scaleAfter(18), 0.45, 1e-9);   // 270
    EXPECT_NEAR(scaleAfter(18), 0.35, 1e-9);   // 360
    // The four quarters above were the first turn, so these 72 frames complete the second, 144 in
    // all. The next call is the resting frame, in which mClipSymp is false.
    EXPECT_NEAR(scaleAfter(72), 0.35, 1e-9);   // the end of the second turn
    EXPECT_DOUBLE_EQ(scaleAfter(1), 0.35);     // the one resting frame
    EXPECT_TRUE(icon->mClipSymp == false);
    EXPECT_GT(scaleAfter(1), 0.36);            // and the pulse goes on
    icon->dispose();
}

// A hero card marks the player's own record of a worn item up for its icon ("lvMax" among the
// keys); the level label is drawn for that one build, and the key goes with it, so the function
// pop-ups' cards, which copy the record, and a second build of the same data draw none.
TEST_F(EquipScreens, TheLevelLabelIsDrawnOnceForTheDataThatAskedForIt) {
    // A handle to the player's own item, deliberately not entryOf: the key written here has to be
    // seen to vanish from the record itself.
    Value record = GlobalData::s_userData()["my_equips"]["101"];
    record.set("id", "101");
    record.set("status", 5);
    record.set("lvMax", 1);
    // A label counts as shown only while it is attached to this icon, because the field may still
    // exist after it has left the display.
    auto shows = [](const std::shared_ptr<ItemEquip>& icon) {
        return icon->mTxt_lv && icon->mTxt_lv->parent() == icon.get();
    };
    auto card = std::make_shared<ItemEquip>();
    card->setData(record);
    EXPECT_TRUE(shows(card));
    EXPECT_TRUE(GlobalData::s_userData()["my_equips"]["101"]["lvMax"].isUndefined());
    auto funCard = std::make_shared<ItemEquip>();
    funCard->setData(shape::readFunItem("101").entry);
    EXPECT_FALSE(shows(funCard)) << "the wash, rise, magic and book cards draw no level label";
    // Emptying the card first forces a real second build from the same record. By then lvMax is
    // gone, so the label must not come back.
    card->setData(Value::null());
    card->setData(record);
    EXPECT_FALSE(shows(card));
    card->dispose();
    funCard->dispose();
}

TEST_F(EquipScreens, AStatusMinusOneTapLeavesTheIconsDataNamingItsItem) {
    showScreen("center_main");
    settle(5);
    auto icon = std::make_shared<ItemEquip>();
    Value data = entryOf("101", Value::newObject({{"status", -1}}));
    icon->setData(data);
    // Tapped twice because the first tap could spoil the data the second one needs: the id must
    // survive both, and it must stay on the copy without reaching the player's record.
    icon->onTRIGGERED(nullptr);
    icon->onTRIGGERED(nullptr);
    EXPECT_EQ(data["id"].toString(), "101");
    EXPECT_TRUE(GlobalData::s_userData()["my_equips"]["101"]["id"].isUndefined());
    icon->dispose();
}

TEST_F(EquipScreens, TheSellRowRefusesAnEleventhPickAndAWornItem) {
    auto sell = shape::LimitedSelection::equipSell();
    // Ten made-up ids fill the selection to its limit. The row works on the same shared selection,
    // so its tap meets a full list although none of these items is in the bag.
    for (int i = 0; i < 10; ++i) sell.add("X" + std::to_string(i));
    auto row = std::make_shared<ItemEquipSell>();
    row->setData(entryOf("102"));
    row->onTRIGGERED(nullptr);
    EXPECT_FALSE(sell.contains("102"));
    EXPECT_EQ(row->data()["status"].toNumber(), 0);
    EXPECT_TRUE(alerts.empty()) << "the eleventh pick is refused without a word";
    // Giving up one pick makes room, and the same tap that was refused now succeeds. The refusal
    // left nothing behind in the row.
    sell.remove("X0");
    row->onTRIGGERED(nullptr);
    EXPECT_TRUE(sell.contains("102"));
    EXPECT_TRUE(row->isSelect);
    // Clearing the selection un-marks the row through its "reData".
    sell.clear();
    EXPECT_FALSE(row->isSelect);
    auto worn = std::make_shared<ItemEquipSell>();
    worn->setData(entryOf("101"));
    worn->onTRIGGERED(nullptr);
    EXPECT_FALSE(sell.contains("101"));
    // The count over the whole test is one, so the worn item was refused with a message while the
    // picks before it raised none.
    EXPECT_EQ(alerts.size(), 1u);
    row->dispose();
    worn->dispose();
}

// (The sell screen's rows are the records themselves, so it is not among these.)
TEST_F(EquipScreens, OpeningTheListsAndTheAttributePopUpLeavesThePlayersRecordsAsTheyWere) {
    // The bag is taken as text before the first screen opens, and the comparison comes after the
    // last one, so a key left behind by any of the three fails the test.
    const std::string before = dump();
    // These three values name the set, the slot and the piece in it. The change list reads them
    // when it opens, so they are set before the screen is shown.
    com::pelvan::game::ui::element::ZAV_TeamSet::s_mCurrIndex = 0;
    GlobalData::s_tempEquipChangeIndex = 0;
    GlobalData::s_tempEquipChangeId = "101";
    showScreen("equip_fun_change_select");
    settle();
    GlobalData::s_tempEquipFunId = 0;
    showScreen("equip_fun_change_base");
    settle();
    showScreen("panelequipattrs", Value::newObject({{"id", "101"}}));
    settle();
    EXPECT_EQ(dump(), before);
}

}  // namespace

namespace {

// Opened over the home screen on the game's pop-up layer and closed again: the pop-up and its
// backdrop leave the stage, the router counts it no longer open, and the home screen under it is
// shown as before.
TEST_F(EquipScreens, TheAttributePopUpClosesCleanly) {
    using com::pelvan::game::ui::screen::PanelPopHost;
    using com::pelvan::game::ui::stage::LayoutUIPop;
    using com::pelvan::game::ui::stage::ScreenRouter;
    auto pops = std::make_shared<LayoutUIPop>();
    auto& host = PanelPopHost::get();
    // The hooks hold the layer by shared pointer, so it lives as long as the host keeps them, even
    // after it has left the stage.
    host.openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& p) { return pops->addPop(p); };
    host.closePopForPanel = [pops](int id, PanelPopHost::Done func) { pops->closePop(id, std::move(func)); };
    host.removePopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& p) { pops->removePop(p.get()); };
    showScreen("center_main");
    // Added after the home screen, which places the layer and its backdrop above it.
    gpu.root().addChild(pops);
    settle(5);
    const auto* router = ScreenRouter::of(screens.get());
    ASSERT_TRUE(router);
    showScreen("panelequipattrs", Value::newObject({{"id", "101"}}));
    settle();
    const auto popUp = router->slot("mPanelEquipAtt");
    // The open state is asserted first. Without it the checks after closing would also pass for a
    // pop-up that had never opened.
    ASSERT_TRUE(popUp);
    ASSERT_TRUE(popUp->stage()) << "the pop-up is open";
    ASSERT_EQ(router->openPopUpIds(), std::vector<std::string>{"panelequipattrs"});
    bool closed = false;
    // The closing takes further frames to finish, so the flag may be read only after settle. It is
    // captured by reference, and it is still in scope when the callback runs there.
    PanelPopHost::close(-1, [&closed] { closed = true; });
    settle();
    EXPECT_TRUE(closed) << "the closing finished";
    EXPECT_FALSE(popUp->stage()) << "the pop-up left the stage";
    EXPECT_TRUE(pops->mArr.empty());
    EXPECT_EQ(pops->numChildren(), 0) << "no backdrop left to take the touches";
    EXPECT_TRUE(router->openPopUpIds().empty());
    EXPECT_EQ(router->shownScreenId(*screens), "center_main") << "the home screen is still shown";
    EXPECT_EQ(screens->mCurrPanel, "center_main");
    // The layer was put on the root by hand and does not belong to the screens, so the test stops
    // its listening and takes it out itself.
    pops->clearListener();
    pops->removeFromParent(true);
}

}  // namespace

namespace {

using com::pelvan::game::ui::screen::PanelEquipChange;

TEST_F(EquipScreens, TheHubOffersTheFunctionsOfTheItemsKindAndHandsTheSlotToTheChangeList) {
    struct Case {
        const char* id;
        bool book;
    };
    for (const Case& c : std::vector<Case>{{"101", false}, {"601", true}}) {
        // The slot travels in the entry as indexID_s, 5 for the book and 1 for the weapon. The hub
        // is given this entry and no separate slot argument.
        auto hub = std::make_shared<PanelEquipChange>(entryOf(c.id, Value::newObject({{"indexID_s", c.book ? 5 : 1}})));
        gpu.root().addChild(hub);
        // A button the kind does not offer is not created at all, so a null pointer is what tells
        // the two kinds apart. Feeding belongs to books; rise, wash and magic belong to the rest.
        EXPECT_EQ(bool(hub->_book), c.book) << c.id;
        EXPECT_EQ(bool(hub->_rise), !c.book) << c.id;
        EXPECT_EQ(bool(hub->_wash), !c.book) << c.id;
        EXPECT_EQ(bool(hub->_magic), !c.book) << c.id;
        ASSERT_TRUE(hub->_reset);
        EXPECT_TRUE(hub->_reset->enabled());
        if (!c.book) {
            EXPECT_TRUE(hub->_rise->enabled());
        }
        // A value that is no slot is stored first, so the check below can pass only if the tap
        // really wrote the index.
        GlobalData::s_tempEquipChangeIndex = -1;
        hub->reset_Triggered();
        EXPECT_EQ(GlobalData::s_tempEquipChangeIndex, c.book ? 5 : 1);
        EXPECT_EQ(GlobalData::s_tempEquipChangeId, c.id);
        hub->removeFromParent(true);
    }
}

TEST_F(EquipScreens, PictureOfTheHubAndOfTheChangeList) {
    using com::pelvan::game::ui::screen::PanelPopHost;
    // A bare sprite takes the place of the pop-up layer, so the pictures contain the panel itself
    // without what the real layer adds around it.
    auto pops = std::make_shared<engine::display::Sprite>();
    PanelPopHost::get().openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& panel) {
        pops->addChild(panel);
        return 1;
    };
    PanelPopHost::get().closePopForPanel = [pops](int, PanelPopHost::Done) { pops->removeChildren(0, -1, true); };
    // The home screen's entry pictures are symbols of the backgrounds' art library.
    const std::string library = "libs/1x/screen_bg.xml";
    const std::string manifest = standinart::assetsDir() + "/" + library;
    // The manifest is read as a whole and registered before the home screen is built, because its
    // entry pictures look up their symbols there.
    std::ifstream in(manifest);
    art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
    showScreenInTheGame("center_main");
    settle(5);
    // Scale and offset are set on the container, not on a panel, so the hub and the change list
    // are drawn at the same size and place.
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    pops->setY(55);
    gpu.root().addChild(pops);
    showScreen("panel_equipchange", entryOf("101", Value::newObject({{"indexID_s", 0}, {"status", 5}})));
    // The frames let the opening come to rest, since a picture taken during movement would differ
    // from the stored one.
    settle(60);
    compareFrame("com/equip-hub.png");
    // The hub has to leave before the change list opens, otherwise both would be in the second
    // picture.
    pops->removeChildren(0, -1, true);
    settle();
    com::pelvan::game::ui::element::ZAV_TeamSet::s_mCurrIndex = 0;
    GlobalData::s_tempEquipChangeIndex = 0;
    GlobalData::s_tempEquipChangeId = "101";
    showScreen("equip_fun_change_select");
    settle(90);
    compareFrame("com/equip-change-list.png");
    pops->removeChildren(0, -1, true);
    // Takes the library registered above out again, so later tests do not find its symbols.
    art::SymbolRegistry::resetForTests();
}

}  // namespace

namespace {

TEST_F(EquipScreens, ABookAtItsHighestLevelIsNotFedAndAnotherOneIs) {
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("skill_book_exp", Value::newArray({10, 20, 30, 2}));
    GlobalData::s_mConfig_simple = simple;
    Value equips = GlobalData::s_userData()["my_equips"];
    // The second book goes into the player's bag because entryOf builds its entry from there. It
    // differs from 601 in slv, 1 against 2, and that alone decides which of the two is refused.
    equips.set("602", Value::newObject({{"eid", "E_6101_3"}, {"lv", 1}, {"slv", 1}}));
    struct Case {
        const char* id;
        bool refused;
    };
    for (const Case& c : std::vector<Case>{{"601", true}, {"602", false}}) {
        // The alerts, the function and the selection are cleared in each round, so that what is
        // read afterwards comes from this book's tap and not from the one before.
        alerts.clear();
        GlobalData::s_tempEquipFunId = 0;
        GlobalData::s_tempEquipCurrSelected.clear();
        auto hub = std::make_shared<PanelEquipChange>(entryOf(c.id, Value::newObject({{"indexID_s", 5}})));
        gpu.root().addChild(hub);
        hub->book_Triggered();
        EXPECT_EQ(alerts.size(), c.refused ? 1u : 0u) << c.id;
        // Function 3 is the book feeding used by the bag lists. A refused book leaves the function
        // at 0 and the selection empty, so nothing is prepared for a screen that does not open.
        EXPECT_EQ(GlobalData::s_tempEquipFunId, c.refused ? 0 : 3) << c.id;
        EXPECT_EQ(GlobalData::s_tempEquipCurrSelected, c.refused ? "" : c.id) << c.id;
        hub->removeFromParent(true);
    }
}

TEST_F(EquipScreens, AnAwardsTouchHandsOverTheHeldPiecesOrNull) {
    using com::pelvan::game::ui::element::ItemEquipAward;
    const Value award = Value::newObject({{"id", "E_1101_3"}, {"fragmentType", "fragment"}, {"indexID_s", 1}});
    // The fixture's record has no fragments at all, and the entry must then hold an explicit null
    // and not a missing key.
    EXPECT_TRUE(ItemEquipAward::touchEntry(award)["data_base"].isNull());
    Value record = GlobalData::s_userData();
    // The pieces are stored under the same eid that the award carries as its id. The stored list
    // is handed over whole, as [0,2], and not added up.
    record.set("fragment", Value::newObject({{"equips", Value::newObject({{"E_1101_3", Value::newArray({0, 2})}})}}));
    EXPECT_EQ(platform::Json::stringify(ItemEquipAward::touchEntry(award)["data_base"]), "[0,2]");
    EXPECT_TRUE(award["data_base"].isUndefined()) << "the award's own data is not written";
}

}  // namespace
