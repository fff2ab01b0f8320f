// The large hero card on a headless stage with the stand-in art, the embedded texts and the default
// scenario's tables: its frame per display type, the team refresh and the full refresh, the touch
// handlers (skill, type, love and aptitude tips, the portrait and the empty slot, the origin link),
// the lock kept in the device store, the power banner and the tear-down; and three pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "lattice/display/Scale9Image.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "platform/Boxed.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::global::GlobalTextStyle;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::element::HtmlTextField;
using com::pelvan::game::ui::element::ItemEquip;
using com::pelvan::game::ui::element::ZAV_Button;
using com::pelvan::game::ui::element::ZAV_DetailAvatar;
using com::pelvan::game::ui::element::ZAV_Scale9Button;
using com::pelvan::game::ui::element::ZAV_TextField;
using com::pelvan::utils::Tools;
using engine::events::Event;
using platform::Value;
using screentest::GlobalData;

// The part before the bar is the id of the hero's definition, which is why the aptitude tip of
// this hero carries the aid A_1001_3. The part after it keys the lock table, so the lock test
// looks for "1" there.
constexpr const char* OWN = "A_1001_3|1";      // the player's own hero (two skills)
constexpr const char* PLAIN = "A_4001_3";      // a definition without skills, with an origin

// One call of the alert factory as the card made it. The tests read the title and the markup of
// the tip, and dereference the group for the picture and hero id the tip was given.
struct Alert {
    std::string title, info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
};

// The constructor fills the global tables and user data and replaces the alert, banner, overlay
// and screen hooks with recorders. A test then calls show, acts on the card by tapCard or by
// dispatching TRIGGERED, and reads alerts and log. Since the tables and hooks are static, the
// destructor puts the hooks and managers back so that nothing of one test reaches the next.
class DetailAvatarTest : public screentest::ScreenFixture {
protected:
    // Everything here has to be in place before a test calls show, because the card builds itself
    // from these tables when it goes on the stage.
    DetailAvatarTest() {
        // The hero background and the hero pictures are art-library symbols.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/heroes_1.xml", "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        // This runs before the edits below, which read the configuration tables and add to them.
        useScenarioConfiguration();
        GlobalData::s_mConfig_destiny = GlobalData::s_mConfig["destiny"];
        // The local refers to the same object as the global table, so the values set on it are the
        // ones the card reads. Other tests use the same pattern on the avatars, the souls and the
        // definitions.
        Value simple = GlobalData::s_mConfig_simple;
        // The aptitude cap is 20 plus the points a hero has bought, held at 40, and the tip shows
        // it times ten. With pith_max 5 it reads 250; with 30 the sum of 50 is cut to 40 and it
        // reads 400.
        simple.set("culture", Value::newObject({{"culture_lv", 20}, {"max_pith_base", 20}, {"max_pith", 40}}));
        // Ten is the number of souls the soul tip counts towards: with 4 in the user data it names
        // 6 missing.
        simple.set("soul_exchange", Value::newObject({{"avatar", Value::newObject({{"3", 10}})}}));
        simple.set("love_up", Value::newArray({5, 10, 20, 1}));
        // A skill-less hero whose drop place names a stage.
        Value plain = Value::newObject();
        plain.set("id", PLAIN);
        plain.set("name", "Moss Hermit");
        plain.set("res", "A_2001");
        // The type tip test depends on this list: from it the card must find sign type 2, damage
        // type 5 and action type 4.
        plain.set("tl", Value::newArray({2, 4, 5, 3, 60, 1.2, 800, 1200, Value::newArray(), 2, 1}));
        plain.set("pl", Value::newArray({360, 36, 80, 8, 20, 2, 25, 2.5, 100, 1600, "", "", "E_002"}));
        plain.set("info", "Won at @0");
        // The whole string is the combat id, and the part before the underscore is the battle id.
        // Building a card for this hero leaves M3_2 and M3 in the two maze globals, and the names
        // set below for those keys are what the link is made of.
        plain.set("origin", "M3_2");
        // Tests fetch this definition back from the table and edit it in place, for instance to
        // change its origin or to take its info away.
        GlobalData::s_mConfig_avatar.set(PLAIN, plain);
        GlobalData::s_mConfig_battle_main.set("M3", Value::newObject({{"name", "Ash Road"}}));
        GlobalData::s_mConfig_combat_main.set("M3_2", Value::newObject({{"name", "Cinder Gate"}}));
        // An origin such as E1_4 has its names in these two tables instead of the main ones. Both
        // tables are replaced as a whole, so they hold just this one entry each.
        GlobalData::s_mConfig_battle_ploy = Value::newObject({{"E1", Value::newObject({{"name", "Harvest Fair"}})}});
        GlobalData::s_mConfig_combat_ploy = Value::newObject({{"E1_4", Value::newObject({{"name", "Apple Hunt"}})}});

        // Several expectations follow from these numbers. Level 12 opens the equipment positions
        // up to 12, the roster decides which heroes count as the player's own, and the 4 souls are
        // what the soul tip subtracts from ten.
        GlobalData::s_userData(Value::newObject({
            {"lv", 12},
            {"avatars", Value::newObject({{OWN, hero(OWN, 1, 0)}, {"A_2001_3|2", hero("A_2001_3|2", 0, 0)}})},
            {"team", Value::newArray({Value::newArray({OWN, "A_2001_3|2", "", "", ""})})},
            {"as_equips", Value::newArray({Value::newArray(), Value::newArray()})},
            {"my_equips", Value::newObject()},
            {"avatar_soul", Value::newObject({{OWN, 4}})},
        }));
        // A tap that opens a screen replaces this value with the data of the tapped card. The
        // tests check that by identity, so a mere copy with equal contents would not pass.
        GlobalData::s_tempTeamSelect = Value::newObject({{"indexID_s", 0}});

        // Each tip ends up in alerts, in the order of opening. The bare sprite that is returned
        // takes the place of the dialog on the stage, where tapCard has to remove it again before
        // the next tap.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        // A banner becomes one text line with its time, share and delay, for example a line ending
        // in "2 0.5 0". The numbers go through NumberToString, so whole values have no decimals.
        com::pelvan::game::ui::stage::OverlayHooks::get().popWords = [this](const std::string& text, double time,
                                                                             double share, double delay) {
            log.push_back("banner " + text + " " + platform::NumberToString(time) + " " +
                          platform::NumberToString(share) + " " + platform::NumberToString(delay));
            return com::pelvan::game::ui::stage::OverlayHooks::Picture();
        };
        com::pelvan::game::global::RuleHooks::get().clearAnimation = [this](bool) { log.push_back("overlay cleared"); };
        // Screen changes go into the same log as the banners and the overlay calls. That lets a
        // test check their order, such as the overlay being cleared before the new screen opens.
        com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
            [this] { return std::make_unique<testing_awards::ScreenLog>(log); });
        // The game is published through the global as well as held by the fixture, so the
        // destructor has to reset both references to let it go.
        game = std::make_shared<com::pelvan::game::Game>();
        game->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
        GlobalData::s_mGameClassObject = game;

        // A plain ground of 320 by 480, added first so that the cards are drawn above it. It is
        // the 640 by 960 layout at the half scale used for the cards.
        gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
        gpu.engine->start();   // touches are processed
    }
    // The card goes first, while the game, the hooks and the managers it may call during its own
    // tear-down are still there. The hooks follow, because their lambdas hold this fixture's
    // pointer and must not outlive it.
    ~DetailAvatarTest() override {
        if (card) card->removeFromParent(true);
        card.reset();
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
        com::pelvan::game::global::RuleHooks::resetForTests();
        Avatar::setDestinyAndDNSource(nullptr);   // a test's own numbers go with it
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::equip::EquipManager::clear();
        art::SymbolRegistry::resetForTests();
    }

    // A hero record with the trained points `pith` of each of hp, attack and physical defence.
    static Value hero(const std::string& id, int pith, int loveExp, int morph = 0, int phase = 0) {
        // The same id fills both id and aid. The three trained values add up, so pith 1 makes an
        // aptitude of 3, which the card shows as 30, and pith 0 makes one that is hidden. Magic
        // defence stays untrained and contributes 0 to the tip.
        return Value::newObject({{"id", id}, {"aid", id}, {"lv", 12}, {"slv", 2}, {"hp", pith}, {"ap", pith},
                                 {"de_ph", pith}, {"de_ma", 0}, {"love_exp", loveExp}, {"morph", morph},
                                 {"phase", phase}});
    }
    // A card of the type for the data, put on the stage at half scale (the card builds itself).
    ZAV_DetailAvatar& show(const Value& data, const std::string& type, int w = 640, int h = 640, bool lock = false) {
        // Only the fixture's reference is replaced here; a card that is still on the stage stays
        // there. A test that shows several cards therefore removes each one before the next call.
        // The returned reference is valid as long as card still holds this object.
        card = std::make_shared<ZAV_DetailAvatar>(data, w, h, Value(type), lock, false);
        // The scale is set before the card joins the stage. Width and height remain in the card's
        // own units, so a card 640 wide covers 320 on the stage, while positions inside it are
        // still read at full size.
        card->setScaleX(0.5);
        card->setScaleY(0.5);
        gpu.root().addChild(card);
        return *card;
    }
    // The order of the names is the order of the children, so comparing two of these lists shows a
    // changed drawing order as well as an added or lost widget.
    std::vector<std::string> names(engine::display::DisplayObjectContainer& layer) const {
        std::vector<std::string> out;
        for (int i = 0; i < layer.numChildren(); ++i) out.push_back(layer.getChildAt(i)->name());
        return out;
    }
    static std::uint32_t labelColour(const ZAV_Scale9Button& button) { return button.label()->textfield()->color(); }
    // Gives the text of an id with one argument filled in. Tests pass an empty string for texts
    // where the argument does not matter.
    static std::string text(int id, const std::string& a0) {
        return com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(id), a0);
    }
    // A tap at a point of the card (the card stands at the origin at half scale).
    void tapCard(double x, double y) {
        // The tips are modal dialogs: an earlier one (the test's stand-in sprite) goes first.
        if (auto* stage = gpu.root().stage())
            for (bool again = true; again;) {
                // Each removal shifts the indices of the children behind it, so the scan starts
                // again from the beginning after one. It ends with a pass that finds nothing on
                // the stage but the root.
                again = false;
                for (int i = 0; i < stage->numChildren(); ++i)
                    if (stage->getChildAt(i).get() != &gpu.root()) {
                        stage->getChildAt(i)->removeFromParent();
                        again = true;
                        break;
                    }
            }
        // The press and the release each get a frame of their own: the clock moves 16 ms, the host
        // hands out the event, then the engine advances. With both in one frame the engine would
        // not get to handle the press before the release arrived.
        for (auto step : {0, 1}) {
            if (step == 0)
                gpu.host.injectMouseDown(x / 2, y / 2);
            else
                gpu.host.injectMouseUp(x / 2, y / 2);
            gpu.host.manualClock().advance(16);
            gpu.host.dispatchEvents();
            gpu.engine->advanceTime(0.016);
        }
    }

    std::shared_ptr<com::pelvan::game::Game> game;
    std::shared_ptr<ZAV_DetailAvatar> card;
    // Grows over a whole test, so tests that check several tips clear it in between or count on
    // from the earlier size.
    std::vector<Alert> alerts;
    // Shared by the banner, overlay and screen recorders, which keep references to it through the
    // fixture.
    testing_awards::Log log;
};

TEST_F(DetailAvatarTest, TheFrameOfEachDisplayType) {
    // Used by the team card at the end, whose window is centred by the height of the screen and
    // not by its own h.
    GlobalData::s_center_height_curr = 800;
    struct Case {
        const char* type;
        int h;
        bool top;
        int bgY;
    };
    // Measured from the picture itself, so the expected offsets follow when the background picture
    // gets another height.
    const double bgH = GlobalFunction::createImage(ZAV_DetailAvatar::UI_BG, true)->height();
    // The first type has a set offset of 150. The other two derive it from the picture and from
    // how far h exceeds 510. For a picture 1000 high, h 700 gives (1000 - 190 - 140) / 2 - 120 =
    // 215, and h 640 gives 245. The cast then drops the fraction.
    for (const Case& c : {Case{ZAV_DetailAvatar::SHOW_TYPE_DYNAMIC, 640, true, 150},
                          Case{ZAV_DetailAvatar::SHOW_TYPE_INFO, 700, false,
                               static_cast<int>((bgH - (700 - 510) - 140) / 2 - 120)},
                          Case{ZAV_DetailAvatar::SHOW_TYPE_MAIN, 640, false,
                               static_cast<int>((bgH - (640 - 510) - 140) / 2 - 120)}}) {
        SCOPED_TRACE(c.type);
        ZAV_DetailAvatar& a = show(Value::newObject({{"id", OWN}}), c.type, 640, c.h);
        EXPECT_EQ(bool(a._topBg), c.top);
        EXPECT_EQ(a._bgY, c.bgY);
        // Without a top band the window begins at 25; with one it begins at the band's lower edge.
        const double bandBottom = c.top ? 25 + a._topBg->height() : 25;
        // The sprite is moved up by the offset of its clip, which puts the top edge of the visible
        // part exactly at the band's bottom. With a band 50 high and an offset of 150 the sprite
        // stands at 75 - 150 = -75, and its clip at 150 starts at 75.
        EXPECT_DOUBLE_EQ(a._bg1Spr->y(), bandBottom - c.bgY);
        ASSERT_NE(a._bg1Spr->clipRect(), nullptr);
        EXPECT_DOUBLE_EQ(a._bg1Spr->clipRect()->y, c.bgY);
        // The window keeps this height even for the card that is 700 high.
        EXPECT_DOUBLE_EQ(a._bg1Spr->clipRect()->height, 640);
        // Child order: band, window, panel, destiny icon and box, text, layers, destiny grid.
        EXPECT_EQ(a.getChildIndex(a._bg1Spr.get()), c.top ? 1 : 0);
        // The equipment layer has to lie above the general one, or the widgets there would cover
        // the slots.
        EXPECT_LT(a.getChildIndex(a._uiMain.get()), a.getChildIndex(a._euqipMain.get()));
        card->removeFromParent(true);
    }
    // A team card: the window is centred in the height left by the screen's frame.
    ZAV_DetailAvatar& team = show(Value::newObject({{"id", OWN}}), ZAV_DetailAvatar::SHOW_TYPE_TEAM);
    // Here 800 - 121 leaves 679, from which the band and the picture are taken before halving. The
    // card's own height of 640 plays no part.
    EXPECT_EQ(team._bgY, static_cast<int>((800.0 - 121 - team._topBg->height() - bgH) / 2 - 20));
}

// The card places its hero (and a team card its empty slot) by the height of its background picture:
// in the team pager both move down with every point the picture grows. With the stand-in picture as
// it is made, on the 640 x 960 layout (centre height 850) and at the sizes the three screens give
// their cards, at least three quarters of the hero's picture shows between the top band and the
// destiny section, and the empty slot's silhouette ends above that section, clear of the stat panel.
TEST_F(DetailAvatarTest, OnTheDesignLayoutTheHeroAndTheEmptySlotStandAboveTheDestinySection) {
    GlobalData::s_center_height_curr = 850;
    struct Case {
        const char* type;
        int w, h;   // as the team pager, the rival team's view and the hero detail pop-up build them
    };
    for (const Case& c : {Case{ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 850 - 121},
                          Case{ZAV_DetailAvatar::SHOW_TYPE_DYNAMIC, 600, 850 - 140},
                          Case{ZAV_DetailAvatar::SHOW_TYPE_INFO, 580, 850 - 220}}) {
        SCOPED_TRACE(c.type);
        // The record from the user data is used, so the card is built for a hero of the roster and
        // has a portrait button to measure.
        ZAV_DetailAvatar& a = show(GlobalData::s_userData()["avatars"][OWN], c.type, c.w, c.h);
        ASSERT_TRUE(a.mRoleBtn);
        ASSERT_EQ(a.mRoleBtn->parent(), a._roleMain.get());
        ASSERT_NE(a._bg1Spr->clipRect(), nullptr);
        auto& hero = *a.mRoleBtn;
        // The portrait sits in the role layer and that layer in the clipped background sprite, so
        // the offsets of both are added to get card coordinates. The pivot is taken off because y
        // names the pivot point, not the upper edge.
        const double top = a._bg1Spr->y() + a._roleMain->y() + hero.y() - hero.pivotY();
        const double windowTop = a._bg1Spr->y() + a._bg1Spr->clipRect()->y;
        // The icon and the box may begin at different heights; the higher one is where the
        // portrait starts to be covered.
        const double destinyTop = std::min(a._icon->y(), a._iconBg->y());
        // The overlap of two vertical spans. For a picture 300 high from 100 to 400, a window from
        // 150 and a destiny section from 380, it is 380 - 150 = 230, just above the 225 demanded.
        // A negative result means nothing is visible, and it fails as well.
        const double shown = std::min(top + hero.height(), destinyTop) - std::max(top, windowTop);
        EXPECT_GE(shown, 0.75 * hero.height()) << "the hero's picture from " << top << " to " << top + hero.height()
                                               << ", the destiny section from " << destinyTop;
        card->removeFromParent(true);
    }
    // Data without an id makes a card without a hero.
    ZAV_DetailAvatar& empty = show(Value::newObject({{"indexID_s", 3}}), ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 850 - 121);
    ASSERT_TRUE(empty.mRoleBtn);
    // The silhouette is a child of the general layer and not of the clipped role layer, so its
    // position below needs no offset from the background sprite.
    ASSERT_EQ(empty.mRoleBtn->parent(), empty._uiMain.get());
    const double slotBottom = empty.mRoleBtn->y() - empty.mRoleBtn->pivotY() + empty.mRoleBtn->height();
    EXPECT_LT(slotBottom, std::min(empty._icon->y(), empty._iconBg->y())) << "the empty slot ends at " << slotBottom;
    EXPECT_LT(slotBottom, empty._bg2->y());
}

// A bind has to replace what the previous one made. Names, listeners and grid entries are counted
// before and after a second bind with the same data, so a widget that is added without removing
// its predecessor shows up in one of them.
TEST_F(DetailAvatarTest, BindingTheSameHeroTwiceLeavesOneOfEachWidget) {
    for (const char* type : {ZAV_DetailAvatar::SHOW_TYPE_TEAM, ZAV_DetailAvatar::SHOW_TYPE_INFO}) {
        SCOPED_TRACE(type);
        ZAV_DetailAvatar& a = show(GlobalData::s_userData()["avatars"][OWN], type, 640, 640, true);
        const auto ui = names(*a._uiMain);
        const auto role = names(*a._roleMain);
        // A listener left behind from the first bind would make a handler run twice for one tap,
        // though the card would look right.
        const std::size_t listeners = a.listenerCount();
        const int grid = a.mBox_P->numChildren();
        a.bind(GlobalData::s_userData()["avatars"][OWN]);
        EXPECT_EQ(names(*a._uiMain), ui);
        EXPECT_EQ(names(*a._roleMain), role);
        EXPECT_EQ(a.listenerCount(), listeners);
        EXPECT_EQ(a.mBox_P->numChildren(), grid);
        EXPECT_EQ(std::count(ui.begin(), ui.end(), "_lockImg1"), 1);
        // Only a team card (and a rival's) shows the slots of its team position.
        EXPECT_EQ(a._euqipMain->numChildren(), std::string(type) == ZAV_DetailAvatar::SHOW_TYPE_TEAM ? 6 : 0);
        card->removeFromParent(true);
    }
}

TEST_F(DetailAvatarTest, TheEmptySlotOpensTheHeroChoiceOnlyFromItsRestingPlace) {
    // There is no id in this data, which is what makes the card an empty slot. The object is kept
    // in a local because it is compared by identity further down.
    const Value slot = Value::newObject({{"indexID_s", 2}, {"index", 2}});
    ZAV_DetailAvatar& a = show(slot, ZAV_DetailAvatar::SHOW_TYPE_TEAM);
    EXPECT_EQ(a._avatar, nullptr);
    // The slot button is found by its place in the layer, directly after the first child. Its name
    // _role1 tells it from the _role button of a card with a hero.
    const auto button = std::dynamic_pointer_cast<ZAV_Button>(a._uiMain->getChildAt(1));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name(), "_role1");
    // No hero: grey skills without names, placeholder stats, no lock, aptitude, power or love.
    EXPECT_EQ(labelColour(*a.mSkillBtn1), 0x666666u);
    EXPECT_EQ(labelColour(*a.mSkillBtn2), 0x666666u);
    EXPECT_EQ(a.mSkillBtn1->name(), "");
    EXPECT_EQ(a.mSkillName1->text(), text(90021, ""));
    EXPECT_EQ(a.mStatFields[2]->text(),
              Tools::formatLineX(text(20024, "0"), GlobalTextStyle::COLOR_0x4B2C1B, 20, 20, false, "left"));
    EXPECT_FALSE(a.mFoster);
    EXPECT_FALSE(a._uiMain->getChildByName("_lockImg1"));
    EXPECT_FALSE(a.mLoveBtn);

    // A card that is not at x 0 must ignore the tap, as in the pager a card can be off its place.
    // Back at 0 the same event opens the choice.
    a.setX(40);
    button->dispatchEventWith(Event::TRIGGERED);
    EXPECT_TRUE(log.empty());
    a.setX(0);
    button->dispatchEventWith(Event::TRIGGERED);
    EXPECT_EQ(log, (testing_awards::Log{"overlay cleared", "screen panel_team_avatar 010 null"}));
    EXPECT_EQ(GlobalData::s_tempChangeAvatarTitle, text(90487, ""));
    // The choice screen works on the slot's own object, so the card must hand over the very same
    // one.
    EXPECT_TRUE(GlobalData::s_tempTeamSelect.identical(slot));

    // A tap on the portrait area of an empty slot opens nothing.
    log.clear();
    // The handler is called directly with a null event, which it has to bear; without a hero it
    // returns before any screen is opened.
    a.role_Triggered(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(DetailAvatarTest, TheTeamRefreshShowsSkillsStatsAptitudeAndLove) {
    // The source is handed over by pointer and lives in this test's frame. The card is removed
    // inside the loop, and the fixture's destructor clears the pointer.
    avatartest::FakeDestinyAndDN destiny;
    destiny.destiny.set("skill1", "S_1001_1");   // a destiny grants the leader skill
    Avatar::setDestinyAndDNSource(&destiny);
    struct Case {
        int pith, loveExp;
        bool aptitude;
        std::string love;   // the love button's text, "" without one
    };
    // The first case has neither aptitude nor love. In the second, three trained values of 1 give
    // 3 points, and 90 love experience gives love level 3.
    for (const Case& c : {Case{0, 0, false, ""}, Case{1, 90, true, "3"}}) {
        SCOPED_TRACE(c.pith);
        Value record = hero(OWN, c.pith, c.loveExp);
        Value avatars = GlobalData::s_userData()["avatars"];
        // The record has to be in the roster as well as on the card, since lock and power are
        // given to the player's own heroes only.
        avatars.set(OWN, record);
        record.set("index", 0);
        ZAV_DetailAvatar& a = show(record, ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 640, true);
        ASSERT_TRUE(a._avatar);
        EXPECT_EQ(a.mSkillBtn1->name(), "S_1000_1");
        // The first skill comes from the hero's definition, the second from the destiny source set
        // above. The widgets carry the skill id as their name, and that name is what the tip
        // handlers go by.
        EXPECT_EQ(a.mSkillBtn2->name(), "S_1001_1");
        EXPECT_EQ(a._quadSkill2->name(), "S_1001_1");
        EXPECT_EQ(a.mSkillBtn2->text(), text(90454, ""));
        EXPECT_EQ(labelColour(*a.mSkillBtn1), 0xFFFFFFu);
        // The granted skill is drawn in the colour that a fulfilled entry of the destiny grid has,
        // the hero's own skill in white.
        EXPECT_EQ(labelColour(*a.mSkillBtn2), 0x00CCFFu);
        EXPECT_EQ(a.mSkillName1->text(), text(20489, "Cleave"));
        EXPECT_EQ(a.mSkillLv->text(), text(20492, std::to_string(a._avatar->skill0->lv)));
        // Aptitude 0 hidden and its area dead; 3 points shown as 30.
        ASSERT_TRUE(a.mFoster);
        EXPECT_EQ(a.mFoster->visible(), c.aptitude);
        // Hiding the line is not enough, because the touch area is an object of its own and would
        // still open a tip.
        EXPECT_EQ(a._quadFoster1->touchable(), c.aptitude);
        if (c.aptitude) {
            EXPECT_EQ(a.mFoster->text(), text(90652, "30"));
        }
        // The lock button stands left of the last equipment slot, the aptitude line left of it.
        const auto lock = a._uiMain->getChildByName("_lockImg1");
        ASSERT_TRUE(lock);
        const auto last = a._euqipMain->getChildAt(a._euqipMain->numChildren() - 1);
        // The row is laid out from right to left: the lock's right edge meets the last slot, and
        // the aptitude line ends 10 before the lock. Its x therefore depends on its own width, and
        // so on its text.
        EXPECT_DOUBLE_EQ(lock->x() + lock->width(), last->x());
        EXPECT_DOUBLE_EQ(a.mFoster->x(), lock->x() - a.mFoster->width() - 10);
        // Love: the button and the leadership line in the love colour.
        EXPECT_EQ(a.mLoveBtn ? a.mLoveBtn->text() : "", c.love);
        const std::string lead = std::to_string(a._avatar->getLeadership(false));
        // Leadership is taken with false, the value with love counted in, and the line turns to
        // the love colour exactly when there is a love button.
        EXPECT_EQ(a.mStatFields[1]->text(),
                  Tools::formatLineX(text(20090, lead),
                                     c.love.empty() ? GlobalTextStyle::COLOR_0x4B2C1B : GlobalTextStyle::COLOR_0xFF7777, 20,
                                     20, false, "left"));
        EXPECT_EQ(a.mStatFields[2]->text(),
                  Tools::formatLineX(text(20024, std::to_string(a._avatar->getHpMax(-1, -1, true))),
                                     GlobalTextStyle::COLOR_0x4B2C1B, 20, 20, false, "left"));
        // The leader's power line.
        EXPECT_TRUE(a._powerTxt);
        card->removeFromParent(true);
    }
}

TEST_F(DetailAvatarTest, TheFullRefreshPlacesTwelveStatLinesAndTheMorphedPortrait) {
    Value record = hero(OWN, 0, 0, 1, 2);
    Value avatars = GlobalData::s_userData()["avatars"];
    avatars.set(OWN, record);
    ZAV_DetailAvatar& a = show(record, ZAV_DetailAvatar::SHOW_TYPE_INFO, 580, 700);
    ASSERT_EQ(a.mStatFields.size(), 12u);
    struct Pos {
        int i;
        double x, y;
    };
    for (const Pos& p : {Pos{5, 207, 25}, Pos{3, -5, 75}, Pos{8, 389, 0}, Pos{0, -5, 0}, Pos{11, 389, 75}}) {
        EXPECT_DOUBLE_EQ(a.mStatFields[static_cast<std::size_t>(p.i)]->x(), p.x) << p.i;
        EXPECT_DOUBLE_EQ(a.mStatFields[static_cast<std::size_t>(p.i)]->y(), p.y) << p.i;
    }
    EXPECT_EQ(a.mStatFields[8]->text(), Tools::formatLineX(text(20034, std::to_string(a._avatar->getHit())),
                                                           GlobalTextStyle::COLOR_0x4B2C1B, 20, 20, false, "left"));
    // A morphed hero: its picture name loses the morph mark, the morph image stands under it.
    EXPECT_EQ(a._avatar->resId(), "A_1001.");
    // Both endings must be cut, the lone dot of a morphed hero and the bar with its number. The
    // picture is looked up by the bare name, so a leftover mark would miss it.
    EXPECT_EQ(ZAV_DetailAvatar::portraitName(a._avatar->resId()), "A_1001");
    EXPECT_EQ(ZAV_DetailAvatar::portraitName("A_1001|2"), "A_1001");
    ASSERT_EQ(a._roleMain->numChildren(), 2);
    EXPECT_DOUBLE_EQ(a._roleMain->getChildAt(1)->y(), a.mRoleBtn->y() + 10);
    // No lock on this card: the aptitude line stands at its own place, above the destiny box.
    EXPECT_FALSE(a._uiMain->getChildByName("_lockImg1"));
    // This card type uses a second aptitude field with a place of its own, whereas the team card's
    // field moves with the lock. It is positioned even when hidden, as here with no trained
    // points.
    EXPECT_DOUBLE_EQ(a.mFoster2->x(), 328);
    EXPECT_DOUBLE_EQ(a.mFoster2->y(), a._iconBg->y() - 30);
    EXPECT_FALSE(a.mFoster2->visible());
    // No power line outside the team card.
    EXPECT_FALSE(a._powerTxt);
}

TEST_F(DetailAvatarTest, ASkilllessHeroShowsItsDropPlaceAndLinksToIt) {
    struct Case {
        const char* origin;
        std::string battle, stage;
    };
    // The first origin is resolved in the main tables, the second in the ploy tables filled by the
    // fixture. In both, the battle id is the part before the underscore.
    for (const Case& c : {Case{"M3_2", "M3", "  <U>Ash Road - Cinder Gate<U/>"},
                          Case{"E1_4", "E1", "  <U>Harvest Fair - Apple Hunt<U/>"}}) {
        SCOPED_TRACE(c.origin);
        Value def = GlobalData::s_mConfig_avatar[PLAIN];
        def.set("origin", c.origin);
        // The definition was edited in place, so avatars made from the earlier origin are dropped
        // before the card asks for one.
        com::pelvan::game::command::avatar::AvatarManager::clear();
        ZAV_DetailAvatar& a = show(Value::newObject({{"id", PLAIN}}), ZAV_DetailAvatar::SHOW_TYPE_MAIN);
        // The two globals are set while the card is being built, before any touch. The link
        // handler later reads them from there.
        EXPECT_EQ(GlobalData::s_maze_BattleId, c.battle);
        EXPECT_EQ(GlobalData::s_maze_CombatId, c.origin);
        ASSERT_TRUE(a.mInfoTxt);
        EXPECT_EQ(a.mInfoTxt->name(), "_infoTxt");
        // The drop place takes the room of the skills, so the skill widgets stay on the card but
        // are hidden.
        EXPECT_FALSE(a.mSkillBtn1->visible());
        EXPECT_FALSE(a.mSkillName1->visible());
        log.clear();
        const auto box = a.mInfoTxt->bounds();
        // The middle of the field is tapped, since its size depends on the length of the names.
        tapCard(box.x + box.width / 2, box.y + box.height / 2);
        EXPECT_EQ(log, (testing_awards::Log{"screen center_pve 001 null"}));
        card->removeFromParent(true);
    }
    // Without both ids the link does nothing.
    GlobalData::s_maze_CombatId.clear();
    ZAV_DetailAvatar& a = show(Value::newObject({{"id", OWN}}), ZAV_DetailAvatar::SHOW_TYPE_MAIN);
    log.clear();
    // This hero has skills and no drop place, so building its card does not fill the emptied
    // combat id again.
    a.maze_Touch(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(DetailAvatarTest, TheLockIsKeptInTheDeviceStoreAndRefreshesTheRowThatOpenedTheCard) {
    // Declared first, so the directory outlives the uses of the store in this test. The store is
    // closed by the reset at the end before the directory goes.
    testing_store::TestStoreDir dir;
    platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
    GlobalLocalStore::resetForTests();
    // The user id and the service id together form the key 10001_7, under which the lock table is
    // read back below.
    com::pelvan::net::SendAndSelect::s_uid = "10001";
    GlobalData::s_mServiceID = "7";
    GlobalData::s_localUser = Value::newObject({{"uid", "10001"}});
    int rowRefreshes = 0;
    Value row = Value::newObject({{"id", OWN}});
    // The row carries a boxed callback under "fun", which the card calls after each change of the
    // lock. It captures a local counter by reference, so the row is taken out of the global before
    // the test ends.
    row.set("fun", Value(std::make_shared<platform::Boxed<std::function<void()>>>([&] { ++rowRefreshes; })));
    GlobalData::s_tempLockItem = row;

    ZAV_DetailAvatar& a = show(GlobalData::s_userData()["avatars"][OWN], ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 640, true);
    // This pointer keeps the first button alive after the card has replaced it, which makes the
    // comparison of old and new button below meaningful.
    auto lock = std::dynamic_pointer_cast<ZAV_Button>(a._uiMain->getChildByName("_lockImg1"));
    ASSERT_TRUE(lock);
    EXPECT_FALSE(a._lock);
    lock->dispatchEventWith(Event::TRIGGERED);
    EXPECT_TRUE(a._lock);
    EXPECT_TRUE(GlobalFunction::checkLock(OWN));
    EXPECT_EQ(rowRefreshes, 1);
    // Text 90455 belongs to locking and 90456 to unlocking. Only the last entry is read, as other
    // calls may have been logged before.
    EXPECT_EQ(log.back(), "banner " + text(90455, "") + " 2 0.5 0");
    EXPECT_EQ(a._uiMain->getChildByName("_lockImg1"), a._lockImg);
    EXPECT_NE(a._lockImg, lock);   // the state is shown by a new button

    // A restart: the store is opened again and the table read back as at sign-in.
    card->removeFromParent(true);
    platform::store::EncryptedLocalStore::resetForTests();
    platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
    // The card reads the lock from this global table and not from the store, so the table must be
    // loaded before the next card is shown.
    GlobalData::s_tempAvatarLock = GlobalLocalStore::getCurrUserData("10001_7")["avatarLock"];
    ZAV_DetailAvatar& again = show(GlobalData::s_userData()["avatars"][OWN], ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 640, true);
    EXPECT_TRUE(again._lock);
    std::dynamic_pointer_cast<ZAV_Button>(again._uiMain->getChildByName("_lockImg1"))->dispatchEventWith(Event::TRIGGERED);
    EXPECT_FALSE(again._lock);
    EXPECT_EQ(log.back(), "banner " + text(90456, "") + " 2 0.5 0");
    EXPECT_EQ(rowRefreshes, 2);
    // Unlocking removes the hero's entry instead of storing a false value, so the table holds
    // locked heroes only.
    EXPECT_FALSE(GlobalLocalStore::getCurrUserData("10001_7")["avatarLock"].has("1"));

    // Another player's hero gets neither lock nor power, whatever the card allows.
    card->removeFromParent(true);
    // The definition is one the player owns too, but the number after the bar is not in the
    // roster. Ownership goes by the full id.
    ZAV_DetailAvatar& other = show(hero("A_2001_3|99", 0, 0), ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 640, true);
    EXPECT_FALSE(other._uiMain->getChildByName("_lockImg1"));
    EXPECT_FALSE(other._powerTxt);
    card->removeFromParent(true);
    card.reset();
    GlobalData::s_tempLockItem = Value::null();
    platform::store::EncryptedLocalStore::resetForTests();
    GlobalLocalStore::resetForTests();
    com::pelvan::net::SendAndSelect::resetForTests();
}

TEST_F(DetailAvatarTest, ThePowerBannerTellsTheTeamsChange) {
    // The power is computed from this team, so it is set before the card is shown and used again
    // for the expected value.
    GlobalData::s_tempTeam = GlobalData::s_userData()["team"][0];
    ZAV_DetailAvatar& a = show(GlobalData::s_userData()["avatars"][OWN], ZAV_DetailAvatar::SHOW_TYPE_TEAM);
    const int power = GlobalFunction::getTeamPower(GlobalData::s_tempTeam);
    // The card compares the team's present power with this remembered one. When both are equal no
    // banner appears.
    GlobalData::s_tempTeamPowerTemp = power;
    a.updatePower();
    EXPECT_TRUE(log.empty());
    // The change is present minus remembered: power - (power + 1200) = -1200, shown in braces. A
    // gain such as +50 comes in square brackets with its sign, so the two marks must not be
    // exchanged.
    GlobalData::s_tempTeamPowerTemp = power + 1200;
    a.updatePower();
    EXPECT_EQ(log, (testing_awards::Log{"banner " + text(20475, "") + "{-1200} 2 0.5 0"}));
    // After the banner the present power becomes the remembered one, otherwise the same change
    // would be announced at every update.
    EXPECT_EQ(GlobalData::s_tempTeamPowerTemp, power);
    log.clear();
    GlobalData::s_tempTeamPowerTemp = power - 50;
    a.updatePower();
    EXPECT_EQ(log, (testing_awards::Log{"banner " + text(20475, "") + "[+50] 2 0.5 0"}));
}

TEST_F(DetailAvatarTest, SkillTypeLoveAndAptitudeTips) {
    Value record = hero(OWN, 1, 90);
    Value avatars = GlobalData::s_userData()["avatars"];
    // The aptitude tip names a cap only for a hero of the roster, so the changed record goes there
    // too.
    avatars.set(OWN, record);
    ZAV_DetailAvatar& a = show(record, ZAV_DetailAvatar::SHOW_TYPE_INFO);
    const std::string res = a._avatar->resId();

    // The skill button's tip is centred, the skill area's is not; both show the level-1 details.
    const auto area = a._quadSkill1->bounds();
    // The area is tapped away from its corner, at a point that belongs to the skill area and not
    // to the button.
    tapCard(area.x + 20, area.y + 60);
    ASSERT_EQ(alerts.size(), 1u);
    a.mSkillBtn1->dispatchEventWith(Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 2u);
    // The tap on the area came first; after the swap the first entry is the button's tip and the
    // second the area's.
    std::swap(alerts[0], alerts[1]);
    EXPECT_EQ(alerts[0].title, "Cleave");
    EXPECT_EQ(alerts[0].group->res, res);
    EXPECT_NE(alerts[0].info.find("center"), std::string::npos);
    EXPECT_EQ(alerts[1].title, "Cleave");
    EXPECT_EQ(alerts[1].info.find("align=\"center\""), std::string::npos);
    // A skill widget without a name shows nothing.
    a._quadSkill2->setName("");
    const auto second = a._quadSkill2->bounds();
    tapCard(second.x + 20, second.y + 60);
    EXPECT_EQ(alerts.size(), 2u);

    // The type tip: sign type 1, damage type 1, action type 1 of the scenario's first hero.
    alerts.clear();
    const auto type = a._quadType->bounds();
    tapCard(type.x + 100, type.y + 20);
    ASSERT_EQ(alerts.size(), 1u);
    const std::string share = "150%";   // element 2 of the attack constants, 1.5
    // One line each for sign, damage and action type, and only the first takes the percentage.
    const std::string body = text(20237, share) + "\n" + text(20240, "") + "\n" + text(20243, "");
    EXPECT_EQ(alerts[0].info, com::pelvan::utils::Tools::formatHtmlTextBr(
                                  Value::newArray({Value(Tools::formatLineX(body, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20,
                                                                            false, "left"))}),
                                  "left"));
    // A search backwards from position 0 can match only at the very start, so this checks that the
    // title begins with the hero's name, whatever follows.
    EXPECT_EQ(alerts[0].title.rfind("Ember Knight", 0), 0u);

    // The love tip: level 3, the saving of the love level, the first love constant.
    alerts.clear();
    ASSERT_TRUE(a.mLoveBtn);
    EXPECT_EQ(a.mLoveBtn->text(), "3");
    a.mLoveBtn->dispatchEventWith(Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].group->aid, std::string("A_1999_6"));
    // Leadership with true leaves the love level out, so the difference is what love saves. The
    // number is escaped before the search because the tip's text is markup.
    const int saving = a._avatar->getLeadership(true) - a._avatar->getLeadership(false);
    EXPECT_NE(alerts[0].info.find(Tools::escapeText(std::to_string(saving))), std::string::npos);

    // The aptitude tip of an own hero names the cap, 20 + nothing bought = 20, shown as 200.
    alerts.clear();
    const auto pith = a._quadFoster2->bounds();
    tapCard(pith.x + 90, pith.y + 20);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].group->aid, std::string("A_1001_3"));
    EXPECT_NE(alerts[0].info.find("200"), std::string::npos);

    // The soul icon of the soul view: 4 of 10 souls.
    card->removeFromParent(true);
    alerts.clear();
    // The isSoul flag in the data is what puts the soul icon on the card. The id is the full
    // roster id, which is also the key of the soul count.
    ZAV_DetailAvatar& soul =
        show(Value::newObject({{"id", OWN}, {"isSoul", true}}), ZAV_DetailAvatar::SHOW_TYPE_INFO);
    const auto icon = soul._uiMain->getChildByName("_soulIcon");
    ASSERT_TRUE(icon);
    tapCard(icon->x() + 10, icon->y() + 10);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("6"), std::string::npos);
}

TEST_F(DetailAvatarTest, TheTypeTipOfAnUnusualHero) {
    // Morph 0, sign type 2, damage type 5, action type 4.
    Value def = GlobalData::s_mConfig_avatar[PLAIN];
    ZAV_DetailAvatar& a = show(Value::newObject({{"id", PLAIN}}), ZAV_DetailAvatar::SHOW_TYPE_MAIN);
    const auto type = a._quadType->bounds();
    tapCard(type.x + 100, type.y + 20);
    ASSERT_EQ(alerts.size(), 1u);
    // Sign type 2 uses the text after that of type 1. Damage type 5 has no text, yet its line is
    // kept, which gives the two line breaks in a row.
    const std::string body = text(20238, "150%") + "\n\n" + text(20235, "");
    EXPECT_NE(alerts[0].info.find(Tools::formatLineX(body, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left")),
              std::string::npos);
}

// Leaving the stage ends a card for good, even when the caller does not ask for disposal. Code
// that wants the card back has to make a new one.
TEST_F(DetailAvatarTest, AfterRemovalTheCardHasNoChildAndNoListener) {
    for (const char* type : {ZAV_DetailAvatar::SHOW_TYPE_TEAM, ZAV_DetailAvatar::SHOW_TYPE_INFO}) {
        SCOPED_TRACE(type);
        Value record = hero(OWN, 1, 90);
        ZAV_DetailAvatar& a = show(record, type, 640, 640, true);
        // The two buttons are held here so that their listeners can still be examined after the
        // card has let go of them.
        auto lock = a._uiMain->getChildByName("_lockImg1");
        auto skill = a.mSkillBtn1;
        ASSERT_TRUE(lock && skill);
        EXPECT_GT(a.listenerCount(), 5u);
        auto keep = card;
        // With false the removal does not dispose, so the empty card and the missing listeners
        // come from the card's own reaction to being taken off the stage.
        keep->removeFromParent(false);
        EXPECT_EQ(keep->numChildren(), 0);
        EXPECT_EQ(keep->listenerCount(), 0u);
        EXPECT_FALSE(lock->hasEventListener(Event::TRIGGERED));
        EXPECT_FALSE(skill->hasEventListener(Event::TRIGGERED));
        // A removed card is not built again.
        gpu.root().addChild(keep);
        EXPECT_EQ(keep->numChildren(), 0);
        // A bind that arrives late, after the card is gone from its screen, must not fill it
        // again.
        keep->bind(record);
        EXPECT_EQ(keep->numChildren(), 0);
        keep->removeFromParent(true);
        card.reset();
    }
}

TEST_F(DetailAvatarTest, EquipmentSlotsByTheCardsSource) {
    // A team card: the player's level opens the positions of "equip_show" up to it.
    Value systemSimple = GlobalData::s_mConfig["system_simple"];
    // Each number is the player level at which that position opens. Level 12 reaches 1, 1, 5 and
    // 12 but not 15 and 20, so the last two are locked; the comparison includes the level itself.
    systemSimple.set("equip_show", Value::newArray({1, 1, 5, 12, 15, 20}));
    ZAV_DetailAvatar& team = show(GlobalData::s_userData()["avatars"][OWN], ZAV_DetailAvatar::SHOW_TYPE_TEAM);
    ASSERT_EQ(team._euqipMain->numChildren(), 6);
    std::vector<int> locks, xs;
    for (int i = 0; i < 6; ++i) {
        const auto item = std::dynamic_pointer_cast<ItemEquip>(team._euqipMain->getChildAt(i));
        ASSERT_TRUE(item);
        locks.push_back(item->data()["lock"].asInt());
        xs.push_back(static_cast<int>(item->x()));
        EXPECT_EQ(item->data()["status"].asInt(), 0);
        EXPECT_EQ(item->data()["teamNum"].asInt(), 0);
    }
    EXPECT_EQ(locks, (std::vector<int>{0, 0, 0, 0, 1, 1}));   // level 12: the fourth opens at 12
    // The slots alternate between the left and the right column, so even indices are on the left
    // and odd ones on the right.
    EXPECT_EQ(xs, (std::vector<int>{17, 542, 17, 542, 17, 542}));
    card->removeFromParent(true);

    // A robot rival's hero: six open, empty slots that are only shown.
    GlobalData::s_pvp_rival = Value::newObject(
        {{"lv", 3}, {"isRobot", 1},
         {"data", Value::newArray({Value::newArray({"A_2001_3", 1}), Value::newArray(), Value::newArray(),
                                   Value::newArray(), Value::newArray(), Value::newObject()})}});
    GlobalData::s_tempTeamSelect_Other = Value::newObject({{"indexID_s", 0}});
    ZAV_DetailAvatar& rival = show(Value::newObject({{"id", "A_2001_3"}}), ZAV_DetailAvatar::SHOW_TYPE_DYNAMIC);
    ASSERT_EQ(rival._euqipMain->numChildren(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto item = std::dynamic_pointer_cast<ItemEquip>(rival._euqipMain->getChildAt(i));
        // Status -1 marks a slot that is for show only, while the player's own empty slots have 0.
        EXPECT_EQ(item->data()["status"].asInt(), -1);
        EXPECT_EQ(item->data()["lock"].asInt(), 0);
        EXPECT_FALSE(item->showsItem());
    }
    EXPECT_DOUBLE_EQ(rival._euqipMain->getChildAt(1)->x(), 553);
    card->removeFromParent(true);

    // A rival's hero with a phase: the phase line stands clear of the right column of slots,
    // which is drawn above it.
    ZAV_DetailAvatar& phased =
        show(Value::newObject({{"id", "A_2001_3"}, {"phase", 2}}), ZAV_DetailAvatar::SHOW_TYPE_DYNAMIC);
    // The line is found by its text, since neither a member nor a name of it is used here.
    std::shared_ptr<ZAV_TextField> phase;
    for (int i = 0; i < phased._uiMain->numChildren(); ++i) {
        auto field = std::dynamic_pointer_cast<ZAV_TextField>(phased._uiMain->getChildAt(i));
        if (field && field->text() == text(20292, "2")) phase = field;
    }
    ASSERT_TRUE(phase);
    EXPECT_LE(phase->x() + phase->width(), phased._euqipMain->getChildAt(1)->x());
}

TEST_F(DetailAvatarTest, APhaseLineStandsByTheCardsEdgeAndClearOfARivalsSlots) {
    GlobalData::s_pvp_rival = Value::newObject(
        {{"lv", 3}, {"isRobot", 1},
         {"data", Value::newArray({Value::newArray({"A_2001_3", 1}), Value::newArray(), Value::newArray(),
                                   Value::newArray(), Value::newArray(), Value::newObject()})}});
    GlobalData::s_tempTeamSelect_Other = Value::newObject({{"indexID_s", 0}});
    struct Case {
        std::string type;
        double gap;   // between the line's end and the card's right edge
    };
    for (const Case& c : {Case{ZAV_DetailAvatar::SHOW_TYPE_INFO, 35}, Case{ZAV_DetailAvatar::SHOW_TYPE_MAIN, 35},
                          Case{ZAV_DetailAvatar::SHOW_TYPE_DYNAMIC, 95}}) {
        SCOPED_TRACE(c.type);
        ZAV_DetailAvatar& a = show(Value::newObject({{"id", "A_2001_3"}, {"phase", 2}}), c.type);
        std::shared_ptr<ZAV_TextField> phase;
        for (int i = 0; i < a._uiMain->numChildren(); ++i) {
            auto field = std::dynamic_pointer_cast<ZAV_TextField>(a._uiMain->getChildAt(i));
            if (field && field->text() == text(20292, "2")) phase = field;
        }
        ASSERT_TRUE(phase);
        EXPECT_DOUBLE_EQ(phase->x(), 640 - phase->width() - c.gap);
        card->removeFromParent(true);
    }
}

TEST_F(DetailAvatarTest, AMissingSkillsNameIsTheTextOfItsId) {
    // The server's message table words the texts before the embedded table does.
    const Value kept = GlobalData::s_mConfig_msg;
    // The server's table now has a single entry. Finding its wording on the card shows that the
    // name goes through the text lookup with id 90021 and is not fixed in the card.
    GlobalData::s_mConfig_msg = Value::newObject({{"90021", "No skill yet"}});
    Value def = GlobalData::s_mConfig_avatar[PLAIN];
    // With an info text the main card would show the drop place and hide the skill names that are
    // checked here.
    def.set("info", Value::null());   // no drop place: the skill texts stay
    com::pelvan::game::command::avatar::AvatarManager::clear();
    struct Case {
        Value data;
        std::string type;
    };
    for (const Case& c : {Case{Value::newObject({{"id", ""}}), ZAV_DetailAvatar::SHOW_TYPE_TEAM},
                          Case{Value::newObject({{"id", PLAIN}}), ZAV_DetailAvatar::SHOW_TYPE_TEAM},
                          Case{Value::newObject({{"id", PLAIN}}), ZAV_DetailAvatar::SHOW_TYPE_MAIN}}) {
        SCOPED_TRACE(c.type + " " + c.data["id"].toString());
        ZAV_DetailAvatar& a = show(c.data, c.type);
        ASSERT_TRUE(a.mSkillName1 && a.mSkillName2);
        EXPECT_EQ(a.mSkillName1->text(), "No skill yet");
        EXPECT_EQ(a.mSkillName2->text(), "No skill yet");
        card->removeFromParent(true);
    }
    GlobalData::s_mConfig_msg = kept;
}

TEST_F(DetailAvatarTest, TheDestinyGridRunsInRowsOfThree) {
    ZAV_DetailAvatar& a = show(Value::newObject({{"id", OWN}}), ZAV_DetailAvatar::SHOW_TYPE_MAIN);
    Value names = Value::newArray();
    // Only the first entry is fulfilled, so the grid must hold both colours.
    for (int i = 0; i < 7; ++i) names.push(Value::newObject({{"isOK", i == 0}, {"txt", "D" + std::to_string(i)}}));
    a.setDestinyTxts(names, 100, 200);
    ASSERT_EQ(a.mDestinyBox->numChildren(), 7);
    EXPECT_DOUBLE_EQ(a.mDestinyBox->getChildAt(6)->x(), 0);
    // Entry 6 is in row 6 / 3 = 2 and column 0, so two rows make 58 and one makes 29. Entry 5 is
    // in column 2, so a column is 160 wide.
    EXPECT_DOUBLE_EQ(a.mDestinyBox->getChildAt(6)->y(), 58);
    EXPECT_DOUBLE_EQ(a.mDestinyBox->getChildAt(5)->x(), 320);
    // When the grid is filled, the box is put 15 to the left of the x given: 100 - 15 = 85. The
    // move below sets x as it is, without that shift.
    EXPECT_DOUBLE_EQ(a.mDestinyBox->x(), 85);
    EXPECT_EQ(std::dynamic_pointer_cast<ZAV_TextField>(a.mDestinyBox->getChildAt(0))->textfield()->color(), 0x00CCFFu);
    EXPECT_EQ(std::dynamic_pointer_cast<ZAV_TextField>(a.mDestinyBox->getChildAt(1))->textfield()->color(), 0x888888u);
    // Moving only moves; null empties and keeps the place.
    a.setDestinyTxts(Value::null(), 10, 20, true);
    EXPECT_EQ(a.mDestinyBox->numChildren(), 7);
    EXPECT_DOUBLE_EQ(a.mDestinyBox->x(), 10);
    a.setDestinyTxts(Value::null());
    EXPECT_EQ(a.mDestinyBox->numChildren(), 0);
    EXPECT_DOUBLE_EQ(a.mDestinyBox->x(), 10);
}

TEST_F(DetailAvatarTest, ThePortraitOpensTheFullDetailOnlyFromItsRestingPlace) {
    Value record = GlobalData::s_userData()["avatars"][OWN];
    ZAV_DetailAvatar& a = show(record, ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 640, true);
    ASSERT_TRUE(a.mRoleBtn);
    EXPECT_EQ(a.mRoleBtn->name(), "_role");
    // Neither a small shift nor a negative one is tolerated; x must be exactly 0 for the tap to
    // count.
    for (double x : {5.0, -1.0, 40.0}) {
        a.setX(x);
        a.mRoleBtn->dispatchEventWith(Event::TRIGGERED);
    }
    EXPECT_TRUE(log.empty());
    a.setX(0);
    a.mRoleBtn->dispatchEventWith(Event::TRIGGERED);
    EXPECT_EQ(log, (testing_awards::Log{"overlay cleared", "screen panel_detailall 010 null"}));
    // The detail screen gets the record the card was built from, as the same object and not a
    // copy.
    EXPECT_TRUE(GlobalData::s_tempTeamSelect.identical(record));
    const auto rect = a.getRoleRect(10, 20);
    EXPECT_EQ(rect, platform::geom::Rectangle(100, 95, 430, 310));
}

TEST_F(DetailAvatarTest, TheAptitudeTipNamesTheCapOfAnOwnHeroOnly) {
    struct Case {
        Value pithMax;
        std::string cap;   // the cap x 10 in the tip; "" for a hero outside the roster
    };
    // The first three caps are 20 + 0, 20 + 5 and 20 + 30 held at 40, each times ten. The
    // undefined value of the last case stands for a hero outside the roster, whose tip has no cap.
    for (const Case& c : {Case{Value(0), "200"}, Case{Value(5), "250"}, Case{Value(30), "400"}, Case{Value(), ""}}) {
        SCOPED_TRACE(c.cap);
        alerts.clear();
        const std::string id = c.cap.empty() ? "A_2001_3|77" : OWN;
        Value record = hero(id, 1, 0);
        // For the last case the field is left out of the record altogether, instead of being set
        // to an undefined value.
        if (!c.pithMax.isUndefined()) record.set("pith_max", c.pithMax);
        if (!c.cap.empty()) {
            Value avatars = GlobalData::s_userData()["avatars"];
            avatars.set(OWN, record);
        }
        ZAV_DetailAvatar& a = show(record, ZAV_DetailAvatar::SHOW_TYPE_MAIN);
        const auto pith = a._quadFoster2->bounds();
        tapCard(pith.x + 90, pith.y + 20);
        ASSERT_EQ(alerts.size(), 1u);
        const std::string points = std::to_string(a._avatar->getPithNum() * 10);
        const int hp = a._avatar->getHpMax(-1, -1, true), ap = a._avatar->getDamage(-1, -1, true);
        const int dePh = a._avatar->getDePh(-1, -1, true), deMa = a._avatar->getDeMa(-1, -1, true);
        // The arguments are pairs of a total and its trained part times ten: 10 for the three
        // values trained once and 0 for magic defence. Then comes the sum, 30, and for an own hero
        // the cap. The two texts differ in id because only one has a place for the cap.
        const std::string body =
            c.cap.empty()
                ? com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(90679), hp, 10, ap, 10, dePh, 10, deMa,
                                                                              0, points)
                : com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(90521), hp, 10, ap, 10, dePh, 10, deMa,
                                                                              0, points, c.cap);
        const std::string expected = Tools::formatLineX(text(20226, "") + "\n" + body, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20,
                                                        false, "left");
        EXPECT_NE(alerts[0].info.find(expected), std::string::npos) << alerts[0].info;
        card->removeFromParent(true);
    }
}

TEST_F(DetailAvatarTest, TheSoulTipCountsTheMissingSouls) {
    // One count below the ten needed and one exactly at it. With 4 the tip names 6 missing souls;
    // at 10 it changes to the other text, so reaching the number is enough.
    for (int have : {4, 10}) {
        SCOPED_TRACE(have);
        alerts.clear();
        Value souls = GlobalData::s_userData()["avatar_soul"];
        // The card reads the count from the user data and not from its own data, so it is changed
        // there before the card is shown.
        souls.set(OWN, have);
        ZAV_DetailAvatar& a = show(Value::newObject({{"id", OWN}, {"isSoul", true}}), ZAV_DetailAvatar::SHOW_TYPE_INFO);
        const auto icon = a._uiMain->getChildByName("_soulIcon");
        ASSERT_TRUE(icon);
        tapCard(icon->x() + 10, icon->y() + 10);
        ASSERT_EQ(alerts.size(), 1u);
        const std::string message =
            have < 10 ? com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(90600), 10 - have, "Ember Knight")
                      : text(90604, "Ember Knight");
        EXPECT_NE(alerts[0].info.find(Tools::formatLineX(message, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left")),
                  std::string::npos)
            << alerts[0].info;
        card->removeFromParent(true);
    }
}

TEST_F(DetailAvatarTest, TheCardsComposedPictureNamesAreOnTheStandinList) {
    // The card puts these picture names together at run time, so a search for whole names in the
    // code would not find them. The list has to name their patterns, and this test ties the two
    // together.
    std::ifstream in(zavtest::sourceDir() + "/tools/standin-art/composed-names.tsv");
    const std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& pattern : {std::string("UI_tag_0_000{0..7}"), std::string("UI_tag_1_000{0..2}")})
        EXPECT_NE(list.find(pattern + "\tpicture"), std::string::npos) << pattern;
    // Types count from 1 and pictures from 0, so damage types 1 to 8 use 0000 to 0007, and sign
    // type 3 uses 0002. That matches the ranges in the two patterns above.
    EXPECT_EQ(ZAV_DetailAvatar::damageTagName(1), "UI_tag_0_0000");
    EXPECT_EQ(ZAV_DetailAvatar::damageTagName(8), "UI_tag_0_0007");
    EXPECT_EQ(ZAV_DetailAvatar::signTagName(3), "UI_tag_1_0002");
}

// ---- Pictures ----

TEST_F(DetailAvatarTest, PictureOfTheHeroDetailCard) {
    Value record = hero(OWN, 1, 90, 0, 2);
    Value avatars = GlobalData::s_userData()["avatars"];
    avatars.set(OWN, record);
    ZAV_DetailAvatar& a = show(record, ZAV_DetailAvatar::SHOW_TYPE_INFO, 580, 700);
    // At half scale the 580 wide card covers 290, so from 30 it ends at the right edge of the 320
    // wide ground.
    a.setX(30);
    a.setY(40);
    // The frame is compared only after settling, so that it does not catch the card halfway
    // through its changes.
    settle();
    compareFrame("com/detail-avatar-info.png", {.channel = 24, .outliersOneIn = 200, .meanBelow = 2.0});
}

TEST_F(DetailAvatarTest, PictureOfATeamCard) {
    Value record = hero(OWN, 1, 90);
    Value avatars = GlobalData::s_userData()["avatars"];
    avatars.set(OWN, record);
    // Set after the record went into the roster; the card is given this same record with its team
    // index.
    record.set("index", 0);
    ZAV_DetailAvatar& a = show(record, ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 720, true);
    a.setY(40);
    settle();
    compareFrame("com/detail-avatar-team.png", {.channel = 24, .outliersOneIn = 200, .meanBelow = 2.0});
}

TEST_F(DetailAvatarTest, PictureOfAnEmptyTeamSlot) {
    // Without an id in the data this is the empty slot, and no lock is asked for.
    ZAV_DetailAvatar& a = show(Value::newObject({{"indexID_s", 3}}), ZAV_DetailAvatar::SHOW_TYPE_TEAM, 640, 720);
    a.setY(40);
    settle();
    compareFrame("com/detail-avatar-empty.png", {.channel = 24, .outliersOneIn = 200, .meanBelow = 2.0});
}

}  // namespace
