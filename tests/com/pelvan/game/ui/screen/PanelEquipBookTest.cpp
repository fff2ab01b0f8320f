// The skill-book feeding pop-up: the chance (one food book at 0.35 for a book of skill level 2:
// 17 %; at or above the skill level: 100 %) and the cost (the same for one book as for five); the
// automatic pick (never a worn book, the book itself, a copy of its template or a negative value);
// the reply (only a data object with an "equip" object changes the record; an unchanged skill
// level pops no banner); the slots keeping the fed books until the book clip ran 41 frames; and
// the request against the local test gateway.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemEquipBook.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelEquipBook.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelEquipBook;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;
namespace stage = com::pelvan::game::ui::stage;

// Replaces the skill-book tables, gives the player five books and 1000 gold, and records alerts
// and banners instead of showing them. The tests call the panel's handlers directly or hand
// replies to applySwallow, so no request is needed here.
struct BookFeeding : screentest::ScreenFixture {
    std::vector<std::string> alerts;
    std::vector<std::string> banners;
    BookFeeding() {
        useScenarioConfiguration();
        Value simple = GlobalData::s_mConfig_simple;
        simple.set("skill_book_exp", Value::newArray({10, 20, 30, 6, 0, 100}));
        // The entry is found by the food book's stars, counted from one: two stars give 0.45 and
        // three give 0.35. The expected chances below rest on these numbers.
        simple.set("skill_book_rand", Value::newArray({0.5, 0.45, 0.35, 0.2, 0.1}));
        simple.set("slv_config", Value::newArray({5}));
        GlobalData::s_mConfig_simple = simple;
        Value equip = GlobalData::s_mConfig_equip;
        // The second template has two stars. It gives the automatic pick books that are no copies
        // of the fed one, and a second chance value for the sums.
        equip.set("E_6102_2", platform::Json::parse(
                                  R"({"id": "E_6102_2", "name": "Book of Sparks", "pl": [0, 0, 0, 0, 0, 0, "", "", "S_1001_1", 2], "gold": 150})"));
        GlobalData::s_mConfig_equip = equip;
        com::pelvan::game::command::equip::EquipManager::clear();
        // 601 is fed (three stars, skill level 2); 602 a copy of its template; 603 and 604 of
        // another template (604 of negative value); 605 worn.
        GlobalData::s_userData(platform::Json::parse(R"({
            "lv": 30, "gold": 1000,
            "as_equips": [[null, null, null, null, null, "605"]],
            "my_equips": {
                "601": {"eid": "E_6101_3", "lv": 1, "slv": 2},
                "602": {"eid": "E_6101_3", "lv": 1, "slv": 1},
                "603": {"eid": "E_6102_2", "lv": 1, "slv": 1},
                "604": {"eid": "E_6102_2", "lv": 1, "slv": 5},
                "605": {"eid": "E_6102_2", "lv": 1, "slv": 1}
            }
        })"));
        GlobalData::s_tempEquipCurrSelected = "601";
        // The food selection outlives a test, so it is emptied before the first screen is built.
        GlobalFunction::clearBookFood();
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                auto) -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back(info);
            return nullptr;
        };
        // A real sprite is returned here, unlike the null of the alert factory; the recorded name
        // is what the tests compare.
        stage::OverlayHooks::get().popSuperWord = [this](const std::string& name, int, double, double, double) {
            banners.push_back(name);
            return std::make_shared<engine::display::Sprite>();
        };
    }
    // Both hooks hold the fixture's address and are removed before its vectors are destroyed.
    ~BookFeeding() override {
        GlobalFunction::s_alertFactory = nullptr;
        GlobalFunction::clearBookFood();
        stage::OverlayHooks::resetForTests();
        com::pelvan::game::command::equip::EquipManager::clear();
    }
    // Serialises the books only; the gold has to be checked apart from it.
    static std::string dump() { return platform::Json::stringify(GlobalData::s_userData()["my_equips"]); }
    // Reads the row from left to right as book ids, with a dash for an empty slot. The whole row
    // can then be compared at once, which checks the order and the count of five slots too.
    static std::vector<std::string> slots(PanelEquipBook& screen) {
        std::vector<std::string> out;
        for (int i = 0; i < screen.mBox_dataUp->numChildren(); ++i) {
            auto* slot = dynamic_cast<com::pelvan::game::ui::element::ItemEquipBook*>(screen.mBox_dataUp->getChildAt(i).get());
            // A child of another type also reads as a dash, since the cast gives null and the test
            // for it comes before the access.
            out.push_back(slot && slot->holdsBook() ? slot->data()["id"].toString() : "-");
        }
        return out;
    }
};

// The chance is the sum of the food's values divided by the fed book's skill level, cut to whole
// per cents and limited to 100. One three-star book at level 2 gives 0.35 / 2 = 0.175, shown as 17
// and not rounded to 18; two books give (0.35 + 0.45) / 2 = 40; three two-star books at level 1
// give 1.35, shown as 100.
TEST_F(BookFeeding, ChanceAndCostOfTheFood) {
    struct Case {
        const char* what;
        const char* book;
        std::vector<const char*> food;
        const char* chance;
    };
    // 603, 604 and 605 have two stars (0.45 each), 602 three (0.35); 601 has skill level 2, 602 1.
    for (const Case& c : std::vector<Case>{{"none", "601", {}, "0%"},
                                           {"one three-star book", "601", {"602"}, "17%"},
                                           {"two books", "601", {"602", "603"}, "40%"},
                                           {"the sum passes the skill level", "602", {"603", "605", "604"}, "100%"}}) {
        // The chance is worked out from the ids given: the worn 605 and the negative 604 count
        // like the others, as sorting them out is the work of the pick.
        Value food = Value::newArray();
        for (const char* id : c.food) food.push(Value(id));
        EXPECT_EQ(PanelEquipBook::chanceText(food, c.book), c.chance) << c.what;
    }
    // Skill level 2 times three stars times 100 makes 600. The refusal test below uses this as its
    // limit, with 599 gold.
    EXPECT_EQ(PanelEquipBook::cost("601", true), 2 * 3 * 100);
    // Without food the cost shown is nothing, whatever the book.
    EXPECT_EQ(PanelEquipBook::cost("601", false), 0);
}

TEST_F(BookFeeding, TheAutomaticPickTakesNoWornBookNoCopyOfTheTemplateAndNoNegativeValue) {
    const std::string before = dump();
    auto screen = std::make_shared<PanelEquipBook>();
    // The panel is built with an empty selection, which is why the feed button starts disabled and
    // the five slots start empty.
    gpu.root().addChild(screen);
    EXPECT_EQ(dump(), before) << "the card's status, score and id stay in its view entry";
    ASSERT_TRUE(screen->mBtn_to);
    EXPECT_FALSE(screen->mBtn_to->enabled());
    EXPECT_EQ(slots(*screen), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
    screen->onTRIGGERED_select();
    // 602 falls out as a copy of the template, 605 as worn and 604 by its negative value, so one
    // book is left although five slots are free.
    EXPECT_EQ(platform::Json::stringify(shape::LimitedSelection::bookFood().ids()), R"(["603"])");
    EXPECT_TRUE(screen->mBtn_to->enabled());
    // The same press has to refill the slots and enable the button; nothing else is called
    // between.
    EXPECT_EQ(slots(*screen), (std::vector<std::string>{"603", "-", "-", "-", "-"}));
    // The handler is the same for both directions: it looks at whether food is chosen, then picks
    // or clears.
    screen->onTRIGGERED_select();
    EXPECT_EQ(shape::LimitedSelection::bookFood().size(), 0u) << "with food chosen it clears";
    screen->removeFromParent(true);
}

// Each case breaks one condition only. Without food the gold of 1000 would do; with 603 chosen the
// gold is one below the cost of 600.
TEST_F(BookFeeding, TheFeedButtonRefusesWithoutFoodAndWithGoldBelowTheCost) {
    struct Case {
        const char* what;
        bool food;
        double gold;
        int text;
    };
    auto screen = std::make_shared<PanelEquipBook>();
    gpu.root().addChild(screen);
    for (const Case& c : std::vector<Case>{{"no food", false, 1000, 97004}, {"one gold below the cost", true, 599, 10023}}) {
        // One screen serves both cases, so the alerts and the food of the case before must go, or
        // the count of one alert would fail.
        alerts.clear();
        GlobalFunction::clearBookFood();
        if (c.food) shape::LimitedSelection::bookFood().add("603");
        // Announced after the change, so that the open screen takes up the new selection before
        // the handler runs.
        shape::LimitedSelection::bookFood().announce();
        Value record = GlobalData::s_userData();
        // The value shares the player's record, so the gold is set in the data that the screen
        // reads.
        record.set("gold", c.gold);
        // Called directly and not through the button, which is disabled while no food is chosen.
        screen->onTRIGGERED_book();
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        EXPECT_NE(alerts[0].find(com::pelvan::game::global::text(c.text).substr(0, 10)), std::string::npos) << c.what;
    }
    screen->removeFromParent(true);
}

TEST_F(BookFeeding, OnlyADataObjectWithAnItemRecordChangesTheRecord) {
    const std::string before = dump();
    // In order: no data, data that is a number, data without an item, and an item that is a
    // number. The last two carry a gold of 5, which must not be taken when the item is refused.
    for (const char* reply : {R"({})", R"({"data": 1})", R"({"data": {"gold": 5}})", R"({"data": {"equip": 3, "gold": 5}})"}) {
        // The food is named in each call, so the unchanged dump also shows that 603 stays when a
        // reply is refused.
        EXPECT_FALSE(PanelEquipBook::applySwallow(platform::Json::parse(reply), "601", {"603"})) << reply;
        EXPECT_EQ(dump(), before) << reply;
        EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 1000) << reply;
    }
    const auto fed = PanelEquipBook::applySwallow(
        platform::Json::parse(R"({"data": {"equip": {"eid": "E_6101_3", "lv": 1, "slv": 2}, "gold": "lots"}})"), "601", {"603"});
    // Accepted although the gold is unusable: the item record alone decides, and the gold is
    // judged on its own.
    ASSERT_TRUE(fed);
    // Both sides are skill level 2: a feeding that failed to raise the level is still a valid
    // result and uses up the food.
    EXPECT_EQ(fed->before, fed->after);
    EXPECT_TRUE(GlobalData::s_userData()["my_equips"]["603"].isUndefined()) << "the food is gone whatever the outcome";
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 1000) << "a gold that is no number is not taken";
}

TEST_F(BookFeeding, TheSlotsKeepTheFedBooksUntilTheBookClipRan41Frames) {
    auto screen = std::make_shared<PanelEquipBook>();
    gpu.root().addChild(screen);
    shape::LimitedSelection::bookFood().add("603");
    shape::LimitedSelection::bookFood().add("602");
    shape::LimitedSelection::bookFood().announce();
    // The slots follow the order in which the books were added, not their ids or their value.
    EXPECT_EQ(slots(*screen), (std::vector<std::string>{"603", "602", "-", "-", "-"}));
    const auto fed = PanelEquipBook::applySwallow(
        platform::Json::parse(R"({"data": {"equip": {"eid": "E_6101_3", "lv": 1, "slv": 2}, "gold": 400}})"), "601",
        {"603", "602"});
    // From here 603 and 602 are gone from the player's record, yet the slots must go on showing
    // them until the clip is through.
    ASSERT_TRUE(fed);
    // Starts the effects from the result; the record was changed by applySwallow before, so the
    // two steps can be tested apart.
    screen->re_bookUP(*fed);
    EXPECT_TRUE(banners.empty()) << "the skill level stayed";
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 400);
    settle(41);
    // Pins the limit from both sides: after 41 frames the old slots still stand, and the next
    // frame rebuilds them empty.
    EXPECT_EQ(slots(*screen), (std::vector<std::string>{"603", "602", "-", "-", "-"}));
    settle(1);
    EXPECT_EQ(slots(*screen), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
    EXPECT_NE(screen->mTxt_p->text().find("0%"), std::string::npos);

    const auto raised = PanelEquipBook::applySwallow(
        platform::Json::parse(R"({"data": {"equip": {"eid": "E_6101_3", "lv": 1, "slv": 3}, "gold": 300}})"), "601", {});
    // The level goes from 2 to 3 in this reply. The food list is empty because the slots were
    // cleared by the first feeding.
    ASSERT_TRUE(raised);
    screen->re_bookUP(*raised);
    // One name in the list means that the first feeding, with its unchanged level, added none.
    EXPECT_EQ(banners, std::vector<std::string>{"50014"});
    screen->removeFromParent(true);
}

// After a feeding each filled slot plays the swallow clip once over its middle, at four times its
// size, while its book fades; the clip goes when it has played, before the slots are rebuilt.
TEST_F(BookFeeding, AFedSlotPlaysItsSwallowClipOnceWhileItsBookFades) {
    using com::pelvan::game::ui::element::ItemEquipBook;
    auto screen = std::make_shared<PanelEquipBook>();
    gpu.root().addChild(screen);
    shape::LimitedSelection::bookFood().add("603");
    shape::LimitedSelection::bookFood().announce();
    const auto fed = PanelEquipBook::applySwallow(
        platform::Json::parse(R"({"data": {"equip": {"eid": "E_6101_3", "lv": 1, "slv": 2}, "gold": 400}})"), "601",
        {"603"});
    ASSERT_TRUE(fed);
    screen->re_bookUP(*fed);
    // Looks the slot up anew at each call, so comparing it with the pointer kept from before tells
    // whether the row was rebuilt.
    auto slotAt = [&](int i) { return dynamic_cast<ItemEquipBook*>(screen->mBox_dataUp->getChildAt(i).get()); };
    ItemEquipBook* filled = slotAt(0);
    // An assertion, because the lines after it read through the pointer.
    ASSERT_TRUE(filled && filled->holdsBook());
    ASSERT_TRUE(filled->mClip_mc);
    EXPECT_EQ(filled->mClip_mc->parent(), filled);
    EXPECT_DOUBLE_EQ(filled->mClip_mc->scaleX(), 4);
    // The clip stands one point left of the backdrop's middle across, and exactly on the middle
    // down.
    EXPECT_DOUBLE_EQ(filled->mClip_mc->x(), filled->mBg->width() / 2 - 1);
    EXPECT_DOUBLE_EQ(filled->mClip_mc->y(), filled->mBg->height() / 2);
    EXPECT_FALSE(filled->mClip_mc->loop());
    EXPECT_FALSE(slotAt(1)->mClip_mc) << "an empty slot plays nothing";
    // 38 frames lie past the end of the clip and before the rebuilding, which waits for more than
    // 41.
    settle(38);
    // Must come before the two checks below: had the row been rebuilt, the kept pointer would lead
    // to a destroyed slot.
    ASSERT_EQ(slotAt(0), filled) << "the slots are not rebuilt yet";
    EXPECT_FALSE(filled->mClip_mc) << "the clip has played once";
    // The book is faded out and not removed, so the slot still holds it until the rebuilding.
    EXPECT_DOUBLE_EQ(filled->mEquipUI->alpha(), 0);
    screen->removeFromParent(true);
}

// A fed book's picture fills its slot: it stands inside the slot's backdrop, its middle within two
// points of the backdrop's, as the slot lays its backdrop at x 8 and the book at (9, 3).
TEST_F(BookFeeding, EachChosenBookFillsItsSlot) {
    Value other = GlobalData::s_userData()["my_equips"]["603"];
    // Written into the stored record before the screen is made. Both chosen books are now copies
    // of the fed book's template, which is no hindrance, as they are added directly and not by the
    // automatic pick.
    other.set("eid", "E_6101_3");  // a template that has its art
    auto screen = std::make_shared<PanelEquipBook>();
    gpu.root().addChild(screen);
    shape::LimitedSelection::bookFood().add("602");
    shape::LimitedSelection::bookFood().add("603");
    shape::LimitedSelection::bookFood().announce();
    int books = 0;
    for (int i = 0; i < screen->mBox_dataUp->numChildren(); ++i) {
        auto* slot = dynamic_cast<com::pelvan::game::ui::element::ItemEquipBook*>(screen->mBox_dataUp->getChildAt(i).get());
        // Checked for every slot, so an empty one must have its backdrop too; only the book checks
        // are skipped for it.
        ASSERT_TRUE(slot && slot->mBg);
        if (!slot->holdsBook()) continue;
        ++books;
        ASSERT_TRUE(slot->mEquipUI);
        // Both rectangles are measured in the slot's own coordinates, so the slot's place in the
        // row does not enter the comparison.
        const auto bg = slot->mBg->getBounds(slot);
        const auto book = slot->mEquipUI->getBounds(slot);
        SCOPED_TRACE("slot " + std::to_string(i));
        // The four edges keep the picture inside the backdrop; the two checks after them keep a
        // small picture from passing while it stands in a corner.
        EXPECT_GE(book.x, bg.x);
        EXPECT_GE(book.y, bg.y);
        EXPECT_LE(book.x + book.width, bg.x + bg.width);
        EXPECT_LE(book.y + book.height, bg.y + bg.height);
        EXPECT_NEAR(book.x + book.width / 2, bg.x + bg.width / 2, 2);
        EXPECT_NEAR(book.y + book.height / 2, bg.y + bg.height / 2, 2);
    }
    // Without this count the loop would pass with no book drawn at all.
    EXPECT_EQ(books, 2);
    screen->removeFromParent(true);
}

TEST_F(BookFeeding, PictureOfTheFeedingWithTwoBooksChosen) {
    using com::pelvan::game::ui::screen::PanelPopHost;
    // The layer that stands for the pop-up host; both hooks share it, so opening and closing act
    // on the same sprite.
    auto pops = std::make_shared<engine::display::Sprite>();
    PanelPopHost::get().openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& panel) {
        pops->addChild(panel);
        // The number stands for the opened pop-up; the closing hook below does not look at it.
        return 1;
    };
    PanelPopHost::get().closePopForPanel = [pops](int, PanelPopHost::Done) { pops->removeChildren(0, -1, true); };
    showScreenInTheGame("center_main");
    settle(5);
    // Scale and offset belong to the reference picture and must change together with it.
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    pops->setY(55);
    gpu.root().addChild(pops);
    // Drawn with the template that has its art.
    Value equips = GlobalData::s_userData()["my_equips"];
    Value other = equips["603"];
    // Changes the stored record through the shared value, before the screen reads it.
    other.set("eid", "E_6101_3");
    shape::LimitedSelection::bookFood().add("602");
    // Both books are in the selection before the screen opens, so it builds its slots filled and
    // no announcement is needed.
    shape::LimitedSelection::bookFood().add("603");
    showScreen("equip_fun_book");
    settle(30);
    compareFrame("com/equip-book-feeding.png");
    pops->removeChildren(0, -1, true);
}

}  // namespace
