// The destiny team screen over the default scenario's DN configuration (slot "1" first, "2" and "3"
// after "1", then a chain to "13"): which slot tiles it lays out for the player's own team and for
// another player's, the bonus lines and the stone count, the banners of changed totals on
// "update_dn_team_ui", and its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemDNavatar.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "platform/display/BitmapData.h"
#include "walkthrough/ShotLayoutCheck.h"

namespace {

using com::pelvan::game::ui::element::ItemDNavatar;
using com::pelvan::game::ui::screen::PanelCenterDNTeam;
using com::pelvan::game::ui::stage::OverlayHooks;
using platform::Value;
using screentest::GlobalData;

// A screen whose DN totals the test sets (the DN slot rules answer zero so far).
class TotalsScreen : public PanelCenterDNTeam {
public:
    using PanelCenterDNTeam::PanelCenterDNTeam;
    // Read again at each dnTotals() call, so a test that changes it after the screen is on the
    // stage sees the new numbers at the next refresh.
    Value totals = Value::newObject({{"p", 0}, {"hp", 0}, {"ap", 0}, {"de_ph", 0}, {"de_ma", 0}});
    Value dnTotals() const override { return totals; }
};

// One popWords call as the fixture caught it, its numbers in the hook's argument order; the same
// struct holds the expected rows.
struct Banner {
    std::string text;
    double time, yPer, delay;
};

// Builds a "dn" object keyed by slot number as a string, the form in which the screen reads both
// the player's record and another player's.
Value slots(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value dn = Value::newObject();
    for (const auto& [key, entry] : entries) dn.set(key, entry);
    return dn;
}
// Comparing JSON text checks nested values in one go and keeps types apart: "true" is not "1", and
// null is not "0".
std::string json(const Value& v) { return platform::Json::stringify(v); }
// A slot's record is [level, hero id]; a null hero makes the slot open but empty. A slot that is
// not open has no record at all.
Value entry(int level, Value hero = Value::null()) { return Value::newArray({level, std::move(hero)}); }

// Puts the configuration, the art and the two hooks in place, and records what the screen sends
// through the hooks in banners and guides. Much of what it sets is static, so the destructor has
// to undo it or the next test would start from it.
struct DNTeamScreen : screentest::ScreenFixture {
    std::vector<Banner> banners;
    std::vector<std::string> guides;

    DNTeamScreen() {
        useScenarioConfiguration();
        // Writes into the configuration loaded by the line above, so it has to come after it.
        GlobalData::s_mConfig_simple.set("provide_exp", Value::newArray({0.5, 0.5, 0.5, 0.5, 0.5, 0.5}));
        com::pelvan::game::command::avatar::AvatarManager::clear();
        // The background and the hero pictures are symbols of art libraries.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/heroes_1.xml", "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        // Records the announcement and returns an empty picture, so no banner lands on the stage.
        // The lambda holds this fixture, which is why the destructor resets the hooks.
        OverlayHooks::get().popWords = [this](const std::string& s, double time, double yPer, double delay) {
            banners.push_back({s, time, yPer, delay});
            return OverlayHooks::Picture();
        };
        // Only notes which guide was asked for and answers 1; the tests read the ids from guides.
        com::pelvan::game::ui::screen::PveHubHooks::get().checkGuide = [this](const std::string& id) {
            guides.push_back(id);
            return 1;
        };
    }
    ~DNTeamScreen() override {
        // The screens leave the stage first, while the symbols, hero cards and hooks they were
        // built with are still in place. Resetting those earlier would leave a live screen to
        // close without them.
        gpu.root().removeChildren(0, -1, true);
        com::pelvan::game::command::avatar::AvatarManager::clear();
        art::SymbolRegistry::resetForTests();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        // The bonus line test turns this on for its centred cases; clearing it here restores the
        // left layout even if a test ends early.
        com::pelvan::global::MainConfig::s_idCenter_DN = false;
        OverlayHooks::resetForTests();
        com::pelvan::game::ui::screen::PveHubHooks::resetForTests();
    }

    // Replaces the whole user record. An undefined dn leaves the "dn" key out, which is a
    // different input from an empty object (no slot open). The 60 stones are the number the stone
    // count is checked against.
    static void player(Value dn, Value avatars = Value::newObject(), int level = 30) {
        Value attrs = Value::newObject({{"dn_stone", 60}});
        if (!dn.isUndefined()) attrs.set("dn", std::move(dn));
        GlobalData::s_userData(Value::newObject({{"lv", level},
                                                 {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
                                                 {"avatars", std::move(avatars)},
                                                 {"attrs", std::move(attrs)}}));
    }
    // Opens the screen by its name through the router, as opposed to paged(), which makes it
    // directly. Gives null when there is no router or its slot holds another type, so callers that
    // use the result assert it first.
    std::shared_ptr<PanelCenterDNTeam> shown() {
        showScreen("center_DNTeam");
        settle(2);
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return router ? std::dynamic_pointer_cast<PanelCenterDNTeam>(router->slot("mPanelCenterDNTeam")) : nullptr;
    }
    // A screen made as a pager makes it, on the stage.
    template <class Screen = PanelCenterDNTeam>
    std::shared_ptr<Screen> paged(const Value& other) {
        // A null record means the player's own team; an object is another player's. With false as
        // the second argument the screen does not ask for the tutorial guide. The screen type is a
        // parameter so that TotalsScreen can be shown the same way.
        auto screen = std::make_shared<Screen>(other, false);
        gpu.root().addChild(screen);
        settle(2);
        return screen;
    }
    // Keeps the children's order in the box and skips children that are not slot tiles. The
    // pointers own nothing: they hold only while the screen keeps its box, and a refresh rebuilds
    // the tiles.
    static std::vector<ItemDNavatar*> tileItems(const PanelCenterDNTeam& screen) {
        std::vector<ItemDNavatar*> out;
        for (int i = 0; i < screen.mBox->numChildren(); ++i)
            if (auto* tile = dynamic_cast<ItemDNavatar*>(screen.mBox->getChildAt(i).get())) out.push_back(tile);
        return out;
    }
    static std::vector<Value> tiles(const PanelCenterDNTeam& screen) {
        std::vector<Value> out;
        for (ItemDNavatar* tile : tileItems(screen)) out.push_back(tile->data());
        return out;
    }
    // "slot:lock" of each tile, in order.
    static std::vector<std::string> layout(const PanelCenterDNTeam& screen) {
        // A tile with indexID_s "2" and lock 1 becomes "2:1", a locked slot 2; "2:0" is the same
        // slot open.
        std::vector<std::string> out;
        for (const Value& t : tiles(screen)) out.push_back(t["indexID_s"].toString() + ":" + t["lock"].toString());
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(DNTeamScreen, TheOwnTeamsTilesFollowItsSlots) {
    Strings thirteen;
    Value all = Value::newObject();
    // The expected order is by number, so "10:0" comes after "9:0" and not after "1:0" as it would
    // if the keys were sorted as strings.
    for (int n = 1; n <= 13; ++n) {
        all.set(std::to_string(n), entry(1));
        thirteen.push_back(std::to_string(n) + ":0");
    }
    thirteen.push_back("2:1");
    struct Case {
        const char* what;
        Value dn;
        Strings tiles;
    };
    // An open slot brings in the slots that follow it, locked until they are open themselves. With
    // 1 and 3 open, slot 1 brings in 2 and 3: 2 stays locked, 3 is open and brings in 5. Slot 4
    // follows 2, which is closed, so it has no tile. With nothing open, only slot 1 stands there,
    // locked.
    const std::vector<Case> cases = {
        {"no DN data", Value::undefined(), {"1:1"}},
        {"no slot", Value::newObject(), {"1:1"}},
        {"slot 1 open", slots({{"1", entry(1)}}), {"1:0", "2:1", "3:1"}},
        {"slots 1 and 3 open", slots({{"1", entry(2)}, {"3", entry(1)}}), {"1:0", "2:1", "3:0", "5:1"}},
        {"thirteen open", all, thirteen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player(c.dn);
        auto screen = paged(Value::null());
        EXPECT_EQ(layout(*screen), c.tiles);
        // Place and base data are looked up by slot number, not by position in the list, so they
        // hold for locked tiles and for gaps such as the missing 4 above.
        for (const Value& t : tiles(*screen)) {
            const std::string slot = t["indexID_s"].toString();
            EXPECT_EQ(json(t["dn_self"]), "true");
            EXPECT_EQ(t["x"].toNumber(), PanelCenterDNTeam::DN_XY.at(slot).first);
            EXPECT_EQ(t["y"].toNumber(), PanelCenterDNTeam::DN_XY.at(slot).second);
            EXPECT_EQ(json(t["data_base"]), json(GlobalData::s_mConfig_simple["dn"][slot]));
            if (t["lock"].toNumber() == 1) {
                EXPECT_EQ(t["dnlv"].toNumber(), 0);
                // Both ids are null, not undefined: the tile sets them even when the slot has no
                // hero.
                EXPECT_TRUE(t["aid"].isNull() && t["id"].isNull());
            }
        }
        // Takes this case's screen off before the next case replaces the user record, so one
        // screen at a time is on the stage.
        screen->removeFromParent(true);
    }
}

// The tile's data joins the hero's fields from "avatars" (lv, exp) with the slot's own fields.
// Slot 1 is open, so locked 2 and 3 make up the three tiles.
TEST_F(DNTeamScreen, AnOccupiedSlotsTileCarriesTheHerosRecordAndItsFeedingValue) {
    const Value record = Value::newObject({{"lv", 12}, {"exp", 40}});
    player(slots({{"1", entry(3, Value("A_2001_3|2"))}}), Value::newObject({{"A_2001_3|2", record}}));
    auto screen = paged(Value::null());
    const auto all = tiles(*screen);
    ASSERT_EQ(all.size(), 3u);
    const Value& t = all[0];
    EXPECT_EQ(t["lv"].toNumber(), 12) << "the hero's own fields";
    EXPECT_EQ(t["aid"].toString(), "A_2001_3|2");
    EXPECT_EQ(t["id"].toString(), "A_2001_3|2");
    EXPECT_EQ(t["dnlv"].toNumber(), 3);
    EXPECT_EQ(t["lock"].toNumber(), 0);
    // The tile is held to the function's own result instead of fixed amounts, so the test does not
    // depend on the configured costs; it does require a gain above zero and gold equal to
    // experience.
    const Value give = PanelCenterDNTeam::getBettrGiveOther("A_2001_3|2");
    EXPECT_GT(give["exp"].toNumber(), 0);
    EXPECT_EQ(give["exp"].toNumber(), give["gold"].toNumber());
    EXPECT_EQ(json(t["give"]), json(give));
    // If the slot's fields were written into the hero's record instead of a separate object,
    // indexID_s would turn up here.
    EXPECT_FALSE(GlobalData::s_userData()["avatars"]["A_2001_3|2"].has("indexID_s"))
        << "the player's record stays as it was";
}

TEST_F(DNTeamScreen, AnotherPlayersScreenShowsOnlyThatPlayersOpenSlots) {
    // The player's own slot 1 is open on purpose: in the case without DN data the expected tile is
    // "1:1", so reading the own record by mistake would give "1:0" and fail.
    player(slots({{"1", entry(1)}}));
    struct Case {
        const char* what;
        Value dn;
        Strings tiles;
    };
    const Value heroes = Value::newObject({{"A_3001_4|9", Value::newObject({{"lv", 20}})}});
    // Slots 1 and 4 are open and nothing locked is added, while the own team's screen would also
    // show the slots that follow them. Only a record with no DN data falls back to a locked slot
    // 1.
    for (const Case& c : {Case{"two open slots", slots({{"1", entry(2, Value("A_3001_4|9"))}, {"4", entry(1)}}), {"1:0", "4:0"}},
                          Case{"no DN data", Value::null(), {"1:1"}}}) {
        SCOPED_TRACE(c.what);
        auto screen = paged(Value::newObject({{"team", Value::newArray()}, {"avatars", heroes}, {"dn", c.dn}}));
        EXPECT_EQ(layout(*screen), c.tiles);
        for (const Value& t : tiles(*screen)) EXPECT_EQ(json(t["dn_self"]), "false");
        EXPECT_FALSE(screen->_txt_coin) << "no stone count";
        EXPECT_FALSE(screen->mBtn_list) << "no list button";
        screen->removeFromParent(true);
    }
}

TEST_F(DNTeamScreen, TheBonusLinesStandAboveTheBackgroundsBottomByTeamAndLayout) {
    player(slots({{"1", entry(1)}}));
    struct Case {
        bool centred, own;
        double x, above;  // the first line's x, and how far above the background's bottom it stands
    };
    for (const Case c : {Case{false, true, 55, 155}, Case{false, false, 55, 105}, Case{true, true, 270, 230},
                         Case{true, false, 270, 175}}) {
        SCOPED_TRACE(std::string(c.centred ? "centred " : "left ") + (c.own ? "own" : "other"));
        // Has to be set before the screen is made, since the lines are placed while it is being
        // built.
        com::pelvan::global::MainConfig::s_idCenter_DN = c.centred;
        auto screen = paged(c.own ? Value::null() : Value::newObject({{"dn", slots({{"1", entry(1)}})}}));
        // The background was moved down by 10 and shortened by 20 after the lines were placed.
        EXPECT_EQ(screen->mImgBg->y(), screen->mH_ruler + 10);
        // Rebuilds the bottom edge as it was when the lines were placed: the ruler height plus the
        // present height plus the 20 since taken off. With a ruler of 100 and a present height of
        // 680 the bottom is 800, so the left layout of the own team puts the first line at 645,
        // the second at 670 and the last at 720.
        const double bottom = screen->mH_ruler + screen->mImgBg->height() + 20;
        EXPECT_EQ(screen->mTxt_HpMax->y(), static_cast<int>(bottom - c.above));
        EXPECT_EQ(screen->mTxt_Damage->y(), screen->mTxt_HpMax->y() + 25);
        EXPECT_EQ(screen->mTxt_DeMa->y(), screen->mTxt_HpMax->y() + 75);
        EXPECT_EQ(screen->mTxt_HpMax->x(), c.x);
        EXPECT_EQ(screen->mTxt_DeMa->x(), c.x);
        // A total of zero is still written out, as "+0".
        EXPECT_EQ(screen->mTxt_HpMax->text(), text(25028) + " +0");
        EXPECT_EQ(screen->mTxt_DeMa->text(), text(25031) + " +0");
        if (c.own) {
            EXPECT_EQ(screen->_txt_coin->textField2()->text(), "60");
        }
        screen->removeFromParent(true);
    }
}

TEST_F(DNTeamScreen, TheRoutersScreenRunsTheTutorialHookAndAPagersNeedNot) {
    player(slots({{"1", entry(1)}}));
    // The whole list is compared, so the guide must be asked for exactly once.
    auto screen = shown();
    ASSERT_TRUE(screen);
    EXPECT_EQ(guides, Strings{"M13_1"});
    EXPECT_EQ(layout(*screen), (Strings{"1:0", "2:1", "3:1"}));
    // Emptied so that what follows is the pager's screen alone.
    guides.clear();
    paged(Value::null());
    EXPECT_TRUE(guides.empty());
}

// Runs each case through the real event: totals before the screen is on the stage, totals after,
// then one refresh whose banners are compared with the table.
TEST_F(DNTeamScreen, EachChangedTotalIsAnnouncedInTurn) {
    struct Case {
        const char* what;
        std::vector<double> before, after;  // hp, ap, de_ph, de_ma
        std::vector<Banner> banners;
    };
    const std::string hp = text(25028), ap = text(25029), ph = text(25030), ma = text(25031);
    // A gain is written "[ +n]" and a loss "{ -n}", and an unchanged total gets no banner. In the
    // second case hp 10 to 25 gives +15 and ap 120 to 100 gives -20. Each further banner stands
    // 0.05 lower and starts 0.2 later, counted over the banners shown: attack alone starts at 0.45
    // and 0, though it is the second total.
    const std::vector<Case> cases = {
        {"attack 120 to 150", {0, 120, 0, 0}, {0, 150, 0, 0}, {{ap + "[ +30]", 2, 0.45, 0}}},
        {"all four", {10, 120, 5, 8}, {25, 100, 6, 0},
         {{hp + "[ +15]", 2, 0.45, 0}, {ap + "{ -20}", 2, 0.5, 0.2}, {ph + "[ +1]", 2, 0.55, 0.4},
          {ma + "{ -8}", 2, 0.6, 0.6}}},
        {"nothing changed", {1, 2, 3, 4}, {1, 2, 3, 4}, {}},
    };
    auto totals = [](const std::vector<double>& v) {
        return Value::newObject({{"p", 0}, {"hp", v[0]}, {"ap", v[1]}, {"de_ph", v[2]}, {"de_ma", v[3]}});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player(slots({{"1", entry(1)}}));
        // Made by hand instead of with paged(), because the earlier totals must be set before the
        // screen joins the stage; otherwise it would start from zeros and the differences would be
        // wrong.
        auto screen = std::make_shared<TotalsScreen>(Value::null(), false);
        screen->totals = totals(c.before);
        gpu.root().addChild(screen);
        screen->totals = totals(c.after);
        // Leaves only what the refresh itself announces.
        banners.clear();
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_dn_team_ui");
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(banners.size(), c.banners.size());
        for (std::size_t i = 0; i < banners.size(); ++i) {
            EXPECT_EQ(banners[i].text, c.banners[i].text);
            EXPECT_EQ(banners[i].time, 2);
            // Compared with a tolerance, as steps of 0.05 and 0.2 added up in doubles need not
            // equal the written decimals.
            EXPECT_NEAR(banners[i].yPer, c.banners[i].yPer, 1e-9);
            EXPECT_NEAR(banners[i].delay, c.banners[i].delay, 1e-9);
        }
        EXPECT_EQ(screen->mTxt_Damage->text(), ap + " +" + platform::NumberToString(c.after[1]));
        screen->removeFromParent(true);
    }
}

// Both screens are on the stage, so one dispatch reaches both. The own screen's totals do not
// change, so the empty banner list speaks for the other player's screen, whose hp goes from 0 to
// 50; its "+50" line proves that it did refresh.
TEST_F(DNTeamScreen, TheRefreshRebuildsTheTilesFromTheRecordAndAnotherPlayersScreenShowsNoBanner) {
    player(slots({{"1", entry(1)}}));
    auto own = paged(Value::null());
    auto other = paged<TotalsScreen>(Value::newObject({{"dn", slots({{"1", entry(1)}})}}));
    other->totals.set("hp", 50);
    // Replaces the record after the screen was built. The new tiles can only come from reading it
    // again at the refresh: open slot 2 now brings in locked 4.
    player(slots({{"1", entry(1)}, {"2", entry(1)}}));
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_dn_team_ui");
    EXPECT_EQ(layout(*own), (Strings{"1:0", "2:0", "3:1", "4:1"}));
    EXPECT_TRUE(banners.empty());
    EXPECT_EQ(other->mTxt_HpMax->text(), text(25028) + " +50");
}

TEST_F(DNTeamScreen, LeavingTheStageEmptiesTheScreenAndEndsItsRefresh) {
    player(slots({{"1", entry(1)}}));
    auto screen = paged(Value::null());
    // Removed without disposing: leaving the stage alone must let go of the parts and the
    // listener.
    screen->removeFromParent();
    EXPECT_FALSE(screen->mBox);
    EXPECT_FALSE(screen->mTxt_HpMax);
    EXPECT_FALSE(screen->mBtn_list);
    EXPECT_FALSE(screen->_txt_coin);
    EXPECT_FALSE(GlobalData::s_mEventDispatcher->hasEventListener("update_dn_team_ui"));
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_dn_team_ui");  // nothing to rebuild
    // Disposing after the parts are already gone must still work.
    screen->dispose();
}

// The dispatcher is static and outlives each screen, so a listener left behind would be called on
// a closed screen. The three orders cover disposing while still on the stage, disposing after
// leaving it, and never disposing at all.
TEST_F(DNTeamScreen, ClosedInAnyOrderTheScreenHearsNoMoreRefreshes) {
    enum class Order { DisposeThenRemove, RemoveThenDispose, Dropped };
    for (const Order order : {Order::DisposeThenRemove, Order::RemoveThenDispose, Order::Dropped}) {
        SCOPED_TRACE(static_cast<int>(order));
        player(slots({{"1", entry(1)}}));
        auto screen = paged<TotalsScreen>(Value::null());
        ASSERT_TRUE(GlobalData::s_mEventDispatcher->hasEventListener("update_dn_team_ui"));
        // Watches the screen without keeping it alive.
        std::weak_ptr<TotalsScreen> gone = screen;
        switch (order) {
            case Order::DisposeThenRemove:
                screen->dispose();
                GlobalData::s_mEventDispatcher->dispatchEventWith("update_dn_team_ui");
                screen->removeFromParent();
                break;
            case Order::RemoveThenDispose:
                screen->removeFromParent();
                GlobalData::s_mEventDispatcher->dispatchEventWith("update_dn_team_ui");
                screen->dispose();
                break;
            case Order::Dropped:
                screen->removeFromParent();
                break;
        }
        // Drops the test's own pointer, the last one that should remain; if the stage, a listener
        // or a cycle still held the screen, gone would not expire.
        screen.reset();
        EXPECT_TRUE(gone.expired());
        EXPECT_FALSE(GlobalData::s_mEventDispatcher->hasEventListener("update_dn_team_ui"));
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_dn_team_ui");
        EXPECT_TRUE(banners.empty());
    }
}

// Each tile's bonus stands whole on one line of its tag at its size; a slot's name and its needs
// stand apart from the slot picture behind them: 3:1, or 2:1 for the bright words that carry a
// dark shadow.
TEST_F(DNTeamScreen, EverySlotsBonusNameAndNeedsReadWhole) {
    struct Case {
        const char* what;
        Value dn;
        int level;
        std::size_t tiles;
    };
    const Value hero = Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 5}})}});
    // The tile counts include the locked slots that follow the open ones. In the second case 1, 2
    // and 4 are open, which brings in 3 (after 1) and 6 (after 4): five tiles.
    const std::vector<Case> cases = {
        {"a hero in slot I, II open, III and IV to unlock for stones",
         slots({{"1", entry(2, Value("A_1001_3|1"))}, {"2", entry(1)}}), 30, 4},
        {"two-figure bonuses, III and VI short of the level",
         slots({{"1", entry(11)}, {"2", entry(11)}, {"4", entry(11)}}), 23, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player(c.dn, hero, c.level);
        auto screen = paged(Value::null());
        screen->setScaleX(0.5);  // the whole row on the stage
        screen->setScaleY(0.5);
        // Drawn after the scaling, so that the stage bounds taken below and the pixels of this
        // frame match.
        const auto frame = gpu.frame();
        const auto all = tileItems(*screen);
        ASSERT_EQ(all.size(), c.tiles);
        for (ItemDNavatar* tile : all) {
            SCOPED_TRACE(tile->data()["indexID_s"].toString());
            // The same words in a field with room to spare: one line, not shrunk.
            const auto drawn = tile->mTxt_status->textBounds();
            // Wrapped words would be taller than in this wide field and shrunk words narrower, so
            // equal width and height show one full-size line. The style must use the tag's own
            // size, 12, for the comparison to mean anything.
            com::pelvan::game::ui::element::ZAV_TextField roomy(tile->mTxt_status->text(), 1000, 24);
            roomy.style("", 12, 0xFFFFFF, "center");
            const auto free = roomy.textBounds();
            SCOPED_TRACE(tile->mTxt_status->text());
            EXPECT_NEAR(drawn.width, free.width, 0.5);
            EXPECT_NEAR(drawn.height, free.height, 0.5);
            EXPECT_GE(drawn.x, 0);
            EXPECT_LE(drawn.x + drawn.width, tile->mImg_status->width());
            // A tile without a slot picture has nothing to measure contrast against; its bonus
            // text has already been checked.
            if (!tile->mBg) continue;
            const auto box = tile->mBg->getBounds(gpu.engine->stage().get());
            // One pixel stands for the picture behind the words: 15% in from the left, halfway
            // down. For a box at 100, 50 of 200 by 80 it is the pixel at 130, 90.
            const std::uint32_t behind = frame->getPixel(static_cast<int>(box.x + box.width * 0.15),
                                                         static_cast<int>(box.y + box.height * 0.5));
            for (const auto& line : {tile->mTxt_name, tile->mTxt_lv, tile->mTxt_stone}) {
                // Which of the three lines a tile has or shows depends on its state, so absent and
                // hidden ones are passed over.
                if (!line || !line->visible()) continue;
                SCOPED_TRACE(line->text());
                EXPECT_GE(zavtest::contrastRatio(line->textfield()->color(), behind), line->shadowText() ? 2.0 : 3.0);
            }
        }
        screen->removeFromParent(true);
    }
}

TEST_F(DNTeamScreen, ThePlayersScreenMatchesItsPicture) {
    // The picture depends on this data: a level 5 hero in slot 1, an empty open slot 2, and locked
    // 3 and 4. Changing any of it changes the frame that is compared.
    player(slots({{"1", entry(2, Value("A_1001_3|1"))}, {"2", entry(1)}}),
           Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 5}})}}));
    shown();
    settle();
    compareFrame("com/dn-team-screen.png");
}

}  // namespace
