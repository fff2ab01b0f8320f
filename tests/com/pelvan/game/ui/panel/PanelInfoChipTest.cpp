// The fragment set's pop-up over the default scenario's tables, opened through the router on the
// real pop-up layer: one cell per piece in rows of three, centred as the design places them; the
// stars and the star text from the id; the skill texts only for an equipment with a skill-book
// skill; counts that are no list read from the player's record; the cells' pictures released when
// the pop-up closes; and the picture of a skill book's set.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/ItemFragmentChild.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/panel/PanelInfoChip.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"

namespace {

// The definition tables made from the configuration of an earlier test are dropped.
void clearDefinitions() {
    // The managers keep the objects they build from the configuration, so a changed table has no
    // effect until its manager is cleared.
    com::pelvan::game::command::avatar::AvatarManager::clear();
    com::pelvan::game::command::equip::EquipManager::clear();
    com::pelvan::game::command::skill::SkillSetManager::clear();
}

using com::pelvan::game::ui::element::ItemFragmentChild;
using com::pelvan::game::ui::panel::PanelInfoChip;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using platform::Value;
using screentest::GlobalData;

// Sends the router's pop-up requests to a real LayoutUIPop owned by the fixture, so that the
// pop-up is opened, placed and closed as in the game and can be found in the layer's mArr.
struct FragmentSetPopUp : screentest::ScreenFixture {
    std::shared_ptr<LayoutUIPop> pops = std::make_shared<LayoutUIPop>();

    FragmentSetPopUp() {
        useScenarioConfiguration();
        clearDefinitions();   // made anew from these tables
        // The host returns the id the layer gives the pop-up; closePopForPanel below uses such an
        // id to close it. Both hooks have to stand before the first open().
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) { pops->closePop(id, std::move(done)); };
        // The stored counts are a list per set with one number per piece: for E_1103_4 the second
        // piece is held three times, the fourth once, the others not at all.
        GlobalData::s_userData(Value::newObject(
            {{"uid", "10001"},
             {"fragment", Value::newObject({{"equips", Value::newObject({{"E_1103_4", Value::newArray({0, 3, 0, 1})}})}})}}));
    }
    ~FragmentSetPopUp() override {
        pops->clearListener();
        clearDefinitions();
        LayoutUIPop::resetForTests();
    }
    // Shows the pop-up for the given data and returns it. It may be called several times in a
    // test, but each pop-up should be closed first, and the returned reference should not be used
    // after that.
    PanelInfoChip& open(const Value& data) {
        // Only the first call sets up the stage: the main screen goes in before the pop-up layer,
        // so the layer lies on top of it. The layer is drawn at half size; positions inside it are
        // still in the design's units.
        if (!pops->parent()) {
            showScreen("center_main");
            pops->setScaleX(0.5);
            pops->setScaleY(0.5);
            gpu.root().addChild(pops);
        }
        showScreen("center_pvp_chip_info", data);
        settle(30);
        // The newest pop-up is the last in the layer's list.
        auto popUp = pops->mArr.empty() ? nullptr : std::dynamic_pointer_cast<PanelInfoChip>(pops->mArr.back());
        // Throws because a function that returns a reference cannot use gtest's ASSERT macros,
        // which return without a value. gtest reports the exception as a failure of the test.
        if (!popUp) throw std::runtime_error("no fragment set pop-up");
        return *popUp;
    }
    static Value set(const char* id, std::vector<Value> counts) {
        Value list = Value::newArray();
        for (auto& c : counts) list.push(c);
        return Value::newObject({{"id", id}, {"data_base", list}});
    }
    // The piece cells in display order, which is the piece order. Children of other types are
    // passed over, and a pop-up without a piece box gives an empty list.
    static std::vector<std::shared_ptr<ItemFragmentChild>> cells(PanelInfoChip& popUp) {
        std::vector<std::shared_ptr<ItemFragmentChild>> out;
        const auto& box = popUp.pieces();
        for (int i = 0; box && i < box->numChildren(); ++i)
            if (auto cell = std::dynamic_pointer_cast<ItemFragmentChild>(box->getChildAt(i))) out.push_back(cell);
        return out;
    }
};

TEST_F(FragmentSetPopUp, OneCellPerPieceInRowsOfThreeCentredOnTheFrame) {
    struct Case {
        std::size_t pieces;
        double gridWidth;
    } cases[] = {{1, 150}, {2, 300}, {3, 450}, {4, 450}, {6, 450}};
    // The width is 150 for each cell of the widest row, so from three pieces on it stays 450. Four
    // pieces fill one row and start a second, still centred as three.
    for (const auto& c : cases) {
        std::vector<Value> counts(c.pieces, Value(0));
        // The first piece is held twice and the others not at all, so the count texts can be told
        // apart.
        counts[0] = 2;
        PanelInfoChip& popUp = open(set("E_1103_4", counts));
        const auto shown = cells(popUp);
        ASSERT_EQ(shown.size(), c.pieces) << c.pieces;
        // For one piece this is (640 - 150) / 2 + 45 = 290, for two 170 + 45 = 215, and for three
        // or more 95 + 45 = 140.
        EXPECT_DOUBLE_EQ(popUp.pieces()->x(), std::trunc((640 - c.gridWidth) * 0.5) + 45) << c.pieces;
        EXPECT_DOUBLE_EQ(popUp.pieces()->y(), 350);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Piece 4, the fifth, is in column 1 of row 1, at x 150 and y 95.
            EXPECT_DOUBLE_EQ(shown[i]->x(), static_cast<double>(i % 3) * 150) << c.pieces << " piece " << i;
            EXPECT_DOUBLE_EQ(shown[i]->y(), static_cast<double>(i / 3) * 95) << c.pieces << " piece " << i;
            EXPECT_EQ(shown[i]->pieceIndex(), static_cast<int>(i));
        }
        EXPECT_EQ(shown[0]->countText()->text(), text(20193) + "2");
        if (shown.size() > 1) {
            EXPECT_EQ(shown[1]->countText()->text(), text(20193) + "0") << "a piece held 0 times";
        }
        // Each case closes its pop-up and lets the closing run to its end before the next one
        // opens, so the layer holds one at a time.
        popUp.onTRIGGERED_closePanel(nullptr);
        settle(30);
    }
}

TEST_F(FragmentSetPopUp, AsManyFilledStarsAsTheIdsThirdPartAndTheStarTextSaysTheSame) {
    for (const char* id : {"E_1102_2", "E_1101_3", "E_1103_4"}) {
        PanelInfoChip& popUp = open(set(id, {1}));
        // Position 7 is the digit after the second underscore: in "E_1103_4" that is the 4. This
        // works only for ids with a four-digit middle part, as all three here have.
        const std::string stars(1, id[7]);
        ASSERT_TRUE(popUp.stars());
        EXPECT_EQ(std::to_string(popUp.stars()->numChildren()), stars) << id;
        for (int i = 0; i < popUp.stars()->numChildren(); ++i)
            EXPECT_DOUBLE_EQ(popUp.stars()->getChildAt(i)->y(), 0) << id << ": every star filled";
        EXPECT_EQ(popUp.starText()->text(), stars + text(30001)) << id;
        popUp.onTRIGGERED_closePanel(nullptr);
        settle(30);
    }
}

TEST_F(FragmentSetPopUp, SkillTextsOnlyForAnEquipmentWithASkillBookSkill) {
    // The scenario's table gives the book's skill no effect text: its name stands there.
    PanelInfoChip& book = open(set("E_6101_3", {1, 0, 2}));
    ASSERT_TRUE(book.effectText());
    EXPECT_EQ(book.effectText()->text(), "Lance");
    EXPECT_TRUE(book.skillTag()->visible());
    // The tag at its own size stands at (half its width, its height); the effect line 10 under the
    // name's 35-point line beside it, and so below the tag.
    auto& tag = *book.skillTag();
    EXPECT_EQ(tag.x(), tag.width() / 2);
    EXPECT_EQ(tag.y(), tag.height());
    // The name's line starts at the tag's y, so the effect text is 45 below it. The next check
    // holds as long as the tag is no higher than those 45 units.
    EXPECT_EQ(book.effectText()->y(), tag.y() + 35 + 10);
    EXPECT_GE(book.effectText()->y(), tag.y() + tag.height());
    book.onTRIGGERED_closePanel(nullptr);
    settle(30);

    Value skills = GlobalData::s_mConfig_skill;
    Value lance = skills["S_1001_1"];
    // The row is the configuration's own object, so this changes the table itself. The skill made
    // for the first pop-up still has no effect text, and SkillSetManager has to be cleared before
    // the next one opens.
    lance.set("info", "Pierces the first two enemies in line.");
    com::pelvan::game::command::skill::SkillSetManager::clear();
    PanelInfoChip& described = open(set("E_6101_3", {1, 0, 2}));
    com::pelvan::game::module::equip::Equip item("E_6101_3");
    // Reads the text through the equipment's own skill as well, so the pop-up is compared with
    // what the game's objects say and not only with the string set above.
    const auto skill = item.getBookSkill(nullptr);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->getInfo(), "Pierces the first two enemies in line.");
    ASSERT_TRUE(described.effectText());
    EXPECT_EQ(described.effectText()->text(), skill->getInfo());
    described.onTRIGGERED_closePanel(nullptr);
    settle(30);
    // The skill built with the changed text is dropped again, so it does not serve the rest of the
    // test.
    com::pelvan::game::command::skill::SkillSetManager::clear();

    PanelInfoChip& sword = open(set("E_1101_3", {1, 0, 2}));
    EXPECT_FALSE(sword.effectText()) << "the Steel Sword has no skill-book skill";
    EXPECT_FALSE(sword.skillTag()->visible());
    EXPECT_EQ(cells(sword).size(), 3u) << "its pieces are shown all the same";
}

TEST_F(FragmentSetPopUp, CountsThatAreNoListComeFromThePlayersRecord) {
    struct Case {
        const char* what;
        Value data;
        // The cases follow the order in which the counts are looked for: the list in the request,
        // the player's record, then zeros for as many pieces as the id has stars. "3" is a text
        // and not a list, so E_1101_3 falls through to three zeros, and E_1101 has no star part
        // and gives none.
        std::string counts;
    } cases[] = {
        {"the opener's list", set("E_1103_4", {1, 1}), "[1,1]"},
        {"no list: the player's stored counts", Value::newObject({{"id", "E_1103_4"}}), "[0,3,0,1]"},
        {"not stored either: the id's pieces at zero", Value::newObject({{"id", "E_1101_3"}, {"data_base", "3"}}), "[0,0,0]"},
        {"an id without stars: none", Value::newObject({{"id", "E_1101"}}), "[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Json::stringify(PanelInfoChip::pieceCounts(c.data)), c.counts) << c.what;
    PanelInfoChip& popUp = open(Value::newObject({{"id", "E_1103_4"}}));
    const auto shown = cells(popUp);
    ASSERT_EQ(shown.size(), 4u);
    // The same fallback seen in the open pop-up: the second cell shows the stored 3.
    EXPECT_EQ(shown[1]->countText()->text(), text(20193) + "3");
}

TEST_F(FragmentSetPopUp, ClosingReleasesTheCellsPictures) {
    PanelInfoChip& popUp = open(set("E_1101_3", {1, 0, 2}));
    const auto shown = cells(popUp);
    ASSERT_EQ(shown.size(), 3u);
    // The cells and their pictures are held here beyond the closing, so that it can be checked
    // that each cell let its picture go, and not merely that both were destroyed.
    std::vector<std::shared_ptr<engine::display::DisplayObject>> kept;
    for (const auto& cell : shown) {
        ASSERT_TRUE(cell->picture());
        // The picture is the cell's lowest child.
        kept.push_back(cell->getChildAt(0));
    }
    popUp.onTRIGGERED_closePanel(nullptr);
    settle(30);
    EXPECT_TRUE(pops->mArr.empty());
    for (const auto& cell : shown) {
        EXPECT_FALSE(cell->picture());
        EXPECT_FALSE(cell->countText());
    }
    for (const auto& picture : kept) EXPECT_FALSE(picture->parent()) << "out of the cell";
}

TEST_F(FragmentSetPopUp, PictureOfASkillBooksSet) {
    // A skill book's set is used because it fills the most of the pop-up: pieces, stars, the skill
    // tag and the effect line are all in the compared frame.
    open(set("E_6101_3", {1, 0, 2}));
    compareFrame("com/pvp-chip-info.png");
}

}  // namespace
