// The list row base: the button sound ("btn1", or "btn2" for a return button, nothing while sound
// effects are off); the protocol of item and position; the standing listeners; the tear-down; the
// hero card with its level and phase labels and their cross-fade under the manual clock; the marks
// on the card; the slides of a screen's rows; the card's press picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/display/Scale9Image.h"
#include "com/pelvan/sound/SoundManager.h"
#include "platform/media/RecordingSound.h"

namespace {

using com::pelvan::game::ui::element::ItemBase;
using com::pelvan::sound::SoundManager;
using Lines = std::vector<std::string>;

// Both sounds write to one shared log, so a single comparison checks which sound was chosen, in
// what order and how often. The third call comes after setSound(false) and must add no line, so
// the log ends at two.
TEST(ItemBaseSound, PlaysTheButtonOrReturnSoundOnlyWhileEffectsAreOn) {
    auto log = std::make_shared<Lines>();
    SoundManager::getOnlyExample();   // made first: making it empties soundLib
    for (const char* name : {"btn1", "btn2"})
        SoundManager::soundLib[name] = std::make_shared<platform::media::RecordingSound>(name, 100, log);
    ItemBase::soundTriggered();
    ItemBase::soundTriggered(true);
    SoundManager::getOnlyExample().setSound(false);
    ItemBase::soundTriggered();
    EXPECT_EQ(*log, (Lines{"play btn1 0 0 1", "play btn2 0 0 1"}));
    // SoundManager is a single shared object, so the sound-off setting and the recording sounds
    // would otherwise reach whichever test runs next.
    SoundManager::resetForTests();
}

}  // namespace

// ---- The row protocol, the card and its marks ----

namespace itembase {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::element::ZAV_TextField;

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::HeroCardHooks;
using com::pelvan::game::ui::element::ItemBase;
using engine::events::Event;
using platform::Value;

// A row that logs its hooks, with mTweenOn as the hooks see it.
class LoggingRow : public ItemBase {
public:
    std::vector<std::string> log;
    // Adds exactly one child per call. A row that still has one child after a second item must
    // therefore have been emptied in between.
    void init(const Value& item) override {
        log.push_back("init " + item["id"].toString());
        auto child = std::make_shared<engine::display::Quad>(50, 20, 0x808080);
        addChild(child);
    }
    // The flag is part of the log line because it is what tells the two layout passes apart: the
    // one setData runs logs "off", the one a new position runs logs "on".
    void layoutWH() override { log.push_back(std::string("layoutWH ") + (mTweenOn ? "on" : "off")); }
    void onTRIGGERED(Event*) override { log.push_back("triggered"); }
    void onREMOVED_FROM_STAGE(Event*) override { log.push_back("removed"); }
};

// A screen row: its card is made in init and placed at (0, 0) on the row.
class CardRow : public ItemBase {
public:
    // Read by init, which setData calls, so a test has to set it before setData. Setting it later
    // leaves the labels as they are.
    int lvType = 0;
    void init(const Value& item) override {
        // setAvatar has to come first: it fills mAvatar, which the next line adds to the row.
        setAvatar(item["aid"].toString(), lvType);
        addChild(mAvatar);
    }
};

// The rows read their configuration, texts and card pictures from static objects, so the
// constructor fills these for each test and the destructor puts them back.
struct ItemBaseTest : zavtest::UiFixture {
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();

    ItemBaseTest() {
        GlobalData::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
        // The fixture's rec owns the engine. The empty deleter lets GlobalData hold a shared
        // pointer to it without destroying it a second time.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_assetManager = assets;
        for (const char* name : {"UI_bg_card_2_0004", "UI_icon_lock_1_0000", "UI_tag_2_0000", "UI_light_0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(30, 20, 0xFF808080));
        GlobalData::s_mConfig_simple = Value::newObject({
            {"avatar_exp", Value::newArray({2, 3, 5})},
            // Heroes of type 1 and two stars reach phase 3 at most.
            {"phase_config", Value::newArray({Value::newObject({{"2", Value::newArray({0, 3, 10, 5, 1})}})})},
        });
        // A hero of type 1 whose level stops at 40.
        GlobalData::s_mConfig_avatar = Value::newObject({
            {"A_1002_2", Value::newObject({{"tl", Value::newArray({1, 2, 2, 5, 40, 1, 300, 500, Value::newArray(), 1, 1.5})},
                                           {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}})},
        });
        // "@0" is the place of the argument: "Lv @0" becomes "Lv 5" at level 5 and "Lv MAX" at the
        // hero's last level, where text "20180" is put in instead of the number.
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20017", "Lv @0"}, {"20180", "MAX"}, {"20292", "Phase @0"}, {"20314", "Top"}, {"20015", "Leader"},
                 {"25046", "Main"}, {"25047", "Reserve"}, {"25048", "Guard"}, {"10134", "Team "}})
            GlobalLanguageStr::setText(id, text);
        // Replaces the card artwork by two plain quads of 108 by 144. The second must carry the
        // name CARD_OVER and start hidden, since the press test finds it by that name and expects
        // it to show only during a touch. The team tag test also counts these two children.
        HeroCardHooks::get().getAvatarRes = [](Avatar&, bool) {
            auto card = std::make_shared<engine::display::Sprite>();
            card->addChild(std::make_shared<engine::display::Quad>(108, 144, 0x446688));
            auto over = std::make_shared<engine::display::Quad>(108, 144, 0xFFFFFF);
            over->setName(ItemBase::CARD_OVER);
            over->setVisible(false);
            card->addChild(over);
            return card;
        };
    }
    ~ItemBaseTest() override {
        // The stage is emptied before the hooks, texts and records are reset, so rows that react
        // to being removed still find the data they were built with.
        rec.stage->removeChildren(0, -1, true);
        HeroCardHooks::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
        GlobalData::resetForTests();
        com::pelvan::game::module::map::Position::SCREEN_WIDTH = 0;
    }
    // All items share one hero id, so rows differ only in "id" unless a test also passes a level
    // or phase. Phase 0 means no phase label.
    static Value item(const std::string& id, int lv = 5, int phase = 0) {
        return Value::newObject({{"id", id}, {"aid", "A_1002_2"}, {"lv", lv}, {"phase", phase}});
    }
    // True as soon as one of the three event types still has a listener, so a false result proves
    // that all three are gone.
    static bool listens(ItemBase& row) {
        for (std::string_view type : {engine::events::TouchEvent::TOUCH, Event::REMOVED_FROM_STAGE, Event::TRIGGERED})
            if (row.hasEventListener(type)) return true;
        return false;
    }
};

// Traces the two halves of the protocol. setData runs init and a first layout, and setIndex runs a
// second layout only when the position is new and not negative.
TEST_F(ItemBaseTest, AnItemRebuildsTheRowAndANewPositionLaysItOutAgain) {
    auto row = std::make_shared<LoggingRow>();
    row->setData(item("h1"));
    row->setIndex(0);
    EXPECT_EQ(row->log, (std::vector<std::string>{"init h1", "layoutWH off", "layoutWH on"}));
    EXPECT_EQ(row->numChildren(), 1);

    row->log.clear();
    row->setIndex(0);    // the same position
    row->setIndex(-1);   // no position: stored, nothing laid out
    EXPECT_EQ(row->index(), -1);
    row->setData(Value::null());   // no item: nothing runs, the children stay
    EXPECT_TRUE(row->log.empty());
    EXPECT_EQ(row->numChildren(), 1);

    row->setData(item("h2"));   // another item: the row is emptied, then built again
    // The position is still -1 from above, yet the layout inside setData runs. There is no
    // "layoutWH on" because setIndex was not called again.
    EXPECT_EQ(row->log, (std::vector<std::string>{"init h2", "layoutWH off"}));
    EXPECT_EQ(row->numChildren(), 1);
    EXPECT_EQ(row->mCheckData["id"].toString(), "h2");
}

// Three items in a row would show up as three "triggered" lines if setData added its listeners
// each time. One line proves that a single listener is in place.
TEST_F(ItemBaseTest, TheStandingListenersAreRegisteredOnceAndLeavingTheStageForgetsTheItem) {
    auto row = std::make_shared<LoggingRow>();
    for (const char* id : {"a", "b", "c"}) row->setData(item(id));
    show(row);
    // Drops the init and layout lines of the three items, so that only the events below are
    // compared.
    row->log.clear();
    row->dispatchEventWith(Event::TRIGGERED, true);
    row->removeFromParent();
    EXPECT_EQ(row->log, (std::vector<std::string>{"triggered", "removed"}));
    // Leaving the stage sets the remembered item back to null, though nothing here called setData
    // with null or clear.
    EXPECT_TRUE(row->mCheckData.isNull());
}

// Every part that clear has to drop is made first. Level type 3 with phase 2 gives both labels,
// and these are what bring the cross-fade mJugglerLv into being.
TEST_F(ItemBaseTest, ClearLeavesNoChildNoListenerNoCardAndNoPivot) {
    auto row = std::make_shared<CardRow>();
    row->lvType = 3;
    row->setData(item("h1", 5, 2));
    row->visibleLock(true);
    row->setUISelect();
    row->setLight("UI_light_0000");
    row->setJuggle();
    row->setPivotX(40);
    // Without these checks the test could pass on a row that never had a card or a cross-fade.
    ASSERT_TRUE(row->mAvatar);
    ASSERT_TRUE(row->mJugglerLv);
    // Held here because clear lets go of the row's own pointer. The card itself must be emptied as
    // well, not just detached from the row.
    auto card = row->mAvatar;

    row->clear();
    EXPECT_EQ(row->numChildren(), 0);
    EXPECT_EQ(card->numChildren(), 0);
    EXPECT_FALSE(listens(*row));
    EXPECT_EQ(row->pivotX(), 0);
    EXPECT_FALSE(row->mAvatar);
    EXPECT_FALSE(row->mAvatarData);
    EXPECT_FALSE(row->mTxt_lv);
    EXPECT_FALSE(row->mLv_);
    EXPECT_FALSE(row->mUI_mask);
    EXPECT_FALSE(row->mUI_lock);
    EXPECT_FALSE(row->mUI_select);
    EXPECT_FALSE(row->mImgLight);
    EXPECT_FALSE(row->mJuggler);
    EXPECT_FALSE(row->mJugglerLv);
    // The marks need the card: without one they do nothing.
    row->visibleLock(true);
    row->visibleTeam(2);
    EXPECT_FALSE(row->mUI_lock);
    EXPECT_FALSE(row->mUI_team);
}

// The type picks the text and the colour, and the index can change the text: type 3 with index 0
// reads "Leader", type 1 with index 4 is "Team " followed by 4, and type 2 without an index reads
// "Reserve".
TEST_F(ItemBaseTest, TheTeamTagByTypeAndIndex) {
    struct Case {
        int type, index;
        const char* text;
        std::uint32_t color;
    };
    auto row = std::make_shared<CardRow>();
    row->setData(item("h1"));
    // One row goes through all cases, so the order counts: type 9 comes after a visible "Team 4"
    // tag and proves that an unknown type takes the old tag away, not merely that it adds none.
    for (const Case& c : {Case{2, -1, "Reserve", 0xFFCC66}, Case{3, 0, "Leader", 0xD23939},
                          Case{1, 4, "Team 4", 0xD23939}, Case{9, -1, "", 0}, Case{0, -1, "", 0}}) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index));
        row->visibleTeam(c.type, c.index);
        // The type is stored even when it has no tag, as with 9 and 0.
        EXPECT_EQ(row->mUI_team_type, c.type);
        if (*c.text == 0) {
            EXPECT_FALSE(row->mUI_team);
            EXPECT_FALSE(row->mTxt_team);
            continue;
        }
        ASSERT_TRUE(row->mTxt_team);
        EXPECT_EQ(row->mTxt_team->text(), c.text);
        EXPECT_EQ(row->mTxt_team->color(), c.color);
        // The tag sits at y 58 and its text 4 higher, at 54.
        EXPECT_EQ(row->mUI_team->y(), 75 - 17);
        EXPECT_EQ(row->mTxt_team->y(), 75 - 17 - 4);
    }
    // One tag at a time on the card: card picture, press picture, mask.
    row->visibleTeam(1);
    row->visibleTeam(2);
    // A tag is two children, its background and its text. With the three standing ones this gives
    // 5; had the first tag stayed, the count would be 7.
    EXPECT_EQ(row->mAvatar->numChildren(), 3 + 2);
}

TEST_F(ItemBaseTest, TheLockIsMadeOnceAlsoWhenFirstHidden) {
    auto row = std::make_shared<CardRow>();
    row->setData(item("h1"));
    // A request to hide a lock that does not exist yet still makes it, hidden. The later calls
    // then only switch the visibility of that same object.
    row->visibleLock(false);
    ASSERT_TRUE(row->mUI_lock);
    EXPECT_FALSE(row->mUI_lock->visible());
    const auto lock = row->mUI_lock;
    row->visibleLock(true);
    row->visibleLock(true);
    EXPECT_EQ(row->mUI_lock, lock);
    EXPECT_TRUE(lock->visible());
    int locks = 0;
    // The comparison yields 0 or 1, so the sum is the number of times this lock is found among the
    // card's children.
    for (const auto& child : row->mAvatar->children()) locks += child == lock;
    EXPECT_EQ(locks, 1);
}

// Type 0 shows no label, 1 the level, 2 the phase and 3 both. Two values change that: phase 0
// never gets a label, and the highest phase, 3 for this hero, reads "Top" instead of "Phase 3".
// Level 40 is the hero's last and reads "Lv MAX".
TEST_F(ItemBaseTest, LevelTypesChooseTheLabels) {
    struct Case {
        int lvType, lv, phase;
        const char* level;   // "" for no level label
        const char* phase_;  // "" for no phase label
    };
    for (const Case& c : {Case{0, 5, 2, "", ""}, Case{1, 5, 2, "Lv 5", ""}, Case{1, 40, 0, "Lv MAX", ""},
                          Case{2, 5, 2, "", "Phase 2"}, Case{2, 5, 0, "", ""}, Case{3, 5, 0, "Lv 5", ""},
                          Case{3, 5, 3, "Lv 5", "Top"}}) {
        SCOPED_TRACE(std::to_string(c.lvType) + " lv " + std::to_string(c.lv) + " phase " + std::to_string(c.phase));
        // A fresh row for each case, so an absent label was never made, rather than made by an
        // earlier case and removed.
        auto row = std::make_shared<CardRow>();
        row->lvType = c.lvType;
        row->setData(item("h1", c.lv, c.phase));
        // The mask is made with the card whatever the level type, and it starts hidden.
        ASSERT_TRUE(row->mUI_mask);
        EXPECT_FALSE(row->mUI_mask->visible());
        EXPECT_EQ(row->mUI_mask->alpha(), 0.65);
        if (*c.level) {
            ASSERT_TRUE(row->mTxt_lv);
            // mTxt_lv is only the container that is placed and faded; the text is in its first
            // child. mLv_, by contrast, holds its text directly.
            auto label = std::dynamic_pointer_cast<ZAV_TextField>(row->mTxt_lv->getChildAt(0));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), c.level);
            EXPECT_EQ(row->mTxt_lv->y(), 95);
        } else {
            EXPECT_FALSE(row->mTxt_lv);
        }
        if (*c.phase_) {
            ASSERT_TRUE(row->mLv_);
            EXPECT_EQ(row->mLv_->text(), c.phase_);
            EXPECT_EQ(row->mLv_->x(), -3);
            EXPECT_EQ(row->mLv_->y(), 90);
        } else {
            EXPECT_FALSE(row->mLv_);
        }
        // The cross-fade runs only with both labels.
        EXPECT_EQ(row->mJugglerLv != nullptr, *c.level && *c.phase_);
    }
}

// One full turn takes 5 s: level held for 2, fade of 0.5, phase held for 2, fade back of 0.5. The
// frames below step to just before or after these borders, at 2.0, 2.5, 4.5 and 5.0 s.
TEST_F(ItemBaseTest, TheLevelAndPhaseLabelsTakeTurnsHeldTwoSecondsAndFadedInHalfASecond) {
    auto row = std::make_shared<CardRow>();
    row->lvType = 3;
    row->setData(item("h1", 5, 2));
    // This first frame counts towards the hold, which is why the next step is 1984 ms and not
    // 2000.
    show(row);   // one frame of 16 ms
    auto level = row->mTxt_lv;
    auto phase = row->mLv_;
    ASSERT_TRUE(level && phase);
    EXPECT_EQ(level->alpha(), 1);
    EXPECT_EQ(phase->alpha(), 0);
    frame(1984);   // 2.0 s: held
    EXPECT_EQ(level->alpha(), 1);
    frame(250);    // half-way through the fade
    // The tolerance leaves room for the frame not landing exactly on the middle of the fade, 2.25
    // s.
    EXPECT_NEAR(level->alpha(), 0.5, 0.05);
    EXPECT_NEAR(phase->alpha(), 0.5, 0.05);
    frame(260);    // 2.51 s: the phase label shows, held
    EXPECT_EQ(level->alpha(), 0);
    EXPECT_EQ(phase->alpha(), 1);
    frame(1980);   // 4.49 s: still held
    EXPECT_EQ(phase->alpha(), 1);
    frame(520);    // 5.01 s: back to the level label
    EXPECT_EQ(level->alpha(), 1);
    EXPECT_EQ(phase->alpha(), 0);
}

// A waiting row is moved aside through its pivot: -640 draws its content one screen width to the
// right while its x stays untouched. Sliding in means bringing the pivot back to 0.
TEST_F(ItemBaseTest, RowsOfAScreenStillComingInSlideInOneAfterAnother) {
    com::pelvan::game::module::map::Position::SCREEN_WIDTH = 640;
    auto panel = std::make_shared<com::pelvan::game::ui::screen::PanelBase>();
    auto list = std::make_shared<engine::display::Sprite>();
    auto viewPort = std::make_shared<engine::display::Sprite>();
    panel->addChild(list);
    list->addChild(viewPort);
    // layoutWH starts the slide, so both setData and setIndex reach tweenX in the way a screen's
    // row would.
    struct SlidingRow : LoggingRow {
        void layoutWH() override { tweenX(); }
    };
    std::vector<std::shared_ptr<SlidingRow>> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(std::make_shared<SlidingRow>());
        // The row joins the panel's tree before it gets its item, so the layout already runs with
        // the screen above it. Whether the row slides depends on that screen's isReady.
        viewPort->addChild(rows.back());
        rows.back()->setData(item("h" + std::to_string(i)));
        rows.back()->setIndex(i);
        EXPECT_EQ(rows.back()->pivotX(), -640);
    }
    // The juggler is advanced directly and not through frame, which allows steps of any length
    // around each start time.
    auto* juggler = rec.engine->instanceJuggler();
    double t = 0;
    for (int i = 0; i < 3; ++i) {
        // The rows start at 0.20, 0.25 and 0.30 s. Each is checked 0.01 s before its start, still
        // at -640, and 0.01 s after it, already moving.
        const double start = 0.2 + 0.05 * i;
        juggler->advanceTime(start - 0.01 - t);
        EXPECT_EQ(rows[i]->pivotX(), -640) << i;
        juggler->advanceTime(0.02);
        EXPECT_GT(rows[i]->pivotX(), -640) << i;
        // t is the time advanced so far. For the second row the first step is 0.25 - 0.01 - 0.21 =
        // 0.03 s, which brings the clock to 0.24.
        t = start + 0.01;
    }
    // The clock goes from 0.31 to 0.81 s, by which time the last row, started at 0.30, has arrived
    // too.
    juggler->advanceTime(0.5);
    for (const auto& row : rows) EXPECT_EQ(row->pivotX(), 0);
    rows[0]->tweenX();   // spent until the position changes
    EXPECT_EQ(rows[0]->pivotX(), 0);

    // A ready screen: a new position only puts the row in place.
    panel->isReady = true;
    rows[1]->setPivotX(0);
    // Position 5 is new, so the layout and with it tweenX do run. Only the ready screen keeps the
    // pivot from jumping back to -640.
    rows[1]->setIndex(5);
    EXPECT_EQ(rows[1]->pivotX(), 0);
}

// The row has two pictures for a press, the card's own and the highlight from setLight.
// mIsAvatarTouch chooses between them, and just one may show at a time.
TEST_F(ItemBaseTest, PressingTheCardShowsItsOwnPressPictureUntilTheTouchEnds) {
    auto row = std::make_shared<CardRow>();
    row->setData(item("h1"));
    row->setLight("UI_light_0000");
    show(row);
    auto over = row->mAvatar->getChildByName(ItemBase::CARD_OVER);
    ASSERT_TRUE(over);
    // The point lies inside the 108 by 144 card, which is at the row's origin.
    down(50, 50);
    EXPECT_TRUE(over->visible());
    EXPECT_FALSE(row->mImgLight->visible());
    up(50, 50);
    EXPECT_FALSE(over->visible());

    // With the row's own highlight instead.
    row->mIsAvatarTouch = false;
    // The flag is looked at when the touch begins, so changing it on a row already shown is
    // enough.
    down(50, 50);
    EXPECT_FALSE(over->visible());
    EXPECT_TRUE(row->mImgLight->visible());
    up(50, 50);
    EXPECT_FALSE(row->mImgLight->visible());
}

}  // namespace itembase
