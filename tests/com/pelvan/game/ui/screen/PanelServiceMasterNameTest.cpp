// The new-character screen and its hero row on the sign-in layer with the stand-in art: the
// random first choice, the row's place and tiles, the frame that follows the choice, the
// presentation as a clip or a still picture, a configuration without heroes, and the next button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemInitAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelPopSelectName.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/media/RecordingSound.h"
#include "platform/utils/Random.h"

namespace {

using com::pelvan::game::ui::element::ItemInitAvatar;
using com::pelvan::game::ui::screen::PanelServiceMasterName;
using platform::Value;
using signin::GlobalData;

// Sets up three offered heroes and a draw fixed at 0.0, so the first hero is chosen unless a test
// says otherwise. A test may call offer or replace the random source again, but must do so before
// showNewCharacter, which makes the choice.
struct NewCharacter : signin::SignInFixture {
    NewCharacter() {
        useScenarioConfiguration();   // the hero definitions
        com::pelvan::game::global::GlobalLanguageStr::setText("99101", "Calls the [tide] to (shield) friends.");
        com::pelvan::game::global::GlobalLanguageStr::setText("99102", "A blade of {fire}.");
        offer(Value::newArray({"A_1001_3", "A_1301_3", "A_1401_4"}));
        platform::utils::setRandomSourceForTests([] { return 0.0; });
    }
    // The random source is global, so it is put back for the tests that follow.
    ~NewCharacter() override { platform::utils::setRandomSourceForTests(nullptr); }

    // Replaces both configurations as a whole, so nothing from an earlier call remains. An
    // undefined argument leaves its member out altogether, which lets a test tell a missing list
    // from an empty one.
    static void offer(const Value& heroes, const Value& clip = Value::undefined()) {
        Value simple = Value::newObject();
        if (!heroes.isUndefined()) simple.set("initialize_avatar", heroes);
        // Ties heroes to the two texts set in the constructor, once by a number and once by a
        // string, so both forms of id are in use. A_1401_4 has no entry.
        simple.set("initialize_info", Value::newObject({{"A_1301_3", 99101}, {"A_1001_3", "99102"}}));
        GlobalData::s_mConfig_simple = simple;
        Value client = Value::newObject();
        if (!clip.isUndefined()) client.set("new_user_avatar_clip", clip);
        GlobalData::s_mConfig_client = client;
    }
    // Collects the hero tiles among the port's children and sorts them by x, since child order
    // need not be the order on screen. Index 0 is then the leftmost tile, the first hero offered.
    static std::vector<std::shared_ptr<ItemInitAvatar>> rows(const PanelServiceMasterName& screen) {
        std::vector<std::shared_ptr<ItemInitAvatar>> out;
        const auto& port = screen.mList->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<ItemInitAvatar>(port->getChildAt(i))) out.push_back(row);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
        return out;
    }
    // Gives the ids of all tiles whose frame is visible, from left to right. As a list it exposes
    // a second frame left behind, which asking about the chosen tile alone would miss.
    static std::vector<std::string> framed(const PanelServiceMasterName& screen) {
        std::vector<std::string> out;
        for (const auto& row : rows(screen))
            if (row->mImg_frame && row->mImg_frame->visible()) out.push_back(row->data()["id"].toString());
        return out;
    }
    static std::string chosen() { return GlobalData::s_mInitAvatarID.isNullish() ? "<null>" : GlobalData::s_mInitAvatarID.toString(); }
};

TEST_F(NewCharacter, OneHeroIsChosenAndCentredAndItsNextButtonOpensTheNaming) {
    offer(Value::newArray({"A_1301_3"}));
    auto& screen = showNewCharacter();
    EXPECT_EQ(chosen(), "A_1301_3");
    // One tile of 160 in a width of 640 leaves 480, half on each side, so the row starts at 240.
    EXPECT_EQ(screen.mList->x(), std::trunc((640 - 160) / 2.0));
    EXPECT_EQ(rows(screen).size(), 1u);
    EXPECT_EQ(screen.mTxt_name->text(), "Tide Caller");
    ASSERT_TRUE(screen.mImg_avatar);

    screen.mBtn_next->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(popsOpened, 1);
    ASSERT_EQ(pops->mArr.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelPopSelectName>(pops->mArr[0]));
    screen.mBtn_next->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(popsOpened, 2) << "every press makes a new pop-up";
    closePops();
}

TEST_F(NewCharacter, TheRowStandsCentredAndMoreHeroesThanFitGiveANegativeX) {
    offer(Value::newArray({"A_1001_3", "A_1301_3", "A_1401_4", "A_1001_3", "A_1301_3"}));
    auto& screen = showNewCharacter();
    // Five tiles of 160 make 800, and (640 - 800) / 2 is -80. The list's own width nevertheless
    // stays at 640.
    EXPECT_EQ(screen.mList->x(), -80);
    EXPECT_EQ(screen.mList->width(), 640);
    EXPECT_EQ(screen.mList->height(), 220);
}

TEST_F(NewCharacter, TheFirstChoiceIsRandomAmongAllHeroesBothEndsIncluded) {
    // Scaled to three heroes the draws are 0, 1.5 and 2.9997, which fall on the indexes 0, 1 and
    // 2. The last one shows that a draw just below 1 reaches the final hero without running past
    // it.
    const std::pair<double, const char*> cases[] = {{0.0, "A_1001_3"}, {0.5, "A_1301_3"}, {0.9999, "A_1401_4"}};
    for (const auto& [draw, expected] : cases) {
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        platform::utils::setRandomSourceForTests([draw = draw] { return draw; });
        showNewCharacter();
        EXPECT_EQ(chosen(), expected) << draw;
    }
}

TEST_F(NewCharacter, ThreeHeroesGiveThreeTilesWithOneFrameOnTheChoice) {
    platform::utils::setRandomSourceForTests([] { return 0.5; });
    auto& screen = showNewCharacter();
    const auto tiles = rows(screen);
    ASSERT_EQ(tiles.size(), 3u);
    for (const auto& tile : tiles) {
        EXPECT_EQ(tile->width(), 160);
        EXPECT_EQ(tile->height(), 160);
    }
    EXPECT_EQ(framed(screen), (std::vector<std::string>{"A_1301_3"}));
}

TEST_F(NewCharacter, TappingTheChosenHeroOnlyPlaysItsVoice) {
    auto& screen = showNewCharacter();
    ASSERT_EQ(chosen(), "A_1001_3");
    const auto shown = screen.mImg_avatar;
    // Voices go by the hero's id without its last part, so A_1001_3 speaks as "A_1001". The count
    // is taken before the tap because showing the screen has already played it once.
    const int voices = played("A_1001");
    EXPECT_EQ(voices, 1) << "the presentation speaks";
    rows(screen)[0]->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(played("A_1001"), voices + 1);
    EXPECT_EQ(chosen(), "A_1001_3");
    EXPECT_EQ(screen.mImg_avatar, shown) << "no new presentation";
    EXPECT_EQ(framed(screen), (std::vector<std::string>{"A_1001_3"}));
}

TEST_F(NewCharacter, TappingAnotherHeroMovesTheFrameChoosesItAndPresentsIt) {
    auto& screen = showNewCharacter();
    // Holding the old picture keeps it alive after the screen drops it, so its missing parent can
    // be checked below.
    const auto before = screen.mImg_avatar;
    auto tiles = rows(screen);
    tiles[1]->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_TRUE(GlobalData::s_mInitAvatarID.isString());
    EXPECT_EQ(chosen(), "A_1301_3");
    EXPECT_EQ(framed(screen), (std::vector<std::string>{"A_1301_3"}));
    EXPECT_EQ(played("A_1301"), 2) << "the tile's voice and the presentation's";
    EXPECT_EQ(screen.mTxt_name->text(), "Tide Caller");
    ASSERT_TRUE(screen.mImg_avatar);
    EXPECT_NE(screen.mImg_avatar, before);
    EXPECT_EQ(before->parent(), nullptr) << "the previous hero went";
    // Read before any frame runs, so this is the start of the slide: y is 100 now and 0 once the
    // 30 settle steps have passed.
    EXPECT_EQ(screen.mBox->y(), 100) << "the box slides in again";
    settle(30);
    EXPECT_EQ(screen.mBox->y(), 0);
    EXPECT_EQ(screen.mImg_avatar->alpha(), 1);
    ASSERT_TRUE(screen.mTxt_info);
    EXPECT_EQ(screen.mTxt_info->y(), screen.mTxt_name->y() + 50);
    const auto frame = screen.mTxt_info->getTextSnapshotFrame();
    EXPECT_EQ(screen.mTxt_info->x(), std::trunc((640 - frame.width) / 2));
}

TEST_F(NewCharacter, TwoQuickTapsFollowTheSecondHeroWhileTheFirstVoiceStillRuns) {
    // These sounds last long enough to be running still at the second tap, which is what makes the
    // cool-down matter here.
    for (const char* voice : {"A_1301", "A_1401"})
        com::pelvan::sound::SoundManager::soundLib[voice] = std::make_shared<platform::media::RecordingSound>(voice, 1000, sounds);
    auto& screen = showNewCharacter();
    auto tiles = rows(screen);
    tiles[1]->dispatchEventWith(engine::events::Event::TRIGGERED);
    tiles[2]->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(chosen(), "A_1401_4");
    EXPECT_EQ(framed(screen), (std::vector<std::string>{"A_1401_4"}));
    // One play and not two as after a single tap with the default sounds: the tile's voice is
    // still running when the presentation would speak, so the second play is dropped.
    EXPECT_EQ(played("A_1301"), 1);
    EXPECT_EQ(played("A_1401"), 0) << "the first voice's cool-down still runs";
    EXPECT_EQ(screen.mTxt_name->text(), "Stone Warden");
}

TEST_F(NewCharacter, HeroesShowAsClipsOnlyWhenTheClientSaysSoAndHaveFrames) {
    struct Case {
        Value clip;
        const char* hero;
        bool asClip;
    };
    // Only the value 1 asks for a clip; a missing member, 0 and -1 all give the still picture. The
    // last case asks for a clip from a hero without frames and falls back to the picture.
    const Case cases[] = {{Value::undefined(), "A_1001_3", false}, {Value(0), "A_1001_3", false},
                          {Value(-1), "A_1001_3", false},        {Value(1), "A_1001_3", true},
                          {Value(1), "A_9001_3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hero) + " clip " + c.clip.toString());
        // A_9001_3: a hero of the table whose art has no clip frames.
        Value heroes = GlobalData::s_mConfig_avatar;
        // The definition is copied member by member so that giving the copy its own id leaves
        // A_1001_3 as it was.
        Value copy = Value::newObject();
        for (const auto& [k, v] : heroes["A_1001_3"].object()->members()) copy.set(k.str(), v);
        copy.set("id", "A_9001_3");
        heroes.set("A_9001_3", copy);
        // Comes after the table has changed and before the screen is built, so that nothing kept
        // from an earlier round stands in for the new definition.
        com::pelvan::game::command::avatar::AvatarManager::clear();
        offer(Value::newArray({c.hero}), c.clip);
        auto& screen = showNewCharacter();
        // Both presentations are placed from the background's top edge, the clip 665 below it and
        // the picture 705, so the checks hold wherever the background sits.
        const double top = screen.mImgBg->y();
        if (c.asClip) {
            ASSERT_TRUE(screen.mMc_avatar);
            EXPECT_FALSE(screen.mImg_avatar);
            EXPECT_EQ(screen.mMc_avatar->y(), top + 665);
            EXPECT_EQ(screen.mMc_avatar->fps(), 15);
        } else {
            ASSERT_TRUE(screen.mImg_avatar);
            EXPECT_FALSE(screen.mMc_avatar);
            EXPECT_EQ(screen.mImg_avatar->y(), top + 705);
            EXPECT_DOUBLE_EQ(screen.mImg_avatar->pivotY(), 0.8 * screen.mImg_avatar->height());
        }
        EXPECT_EQ(screen.mMc ? screen.mMc->scaleX() : 0, 2.4) << "the appearance effect";
    }
}

TEST_F(NewCharacter, WithoutOfferedHeroesNoHeroShowsAndNextDoesNothing) {
    // The three ways of offering nothing are no member, an empty list and a value that is not a
    // list. The lone string names a real hero and still must not count as an offer.
    for (const Value& heroes : {Value::undefined(), Value::newArray(), Value("A_1001_3")}) {
        SCOPED_TRACE(heroes.toString());
        offer(heroes);
        // A choice left from before is planted here, so the null expected below proves that the
        // screen clears it.
        GlobalData::s_mInitAvatarID = Value("A_1001_3");
        auto& screen = showNewCharacter();
        EXPECT_EQ(chosen(), "<null>");
        EXPECT_TRUE(rows(screen).empty());
        EXPECT_FALSE(screen.mImg_avatar);
        EXPECT_FALSE(screen.mMc_avatar);
        screen.mBtn_next->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(popsOpened, 0);
    }
}

TEST_F(NewCharacter, AHeroWithoutDefinitionIsAFrameAloneAndCanBeChosen) {
    offer(Value::newArray({"A_1001_3", "A_7777_9"}));
    auto& screen = showNewCharacter();
    auto tiles = rows(screen);
    ASSERT_EQ(tiles.size(), 2u);
    ASSERT_TRUE(tiles[1]->mImg_frame);
    // The tile exists without a definition, but its frame stays hidden until the hero is chosen.
    // Choosing it then gives an empty name and no picture.
    EXPECT_FALSE(tiles[1]->mImg_frame->visible());
    tiles[1]->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(chosen(), "A_7777_9");
    EXPECT_EQ(framed(screen), (std::vector<std::string>{"A_7777_9"}));
    EXPECT_EQ(screen.mTxt_name->text(), "");
    EXPECT_FALSE(screen.mImg_avatar);
}

TEST_F(NewCharacter, TheRootsBackgroundHiddenUnderTheScreenShowsAgainOnceItLeaves) {
    // The background must exist before the screen is shown, because it is hidden on the way in and
    // shown again when the screen leaves its parent.
    game->mBgImg = std::make_shared<engine::display::Sprite>();
    auto& screen = showNewCharacter();
    EXPECT_FALSE(game->mBgImg->visible());
    screen.removeFromParent();
    EXPECT_TRUE(game->mBgImg->visible()) << "home's frames would stand over an empty stage";
}

TEST_F(NewCharacter, TheSignInLayersRefreshReachesTheScreensUpdate) {
    // Counts calls in place of the real update, so the screen needs no stage and no configuration.
    // What is tested is only that the layer's hook reaches the virtual method, once per event.
    struct Counting : PanelServiceMasterName {
        int updates = 0;
        void update() override { ++updates; }
    };
    Counting screen;
    engine::events::Event event("update_PanelServiceMasterName");
    ASSERT_TRUE(com::pelvan::game::ui::stage::LayerPanels::get().updatePanel);
    com::pelvan::game::ui::stage::LayerPanels::get().updatePanel(screen, &event);
    EXPECT_EQ(screen.updates, 1);
    auto made = com::pelvan::game::ui::stage::LayerPanels::make(com::pelvan::game::ui::stage::LayerPanels::get().makeServiceMasterName);
    EXPECT_TRUE(std::dynamic_pointer_cast<PanelServiceMasterName>(made));
}

}  // namespace
