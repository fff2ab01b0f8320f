// The enhancement pop-up and the food selection on a headless stage with the program's own pictures
// and words: the pop-up with three foods and the preview fill, the food grid with chosen, masked
// and locked heroes; the result animation stepped with frames of a fixed time (the tiles' delays
// and fades, the arrival effect, the level-ups, the banners, the touch lock); the food grid's taps
// and its clear button.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PromptRecorder.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemBetterElement.h"
#include "com/pelvan/game/ui/element/ItemBetterSelect.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelBetterSelect.h"
#include "com/pelvan/game/ui/panel/PanelBetterStart.h"
#include "engine/text/TextField.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Sprite.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/List.h"
#include "platform/Json.h"
#include "platform/media/RecordingSound.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::element::ItemBetterElement;
using com::pelvan::game::ui::element::ItemBetterSelect;
using com::pelvan::game::ui::panel::PanelBetterSelect;
using com::pelvan::game::ui::panel::PanelBetterStart;
using com::pelvan::game::ui::shape::LimitedSelection;
using com::pelvan::game::ui::shape::TouchLock;
using com::pelvan::game::ui::stage::OverlayHooks;
using platform::Value;
using screentest::GlobalData;

// The id is not part of the record, because the user's hero table uses it as the key; code that
// needs both adds the id afterwards.
Value hero(int lv, int exp = 0, int slv = 1) { return Value::newObject({{"lv", lv}, {"exp", exp}, {"slv", slv}}); }

// Each test gets nine heroes, an enhancement target at level 3 and a layer that takes the pop-ups.
// The food choice lives in global state, so a test may fill it with feed() before or after a
// pop-up opens, and what the pop-ups announce is caught by the hooks set here.
struct BetterScreens : screentest::ScreenFixture {
    // The pop-ups are stacked as children of this sprite, with the newest last; top() and the
    // closing hook both rely on that order.
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::vector<std::pair<std::string, int>> words;

    BetterScreens() {
        Avatar::installDisplay();
        useScenarioConfiguration();
        Value simple = GlobalData::s_mConfig_simple;
        // These short tables keep the sums easy to follow: a level costs 100 experience, which is
        // the figure the tests count level-ups with.
        simple.set("avatar_exp", Value::newArray({0, 0, 100}));
        simple.set("provide_exp", Value::newArray({0.5, 0.5, 0.5, 0.5, 0.5, 0.5}));
        simple.set("slv_config", Value::newArray({5, 1}));
        simple.set("love_up", Value::newArray({10, 50, 100}));
        com::pelvan::game::command::avatar::AvatarManager::clear();
        // The host is reduced to a stack: opening adds the panel and reports 1 as its number,
        // while closing ignores the number and its callback and disposes of the panel on top.
        // Tests can therefore tell that a panel closed by looking at top().
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                pops->addChild(panel);
                return 1;
            };
        com::pelvan::game::ui::screen::PanelPopHost::get().closePopForPanel =
            [this](int, com::pelvan::game::ui::screen::PanelPopHost::Done) {
                if (pops->numChildren() > 0) pops->removeChildAt(pops->numChildren() - 1, true);
            };
        // Announcements are recorded as a name and a type, and no picture is returned, so nothing
        // is drawn for them.
        OverlayHooks::get().popSuperWord = [this](const std::string& name, int type, double, double, double) {
            words.emplace_back(name, type);
            return OverlayHooks::Picture();
        };
        // The lock table is keyed by the number after the bar, so this entry locks A_3001_4|8.
        GlobalData::s_tempAvatarLock = Value::newObject({{"8", 1}});
        // Of the nine heroes, |1 and |2 are in the team, |4 is the target, |8 is locked and |9
        // stands in a DN slot. That leaves |5, |6, |7 and |10 free to be chosen as food.
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"gold", 5000},
             {"team", Value::newArray({Value::newArray({"A_1001_3|1", "A_2001_3|2"})})},
             {"avatars", Value::newObject({{"A_1001_3|1", hero(40)},
                                           {"A_2001_3|2", hero(12)},
                                           {"A_1001_3|4", hero(3, 40, 2)},
                                           {"A_2001_3|5", hero(1)},
                                           {"A_2001_3|6", hero(3)},
                                           {"A_3001_4|7", hero(1)},
                                           {"A_3001_4|8", hero(2)},
                                           {"A_2001_3|9", hero(1)},
                                           {"A_3001_4|10", hero(1)}})},
             {"attrs", Value::newObject({{"avatar_len", 50},
                                         {"dn", Value::newObject({{"1", Value::newArray({1, "A_2001_3|9"})}})}})}}));
        // The recount has to follow the new user record, since it works from the heroes stored
        // there.
        GlobalData::s_recountAvatars();
        // The target repeats the numbers of A_1001_3|4 from the table above, so the preview starts
        // from the same level 3 and 40 experience as the stored hero.
        Value target = hero(3, 40, 2);
        target.set("id", "A_1001_3|4");
        GlobalData::s_tempAvatarBetter = target;
    }
    ~BetterScreens() override {
        // The panels are disposed of before the globals they use are cleared, and the hooks that
        // capture this fixture are dropped after that.
        pops->removeChildren(0, -1, true);
        GlobalFunction::clearAvatarBetterItems();
        GlobalData::s_tempAvatarBetter = Value::newArray();
        GlobalData::s_tempAvatarLock = Value::null();
        OverlayHooks::resetForTests();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        // The chosen tab is remembered in a static, so without this line a test that switches tabs
        // would decide which tab the next one opens on.
        PanelBetterSelect::s_tabBarSelectedIndex = 0;
    }
    void showPop(const std::string& id) {
        showScreen("center_main_avatar");
        settle(2);
        // The layer is drawn at half size and moved down by 55 to sit on the stage. Positions that
        // tests read from a panel are still in the panel's own unscaled units.
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        pops->setY(55);
        // The layer is attached after the screen so that it lies above it, and only once, because
        // some tests open several pop-ups in a row.
        if (!pops->parent()) gpu.root().addChild(pops);
        screens->showPanel(id, false, true, Value::null());
        settle();
    }
    template <class T>
    std::shared_ptr<T> top() {
        // The result is null both for an empty stack and for a panel of another type on top, so a
        // null also serves as the sign that the wanted panel has closed.
        return pops->numChildren() ? std::dynamic_pointer_cast<T>(pops->getChildAt(pops->numChildren() - 1)) : nullptr;
    }
    // Heroes go into the choice directly, past the grid and its checks, so a test can also feed
    // heroes that the grid would refuse. The experience a hero offers is used as its gold price as
    // well.
    static void feed(const std::vector<std::string>& ids) {
        auto food = LimitedSelection::heroFood();
        for (const auto& id : ids) {
            Avatar a(id);
            const double offer = a.getOfferExp(-1);
            Value entry = Value::newObject({{"id", id}, {"lv", a.lv}});
            entry.set("give", Value::newObject({{"exp", offer}, {"gold", offer}}));
            food.add(id, Value::null(), entry);
        }
    }
    // One frame of 1/30 s for the pop-up and everything in it.
    void frame() { gpu.engine->advanceTime(1.0 / 30); }
    std::vector<ItemBetterSelect*> rows(PanelBetterSelect& pick) {
        std::vector<ItemBetterSelect*> out;
        // The rows sit at some depth inside the list, so the whole tree below it is walked. The
        // pointers found are plain ones and hold only as long as the list keeps its rows.
        std::function<void(engine::display::DisplayObject*)> walk = [&](engine::display::DisplayObject* d) {
            if (auto* row = dynamic_cast<ItemBetterSelect*>(d)) out.push_back(row);
            if (auto* c = dynamic_cast<engine::display::DisplayObjectContainer*>(d))
                for (int i = 0; i < c->numChildren(); ++i) walk(c->getChildAt(i).get());
        };
        walk(pick.mList.get());
        return out;
    }
};

TEST_F(BetterScreens, TheEnhancementPopUpShowsThreeFoodsAndThePreviewFill) {
    feed({"A_2001_3|5", "A_3001_4|7", "A_2001_3|9"});
    showPop("center_better_start");
    auto pop = top<PanelBetterStart>();
    ASSERT_TRUE(pop);
    ASSERT_TRUE(pop->mBox_avatar);
    // There are always five slots, and the two without food stay as empty tiles.
    EXPECT_EQ(pop->mBox_avatar->numChildren(), 5);
    // The price is the sum of the three offers stored by feed(), 800 for each of these level 1
    // heroes.
    EXPECT_EQ(pop->mCost_gold, 2400);
    EXPECT_EQ(pop->mBtn_select->text(), screentest::ScreenFixture::text(20071)) << "food chosen: the button clears";
    // The slots stand 15 below the heading counted in the heading's own box, the preview lines 30
    // above the frame's bottom edge.
    ASSERT_TRUE(pop->_title_txt && pop->mBox_other);
    EXPECT_EQ(pop->mBox_avatar->y(), pop->_title_txt->y() + pop->_title_txt->height() + 15);
    EXPECT_EQ(pop->mBox_other->y(), 400 - pop->mBox_other->height() - 30);
    compareFrame("com/enhancement-three-foods.png");
}

TEST_F(BetterScreens, TheSkillButtonExplainsTheSkillWithTheTargetsPicture) {
    // The recorder has to exist before the button is pressed, since it catches the prompt as it is
    // raised.
    testing_buy::PromptRecorder prompts;
    showPop("center_better_start");
    auto pop = top<PanelBetterStart>();
    ASSERT_TRUE(pop && pop->skillImg);
    EXPECT_EQ(pop->skillImg->name(), "S_1000_1");
    // The event is dispatched on the button itself, so the listener attached by the pop-up is
    // tested along with the prompt.
    pop->skillImg->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.last().title, "Cleave");
    ASSERT_TRUE(prompts.last().group);
    EXPECT_TRUE(prompts.last().group->res.has_value()) << "the target's picture";
    EXPECT_FALSE(prompts.last().buttons());
}

TEST_F(BetterScreens, TheFoodGridShowsChosenMaskedAndLockedHeroes) {
    feed({"A_2001_3|5", "A_3001_4|7"});
    showPop("center_better_select");
    auto pick = top<PanelBetterSelect>();
    ASSERT_TRUE(pick);
    const auto cells = rows(*pick);
    // Every hero of the player gets a row, including those that cannot be chosen.
    ASSERT_EQ(cells.size(), 9u);
    for (auto* cell : cells) {
        const std::string id = cell->data()["id"].toString();
        // The target, the team, a locked hero and a hero in a DN slot.
        const bool blocked = id == "A_1001_3|4" || id == "A_1001_3|1" || id == "A_2001_3|2" || id == "A_3001_4|8" ||
                             id == "A_2001_3|9";
        // A blocked hero stays in the grid but takes no touch. Five of the nine are blocked, each
        // for one of the reasons listed above.
        EXPECT_EQ(cell->mTouchB, !blocked) << id;
        EXPECT_EQ(cell->isSelect, id == "A_2001_3|5" || id == "A_3001_4|7") << id;
        // The team, the target and the DN hero are masked without the lock picture, so it must not
        // be used as a general sign for a blocked row.
        EXPECT_EQ(cell->mUI_lock && cell->mUI_lock->visible(), id == "A_3001_4|8") << id << ": the lock only when locked";
    }
    compareFrame("com/food-selection-grid.png");
}

TEST_F(BetterScreens, TheFoodGridRefusesASixthHeroAndItsClearButtonChoosesOrClears) {
    showPop("center_better_select");
    auto pick = top<PanelBetterSelect>();
    ASSERT_TRUE(pick);
    int announced = 0;
    auto sub = GlobalData::s_mEventDispatcher;
    engine::events::Subscriptions subs;
    // The listener counts announcements of the food choice. It refers to the counter above, which
    // is declared earlier and so outlives the subscription.
    subs.listen(sub, LimitedSelection::HERO_FOOD_EVENT, engine::events::Listener([&](engine::events::Event*) { ++announced; }));
    // The grid has only four free heroes, so the choice is filled to five directly, with a team
    // member and the DN hero among them. This leaves A_2001_3|5 free and unchosen, so only the
    // limit can refuse it.
    feed({"A_2001_3|6", "A_3001_4|7", "A_2001_3|9", "A_3001_4|10", "A_1001_3|1"});
    // The panel did not see the direct filling, so it is told to read the choice again before a
    // row is tapped.
    pick->update();
    settle(2);
    for (auto* cell : rows(*pick))
        if (cell->data()["id"].toString() == "A_2001_3|5") cell->checkSelectData();
    EXPECT_EQ(GlobalData::s_tempAvatarBetterArr.length(), 5u) << "a sixth tap changes nothing";
    EXPECT_EQ(announced, 0) << "and tells nobody";
    // Clear with a choice empties it; with none it chooses.
    pick->pressButton("btn_name_clear");
    EXPECT_EQ(GlobalData::s_tempAvatarBetterArr.length(), 0u);
    // The words on the button follow the choice: 20228 offers to choose while it is empty, and
    // 20071 offers to clear once something is in it.
    EXPECT_EQ(pick->mBtn_clear->text(), screentest::ScreenFixture::text(20228));
    pick->pressButton("btn_name_clear");
    settle(2);
    EXPECT_GT(GlobalData::s_tempAvatarBetterArr.length(), 0u);
    EXPECT_LE(GlobalData::s_tempAvatarBetterArr.length(), 5u);
    EXPECT_EQ(pick->mBtn_clear->text(), screentest::ScreenFixture::text(20071));
    // Clearing and choosing each have to be announced, so at least two events arrive; the refused
    // tap added none.
    EXPECT_GE(announced, 2);
    for (std::size_t i = 0; i < GlobalData::s_tempAvatarBetterArr.length(); ++i) {
        // The automatic choice must keep to the same bars as a tap, and it also leaves out heroes
        // whose id begins with A_1, which a player could still pick by hand.
        const std::string id = GlobalData::s_tempAvatarBetterArr[i].toString();
        EXPECT_NE(id, "A_1001_3|4");
        EXPECT_NE(id.rfind("A_1", 0), 0u) << "regular heroes are kept: " << id;
        EXPECT_NE(id, "A_3001_4|8") << "locked";
        EXPECT_NE(id, "A_2001_3|9") << "in a DN slot";
    }
    EXPECT_EQ(pick->mList->verticalScrollPosition(), 0) << "the first pick is in the first line";
    // A chosen hero on another tab still counts.
    const auto picked = GlobalData::s_tempAvatarBetterArr.length();
    pick->mTabBar->setSelectedIndex(1);
    settle(2);
    EXPECT_EQ(PanelBetterSelect::s_tabBarSelectedIndex, 1);
    // The count comes from the whole choice and not from the rows on show, so switching tabs must
    // not lower it.
    EXPECT_EQ(pick->mNum_select, static_cast<int>(picked)) << "the heroes tab shows none of them";
}

TEST_F(BetterScreens, ClosingTheFoodSelectionWarnsOfValuableFoodAndHandsTheChoiceOver) {
    testing_buy::PromptRecorder prompts;
    int handed = 0;
    engine::events::Subscriptions subs;
    subs.listen(GlobalData::s_mEventDispatcher, PanelBetterStart::UPDATE_AVATAR_BETTER_START,
                engine::events::Listener([&](engine::events::Event*) { ++handed; }));
    struct Case {
        const char* what;
        std::vector<std::string> food;
        bool warns;
    };
    for (const Case& c : std::vector<Case>{{"below the star threshold", {"A_2001_3|5", "A_2001_3|6"}, false},
                                           {"a four-star fighter", {"A_2001_3|5", "A_3001_4|7"}, true}}) {
        // Both cases run on one fixture, so the choice, the prompts and the counter are cleared
        // before each.
        GlobalFunction::clearAvatarBetterItems();
        prompts.shown.clear();
        handed = 0;
        showPop("center_better_select");
        ASSERT_TRUE(top<PanelBetterSelect>()) << c.what;
        feed(c.food);
        // The close handler is called without an event, which it has to accept.
        top<PanelBetterSelect>()->onTRIGGERED_closePanel(nullptr);
        if (c.warns) {
            ASSERT_EQ(prompts.shown.size(), 1u) << c.what;
            EXPECT_EQ(prompts.last().group->aid.value_or(""), "A_3001_4") << c.what << ": the food with the most stars";
            EXPECT_NE(prompts.last().plain().find("4"), std::string::npos) << c.what;
            EXPECT_EQ(handed, 0) << c.what << ": not before the answer";
            EXPECT_TRUE(top<PanelBetterSelect>()) << c.what;
            // The warning holds the closing back. Only this answer lets it go on, and from here
            // both cases must end alike: handed over once, panel closed, choice kept.
            prompts.last().press("ok");
        } else {
            EXPECT_TRUE(prompts.shown.empty()) << c.what;
        }
        EXPECT_EQ(handed, 1) << c.what;
        EXPECT_FALSE(top<PanelBetterSelect>()) << c.what << ": closed";
        EXPECT_EQ(GlobalData::s_tempAvatarBetterArr.length(), c.food.size()) << c.what << ": the choice stays";
    }
}

TEST_F(BetterScreens, TheResultAnimationFliesTheFoodFillsTheBarAndGivesTouchesBack) {
    feed({"A_2001_3|5", "A_3001_4|7"});
    showPop("center_better_start");
    auto pop = top<PanelBetterStart>();
    ASSERT_TRUE(pop);
    // The preview's figures are read before the reply is played, because the result is measured
    // against them.
    const double expAdd = pop->mExp_add;
    const int levelUps = pop->mClip_expTime;
    // Two foods give 1600, so the hero has 1640 experience in all: 16 levels of 100 with 40 left
    // over.
    EXPECT_EQ(levelUps, 16) << "40 + 1600 experience from level 3, 100 a level";
    // The reply: twice the experience the preview promised.
    Avatar probe("A_1001_3|4");
    int lv = 3;
    // The server's hero is worked out the same way with twice the gain: 40 + 3200 is 3240, which
    // makes 32 levels and 40 left, so level 35.
    double rest = 40 + 2 * expAdd;
    while (rest >= probe.getNextExp(lv) && lv < 40) rest -= probe.getNextExp(lv++);
    const Value re = Value::newObject(
        {{"params", Value::newObject({{"aid", "A_1001_3|4"}, {"aids", Value::newArray({"A_2001_3|5", "A_3001_4|7"})}})},
         {"data", Value::newObject({{"avatar", Value::newObject({{"lv", lv}, {"exp", rest}, {"slv", 2}})}, {"gold", 1000}})}});
    // Taking a reply is split in two: this static step turns it into a result, even if no pop-up
    // is there to show it, and the next call plays that result on the pop-up.
    const auto done = PanelBetterStart::applySwallow(re);
    ASSERT_TRUE(done);
    pop->re_swallow_avatar(*done);
    // The real gain divided by the promised one, 3200 / 1600, gives 2 and later decides the
    // banner.
    EXPECT_EQ(pop->mMultiple, 2);
    EXPECT_TRUE(pop->mTouchLock.held());
    // Exactly one lock is held however many tiles fly, so a single release at the end is enough.
    EXPECT_EQ(TouchLock::heldCount(), 1u);
    std::vector<ItemBetterElement*> tiles;
    for (int i = 0; i < pop->mBox_avatar->numChildren(); ++i)
        tiles.push_back(dynamic_cast<ItemBetterElement*>(pop->mBox_avatar->getChildAt(i).get()));
    ASSERT_EQ(tiles.size(), 5u);
    // Each tile starts three frames after the one before it.
    EXPECT_EQ(tiles[1]->mDelay_num, 3);
    EXPECT_FALSE(tiles[2]->mJuggler) << "an empty slot never flies";
    // The first card fades in six frames and its clip launches in the next.
    std::vector<double> alphas;
    for (int f = 0; f < 6; ++f) {
        frame();
        alphas.push_back(tiles[0]->mAvatar->alpha());
    }
    // The card loses 0.2 of its alpha a frame: 0.8, 0.6, 0.4, 0.2. Zero is demanded exactly only
    // on the sixth frame, while the earlier values are compared with a tolerance.
    EXPECT_NEAR(alphas[0], 0.8, 1e-9);
    EXPECT_NEAR(alphas[3], 0.2, 1e-9);
    EXPECT_EQ(alphas[5], 0);
    EXPECT_FALSE(tiles[0]->mClip_a);
    frame();
    EXPECT_EQ(tiles[0]->mClip_a_status, 3) << "launched and flying";
    EXPECT_EQ(pop->mClip_status, 0) << "nothing landed yet";
    int landed = -1, maxStatus = 0, shownLevel = 3;
    // The fill status is still 0 before the first landing, so the loop also waits for the arrival
    // status to move; otherwise it would end at once. The limit of 600 frames makes a stuck
    // animation fail instead of running forever.
    for (int f = 0; f < 600 && (pop->mClip_statusB != 0 || pop->mClip_status == 0); ++f) {
        frame();
        if (landed == -1 && pop->mClip_status > 0) landed = f;
        maxStatus = std::max(maxStatus, pop->mClip_status);
        // The level is sampled only while the bar fills, because the closing refresh puts the
        // server's level 35 on the same hero and would spoil the maximum.
        if (pop->mAvatar && pop->mClip_statusB == 1) shownLevel = std::max(shownLevel, pop->mAvatar->lv);
    }
    EXPECT_GT(landed, 0) << "the first landing starts the arrival effect";
    EXPECT_EQ(maxStatus, 5) << "played three times, then removed";
    // The bar runs through the promised gain, 3 + 16 = 19, and the jump to the server's level
    // comes with the closing refresh.
    EXPECT_EQ(shownLevel, 3 + levelUps) << "the bar shows each level of the preview";
    EXPECT_EQ(pop->mClip_statusB, 0) << "the sequence finished";
    EXPECT_FALSE(pop->mTouchLock.held()) << "touches are back";
    EXPECT_EQ(TouchLock::heldCount(), 0u);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), (std::pair<std::string, int>{"50004", 1})) << "the double banner";
    EXPECT_EQ(GlobalData::s_tempAvatarBetter["lv"].toNumber(), lv);
    EXPECT_EQ(pop->mAvatar->lv, lv) << "the closing refresh shows the server's hero";
}

TEST_F(BetterScreens, ThePopUpLeavingMidAnimationGivesTouchesBack) {
    feed({"A_2001_3|5", "A_2001_3|6", "A_3001_4|7", "A_2001_3|9", "A_3001_4|10"});
    showPop("center_better_start");
    auto pop = top<PanelBetterStart>();
    ASSERT_TRUE(pop);
    const Value re = Value::newObject(
        {{"params", Value::newObject({{"aid", "A_1001_3|4"}, {"aids", Value::newArray({"A_2001_3|5"})}})},
         {"data", Value::newObject({{"avatar", Value::newObject({{"lv", 40}, {"exp", 0}})}, {"gold", 4200}})}});
    pop->re_swallow_avatar(*PanelBetterStart::applySwallow(re));
    for (int i = 0; i < 5; ++i) {
        auto* tile = dynamic_cast<ItemBetterElement*>(pop->mBox_avatar->getChildAt(i).get());
        ASSERT_TRUE(tile);
        // With all five slots filled the delays are 0, 3, 6, 9 and 12 frames.
        EXPECT_EQ(tile->mDelay_num, i * 3) << "the fifth starts 12 frames after the first";
    }
    EXPECT_EQ(TouchLock::heldCount(), 1u);
    // After three frames the first card is still fading and the last has not started, so the
    // pop-up leaves with every stage of the run still ahead.
    for (int f = 0; f < 3; ++f) frame();
    pops->removeChildren(0, -1, true);
    // This drops the test's own pointer, so the pop-up no longer depends on the test to stay
    // alive. The lock has to be free by now, and the 60 frames that follow must not reach the
    // tiles that are gone.
    pop.reset();
    EXPECT_EQ(TouchLock::heldCount(), 0u);
    for (int f = 0; f < 60; ++f) frame();
}

TEST_F(BetterScreens, TheBarSoundsEachLevelAndTheMaximumAndTheBurstClosesAThreefoldGain) {
    using com::pelvan::sound::SoundManager;
    auto sounds = std::make_shared<platform::media::RecordingSound::Log>();
    SoundManager::getOnlyExample();  // made first: making it empties soundLib
    SoundManager::getOnlyExample().isSoundPlay = true;
    // Each sound is replaced by one that writes a line to the shared log when played, so the test
    // can count them by name.
    for (const char* name : {"avatarLvUp", "skill1", "skill2"})
        SoundManager::soundLib[name] = std::make_shared<platform::media::RecordingSound>(name, 100, sounds);
    std::vector<std::string> effects;
    // The effect is recorded with its scale as text. std::to_string writes six decimals, 2.200000
    // for instance, so the check further down compares only the beginning.
    OverlayHooks::get().popEffect = [&](const std::string& res, double, double, double scale, int, int, double) {
        effects.push_back(res + " " + std::to_string(scale));
        return OverlayHooks::Picture();
    };
    // Five foods take the hero from level 3 to its maximum, 40; the server gave three times as much.
    feed({"A_2001_3|5", "A_2001_3|6", "A_3001_4|7", "A_2001_3|9", "A_3001_4|10"});
    showPop("center_better_start");
    auto pop = top<PanelBetterStart>();
    ASSERT_TRUE(pop);
    const double old = pop->mExp_old;
    const Value re = Value::newObject(
        {{"params", Value::newObject({{"aid", "A_1001_3|4"},
                                      {"aids", Value::newArray({"A_2001_3|5", "A_2001_3|6", "A_3001_4|7", "A_2001_3|9",
                                                                "A_3001_4|10"})}})},
         {"data", Value::newObject({{"avatar", Value::newObject({{"lv", 40}, {"exp", 0}})}, {"gold", 800}})}});
    const auto done = PanelBetterStart::applySwallow(re);
    ASSERT_TRUE(done);
    // The hero stops at level 40, so the reply alone cannot show a threefold gain. Lowering the
    // old total by twice the promise makes the difference three promises: (add + 2 add) / add = 3.
    pop->mExp_old = old - 2 * pop->mExp_add;  // as if the real gain were three times the preview's
    pop->re_swallow_avatar(*done);
    EXPECT_EQ(pop->mMultiple, 3);
    for (int f = 0; f < 900 && (pop->mClip_statusB != 0 || pop->mClip_status == 0); ++f) frame();
    EXPECT_EQ(pop->mClip_statusB, 0);
    const auto count = [&](const std::string& name) {
        return std::count_if(sounds->begin(), sounds->end(),
                             [&](const std::string& line) { return line.rfind("play " + name + " ", 0) == 0; });
    };
    // Levels 4 to 39 are 36 steps with the usual sound. The step to 40 plays skill1 instead, so it
    // must not be counted here.
    EXPECT_EQ(count("avatarLvUp"), 36) << "levels 4 to 39";
    EXPECT_EQ(count("skill1"), 1) << "level 40, the maximum";
    EXPECT_EQ(count("skill2"), 1) << "the burst";
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].rfind("E_4900 2.2", 0), 0u) << effects[0];
    for (const auto& w : words) EXPECT_TRUE(w.first != "50003" && w.first != "50004") << "no banner at the maximum level";
    // The sound table is shared by the whole process and the fixture does not clear it, so the
    // recording sounds have to be taken out here.
    SoundManager::resetForTests();
}

TEST_F(BetterScreens, TheBannerFollowsTheMultipleAndNoneAtTheMaximumLevel) {
    struct Case {
        const char* what;
        int multiple;
        int lv;
        std::vector<std::pair<std::string, int>> words;
    };
    // Only 2 and 3 bring a banner, each with its own name and type. The last case repeats the
    // triple at level 40 to show that the maximum level overrides the multiple.
    for (const Case& c : std::vector<Case>{{"double", 2, 3, {{"50004", 1}}},
                                           {"triple", 3, 3, {{"50003", 2}}},
                                           {"once", 1, 3, {}},
                                           {"less", 0, 3, {}},
                                           {"at the maximum level", 3, 40, {}}}) {
        words.clear();
        showPop("center_better_start");
        auto pop = top<PanelBetterStart>();
        ASSERT_TRUE(pop) << c.what;
        // The pop-up is put straight into the state after the bar has filled, so the choice of
        // banner can be tested without playing the flight and the levels for each case.
        pop->mMultiple = c.multiple;
        pop->mAvatar->lv = c.lv;
        pop->mClip_exp = true;
        pop->mClip_statusB = 2;
        // The animation only runs once it is on the juggler; the two frames after that are enough
        // to pass the banner step.
        pop->setJuggler();
        for (int f = 0; f < 2; ++f) frame();
        // The announcements of the closing refresh are not banners of the multiple.
        std::vector<std::pair<std::string, int>> banners;
        for (const auto& w : words)
            if (w.first == "50003" || w.first == "50004") banners.push_back(w);
        EXPECT_EQ(banners, c.words) << c.what;
        // The next case opens a new pop-up, so the finished one is disposed of first and top()
        // cannot return it.
        pops->removeChildren(0, -1, true);
    }
}

}  // namespace
