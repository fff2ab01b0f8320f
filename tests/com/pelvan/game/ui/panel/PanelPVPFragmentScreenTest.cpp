// The holders list as the player sees it, over the default scenario's tables and its reply to
// "user.get_fragment_users": the rows' heroes (at most three, the first larger and on top, places
// that are no hero skipped but counted), a robot's heroes made from id, level and star level
// only, the piece picture beside the fight button, and the picture of the list.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemPVPFragment.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelPVPFragment.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"

namespace {

// The definition tables made from the configuration of an earlier test are dropped.
void clearDefinitions() {
    // These tables are static and shared by all tests of the program. The fixture clears them
    // before use, so they are built from its own configuration, and again at the end, so the next
    // test does not inherit them.
    com::pelvan::game::command::avatar::AvatarManager::clear();
    com::pelvan::game::command::equip::EquipManager::clear();
    com::pelvan::game::command::skill::SkillSetManager::clear();
}

using com::pelvan::game::ui::element::ItemPVPFragment;
using com::pelvan::game::ui::panel::PanelPVPFragment;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

// Offers two ways in: open() reaches the list through the screens and answerWithScenario()
// supplies its reply, while build() puts a single row on the stage with a team chosen by the test.
// The clock and the random source are fixed, so the picture can be compared.
struct HolderList : screentest::ScreenFixture {
    // Keeps the requests without answering them. A reply arrives when a test calls
    // answerWithScenario(), so the test decides the moment.
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<LayoutUIPop> pops = std::make_shared<LayoutUIPop>();
    std::shared_ptr<ItemPVPFragment> row;

    HolderList() {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        useScenarioConfiguration();
        clearDefinitions();   // made anew from these tables
        SendAndSelect::setTransport(transport);
        // This clock counts seconds, while the energy time in the user data below is in
        // milliseconds: 7 * 600 = 4200 s earlier, which gives 1772395800000.
        SendAndSelect::s_systemTimer_nowSecond = 1'772'400'000;
        // Panels are handed to the fixture's own pop-up layer, which is how open() can find the
        // list in pops->mArr afterwards.
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) { pops->closePop(id, std::move(done)); };
        // Seven of ten hunt energy points: refilling since 30 minutes before three points were spent.
        GlobalData::s_userData(Value::newObject(
            {{"uid", "10001"},
             {"lv", 30},
             {"attrs", Value::newObject({{"fragment_energy", (1'772'400'000.0 - 7 * 600) * 1000}})},
             {"fragment", Value::newObject({{"equips", Value::newObject({{"E_1103_4", Value::newArray({0, 3, 0, 1})}})}})}}));
        // The pieces drawn are the same at every run.
        platform::utils::setRandomSourceForTests([] { return 0.3; });
        // The set is static, so an earlier hunt is dropped before this one starts with the same
        // counts as in the user data.
        shape::resetHunt();
        shape::startHunt(Value::newObject({{"id", "E_1103_4"}, {"data_base", Value::newArray({0, 3, 0, 1})}}));
    }
    // The row leaves the stage before the definition tables and hooks it was built with are
    // dropped. The rest undoes static state that would otherwise reach the next test.
    ~HolderList() override {
        if (row) row->removeFromParent(true);
        row.reset();
        pops->clearListener();
        LayoutUIPop::resetForTests();
        clearDefinitions();
        shape::resetHunt();
        platform::utils::setRandomSourceForTests(nullptr);
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        SendAndSelect::resetForTests();
    }
    // Answers the request sent last with the default scenario's reply to it.
    void answerWithScenario() {
        ASSERT_FALSE(transport->calls.empty());
        auto& call = transport->calls.back();
        const std::string method = call.envelope["method"].toString();
        // The stored reply is chosen by the method of the request, so the helper answers whatever
        // was sent last. Method, params and a return code of 0 are then set on it, giving the
        // panel a complete accepted answer.
        Value reply = platform::Json::parse(testing_net::defaultReply(method));
        reply.set("method", method);
        reply.set("params", call.envelope["params"]);
        reply.set("return_code", 0);
        call.onResult(reply);
        settle();
    }
    // Shows the main screen first, adds the pop-up layer above it, and then asks for the holders
    // screen, which arrives as a pop-up in that layer.
    PanelPVPFragment& open() {
        showScreen("center_main");
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        gpu.root().addChild(pops);
        showScreen("center_pvp_fragment");
        settle(30);
        // The newest pop-up is at the end of the array. An empty array and a panel of another type
        // both end in a null pointer.
        auto popUp = pops->mArr.empty() ? nullptr : std::dynamic_pointer_cast<PanelPVPFragment>(pops->mArr.back());
        // Throws because a gtest ASSERT cannot be used in a function that returns a value, and
        // there is no panel to return a reference to.
        if (!popUp) throw std::runtime_error("no holders list");
        return *popUp;
    }
    // Keeps one row on the stage at a time. The reference returned is good until the next call,
    // which replaces the row, so a test must finish its checks on one row before building another.
    ItemPVPFragment& build(const Value& team, bool robot) {
        if (row) row->removeFromParent(true);
        row = std::make_shared<ItemPVPFragment>();
        gpu.root().addChild(row);
        row->setData(Value::newObject({{"id", "20061"}, {"eid", "E_1103_4"}, {"name", "Corwen"}, {"lvMax", 14},
                                       {"vip_lv", 2}, {"data_base", team}, {"isRobot", robot}, {"indexID_s", 2},
                                       {"uid", "20061"}}));
        return *row;
    }
    // A full player entry: the id, level 14, star level 2 and then 820, which the robot test reads
    // back as hpP. The entries after the star level are what tells a player's hero from a robot's.
    static Value hero(const char* id) {
        return platform::Json::parse(std::string(R"([")") + id + R"(", 14, 2, 820, 180, 46, 57, 1, 0, 0, [], 1])");
    }
};

// The place in the team, not the number of heroes shown, sets x: place 0 stands at -20 and place i
// at 60 * i. With a non-hero at place 1 the others keep places 2 and 3, hence 120 and 180. The
// limit of three counts heroes shown, so that team of four entries still shows its last one.
TEST_F(HolderList, AtMostThreeHeroesTheFirstLargerAndOnTop) {
    struct Case {
        const char* what;
        Value team;
        std::vector<double> xs;
    } cases[] = {
        {"five heroes show three",
         Value::newArray({hero("A_1001_3"), hero("A_2001_3"), hero("A_3001_4"), hero("A_1001_3"), hero("A_2001_3")}),
         {-20, 60, 120}},
        {"a place that is no hero is skipped and still counted",
         Value::newArray({hero("A_1001_3"), "none", hero("A_2001_3"), hero("A_3001_4")}), {-20, 120, 180}},
        {"one hero", Value::newArray({hero("A_3001_4")}), {-20}},
        {"no team", Value::null(), {}},
    };
    for (const auto& c : cases) {
        ItemPVPFragment& r = build(c.team, false);
        ASSERT_EQ(r.heroes().size(), c.xs.size()) << c.what;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const auto& view = r.heroes()[i].view;
            EXPECT_DOUBLE_EQ(view->x(), c.xs[i]) << c.what << " hero " << i;
            // The scale goes with the first hero shown; in these cases that is always place 0.
            EXPECT_DOUBLE_EQ(view->scaleX(), i == 0 ? 0.8 : 0.6) << c.what << " hero " << i;
            EXPECT_DOUBLE_EQ(view->pivotY(), 90) << c.what;
        }
        if (!c.xs.empty()) {
            // The last child is drawn over the others, so the first hero must be at the end of the
            // box although it comes first in heroes().
            const auto& box = r.heroBox();
            EXPECT_EQ(box->getChildAt(box->numChildren() - 1), r.heroes()[0].view) << c.what << ": the first on top";
        }
        // The size is fixed and holds even for the row without a team, so the list can lay out its
        // rows evenly.
        EXPECT_DOUBLE_EQ(r.width(), 590);
        EXPECT_DOUBLE_EQ(r.height(), 115);
    }
}

// Both rows get the same team and differ in the robot flag alone, so any difference in the hero
// comes from that flag.
TEST_F(HolderList, ARobotsHeroIsMadeFromIdLevelAndStarLevelOnly) {
    const Value team = Value::newArray({hero("A_1001_3")});
    ItemPVPFragment& player = build(team, false);
    ASSERT_EQ(player.heroes().size(), 1u);
    EXPECT_EQ(player.heroes()[0].hero->hpP, 820) << "a player's potential points";
    EXPECT_EQ(player.heroes()[0].hero->morph, 1);
    ItemPVPFragment& robot = build(team, true);
    ASSERT_EQ(robot.heroes().size(), 1u);
    EXPECT_EQ(robot.heroes()[0].hero->lv, 14);
    // The entry does hold 820 here; 0 shows that it was passed over, not that it was absent.
    EXPECT_EQ(robot.heroes()[0].hero->hpP, 0) << "a robot's entry beyond its star level is not read";
    EXPECT_EQ(robot.heroes()[0].hero->morph, 0);
}

TEST_F(HolderList, ThePiecePictureStandsBesideTheFightButton) {
    ItemPVPFragment& r = build(Value::newArray({hero("A_1001_3")}), false);
    // Both must exist before the positions below are read through them.
    ASSERT_TRUE(r.piecePicture() && r.button());
    // The button starts 110 before the right edge of the 590 wide row, at x = 480.
    EXPECT_DOUBLE_EQ(r.button()->x(), 590 - 110);
    EXPECT_DOUBLE_EQ(r.button()->y(), (120 - r.button()->height()) / 2);
    EXPECT_DOUBLE_EQ(r.piecePicture()->scaleX(), 0.8);
    // The picture is placed from the button leftwards with a gap of 5, using its width after
    // scaling.
    EXPECT_DOUBLE_EQ(r.piecePicture()->x(), r.button()->x() - r.piecePicture()->width() - 5);
    // The Flame Blade has four pieces: the picture covers the three not hunted.
    const auto& box = std::dynamic_pointer_cast<engine::display::Sprite>(r.piecePicture());
    // One child is the picture itself and three are covers, so the hunted piece is the one left
    // open.
    EXPECT_EQ(box->numChildren(), 1 + 3);
}

TEST_F(HolderList, PictureOfTheHoldersOfTheFlameBlade) {
    PanelPVPFragment& list = open();
    // Checked before answering, because the helper replies to the last request whatever it is;
    // another request in last place would leave the list without its holders.
    ASSERT_EQ(transport->calls.back().envelope["method"].toString(), PanelPVPFragment::COMMAND);
    answerWithScenario();
    // Further frames run after the reply, so the rows are laid out before the frame is compared.
    settle(30);
    ASSERT_TRUE(list.mList);
    // Checking the number of rows first tells missing data from a mere difference in drawing.
    EXPECT_EQ(list.mList->dataProvider()->length(), 4);
    compareFrame("com/pvp-fragment-holders.png");
}

}  // namespace
