// The skill-book picker: which books it lists and in what order (never the fed book nor a worn
// one; copies of the fed book's template listed), the automatic pick (at most five, no copy of the
// template, the walk ending at the first negative value; nothing suitable: text 90115), the
// select-or-clear button turning into clear and back, and the player's records left as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelEquipBookSelect.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelEquipBookSelect;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

// Keeps the order of the rows, so a comparison with a list checks the sorting as well as the
// membership.
std::vector<std::string> ids(const Value& rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.length(); ++i) out.push_back(rows[i]["id"].toString());
    return out;
}

// Gives each test the same six items and a recorder for alerts. Tests that need other items change
// the player's record before they make the picker.
struct BookPicker : screentest::ScreenFixture {
    std::vector<std::string> alerts;
    BookPicker() {
        useScenarioConfiguration();
        Value equip = GlobalData::s_mConfig_equip;
        // A second book template is needed because the automatic pick passes over copies of the
        // fed book's template; without it there would be nothing to pick.
        equip.set("E_6102_2", platform::Json::parse(
                                  R"({"id": "E_6102_2", "name": "Book of Sparks", "pl": [0, 0, 0, 0, 0, 0, "", "", "S_1001_1", 2], "gold": 150})"));
        GlobalData::s_mConfig_equip = equip;
        com::pelvan::game::command::equip::EquipManager::clear();
        // 601 is fed; 602 a copy of its template; 603 and 604 another template (604 of negative
        // value: two stars, skill level 5); 605 worn by the first hero; 101 no book.
        GlobalData::s_userData(platform::Json::parse(R"({
            "lv": 30, "gold": 1000,
            "as_equips": [[null, null, null, null, null, "605"]],
            "my_equips": {
                "601": {"eid": "E_6101_3", "lv": 1, "slv": 1},
                "602": {"eid": "E_6101_3", "lv": 1, "slv": 1},
                "603": {"eid": "E_6102_2", "lv": 1, "slv": 1},
                "604": {"eid": "E_6102_2", "lv": 1, "slv": 5},
                "605": {"eid": "E_6102_2", "lv": 1, "slv": 1},
                "101": {"eid": "E_1101_3", "lv": 5}
            }
        })"));
        GlobalData::s_tempEquipCurrSelected = "601";
        GlobalFunction::clearBookFood();
        // The lambda holds the fixture's address, so the destructor must take it out again. It
        // returns no dialog: the text is recorded and nothing is put on the stage.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                auto) -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back(info);
            return nullptr;
        };
    }
    // The factory goes first, as an alert raised after this fixture is gone would write into a
    // destroyed vector.
    ~BookPicker() override {
        GlobalFunction::s_alertFactory = nullptr;
        GlobalFunction::clearBookFood();
        com::pelvan::game::command::equip::EquipManager::clear();
    }
    // Taken before and after an action, the text shows whether the picker wrote its own row keys
    // into the player's records.
    static std::string dump() { return platform::Json::stringify(GlobalData::s_userData()["my_equips"]); }
    // Sends the event through the button, so the test also covers the listener that the picker put
    // on it.
    static void press(com::pelvan::game::ui::element::ZAV_Scale9Button& button) {
        button.dispatchEventWith(engine::events::Event::TRIGGERED);
    }
};

TEST_F(BookPicker, ListsTheOtherUnwornBooksHighestValueFirstWithCopiesOfTheTemplate) {
    const Value rows = PanelEquipBookSelect::bookEntries("601");
    // 601 is missing as the fed book, 605 as worn and 101 as no book. 602 is listed although it
    // shares the fed book's template, and 604 comes last because its sort value is below zero.
    EXPECT_EQ(ids(rows), (std::vector<std::string>{"603", "602", "604"}));
    for (std::size_t i = 0; i < rows.length(); ++i) {
        EXPECT_EQ(rows[i]["type"].toNumber(), 1);
        EXPECT_EQ(rows[i]["bookselect"].toNumber(), 1);
        // The food selection is empty here, so no row starts as chosen.
        EXPECT_EQ(rows[i]["selected"].toNumber(), 0);
    }
    // Row 2 is 604. Its negative value does not keep it off the list; it only ends the automatic
    // pick.
    EXPECT_LT(rows[std::size_t{2}]["sort_1"].toNumber(), 0);
}

TEST_F(BookPicker, TheAutomaticPickSkipsCopiesOfTheTemplateAndStopsAtANegativeValueThenClears) {
    const std::string before = dump();
    auto picker = std::make_shared<PanelEquipBookSelect>();
    gpu.root().addChild(picker);
    settle();
    ASSERT_TRUE(picker->mBtn_clear);
    // Text 20228 is the label while nothing is chosen and 20071 the one while food is chosen, so
    // the label tells what the next press will do.
    EXPECT_EQ(picker->mBtn_clear->text(), com::pelvan::game::global::text(20228));
    int announced = 0;
    GlobalData::s_mEventDispatcher->addEventListener(shape::LimitedSelection::BOOK_FOOD_EVENT,
                                                    engine::events::Listener([&] { ++announced; }));
    press(*picker->mBtn_clear);
    // This object reads the shared selection and is no snapshot: the same variable shows one book
    // after the first press and none after the second.
    const auto food = shape::LimitedSelection::bookFood();
    // The walk follows the listed order 603, 602, 604: 603 is taken, 602 is passed over as a copy
    // of the template, and 604 ends the walk with its negative value.
    EXPECT_EQ(platform::Json::stringify(food.ids()), R"(["603"])");
    // The pick is announced once as a whole.
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(picker->mBtn_clear->text(), com::pelvan::game::global::text(20071));
    // Row 0 is 603, so the picker's own row follows the selection.
    EXPECT_EQ(picker->_itemArr[std::size_t{0}]["selected"].toNumber(), 1);
    press(*picker->mBtn_clear);
    EXPECT_EQ(food.size(), 0u) << "pressed again it clears";
    EXPECT_EQ(picker->mBtn_clear->text(), com::pelvan::game::global::text(20228));
    EXPECT_EQ(dump(), before) << "the rows are view entries";
    picker->removeFromParent(true);
    EXPECT_EQ(food.size(), 0u);
}

TEST_F(BookPicker, NothingSuitableToPickSaysSo) {
    Value equips = GlobalData::s_userData()["my_equips"];
    // The removal acts on the player's record itself, as the value shares it. It stands before the
    // picker is made, so the list is built without 603.
    equips.remove("603");   // left: a copy of the template and a book of negative value
    auto picker = std::make_shared<PanelEquipBookSelect>();
    gpu.root().addChild(picker);
    settle();
    press(*picker->mBtn_clear);
    EXPECT_EQ(shape::LimitedSelection::bookFood().size(), 0u);
    ASSERT_EQ(alerts.size(), 1u);
    // The first ten bytes of the text are looked for anywhere in the alert, so whatever stands
    // around them or after them does not matter.
    EXPECT_NE(alerts[0].find(com::pelvan::game::global::text(90115).substr(0, 10)), std::string::npos);
    picker->removeFromParent(true);
}

TEST_F(BookPicker, ConfirmingKeepsTheChoiceForTheFeedingScreen) {
    auto picker = std::make_shared<PanelEquipBookSelect>();
    gpu.root().addChild(picker);
    settle();
    // 602 is a copy of the template, which the automatic pick would not take. Adding it directly
    // stands for a choice by hand, and confirming must not filter it out.
    shape::LimitedSelection::bookFood().add("602");
    press(*picker->mBtn_sell);
    settle();
    // Confirming closes the picker without clearing the shared selection, from which the feeding
    // screen takes its food.
    EXPECT_TRUE(shape::LimitedSelection::bookFood().contains("602"));
    picker->removeFromParent(true);
}

TEST_F(BookPicker, PictureOfThePickerWithOneBookChosen) {
    using com::pelvan::game::ui::screen::PanelPopHost;
    // A plain sprite takes the place of the pop-up layer: the two hooks below put panels into it
    // and empty it. They hold it by shared pointer, so it lives as long as they are set.
    auto pops = std::make_shared<engine::display::Sprite>();
    PanelPopHost::get().openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& panel) {
        pops->addChild(panel);
        return 1;
    };
    // The number and the callback are ignored; closing simply removes and disposes whatever the
    // layer holds.
    PanelPopHost::get().closePopForPanel = [pops](int, PanelPopHost::Done) { pops->removeChildren(0, -1, true); };
    showScreenInTheGame("center_main");
    settle(5);
    // The reference picture was taken with this scale and offset, so a change to either needs a
    // new picture.
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    pops->setY(55);
    gpu.root().addChild(pops);
    // Drawn with the template that has its art.
    Value equips = GlobalData::s_userData()["my_equips"];
    // Each record shares its data with the player's record, so setting the template here changes
    // the stored books. It must happen before the screen is shown.
    for (const char* id : {"603", "604", "605"}) {
        Value record = equips[id];
        record.set("eid", "E_6101_3");
    }
    // Chosen before the picker opens, so the picture shows one row already marked.
    shape::LimitedSelection::bookFood().add("602");
    showScreen("equip_fun_book_select");
    settle(90);
    compareFrame("com/equip-book-picker.png");
    // Disposes the panel while the fixture still stands, as the hooks keep the sprite itself alive
    // beyond this function.
    pops->removeChildren(0, -1, true);
}

}  // namespace
