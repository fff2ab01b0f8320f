// The arena and fragment-hunt views of the result screen, shown through the router as after a
// fight: the record after the result, the text blocks (marks, experience, gold gain, the escaped
// opponent name), the title reward after a rise into the first five titles, the defeat button
// behind the card flip, the card flip after the last block, the hunt's experience and won piece,
// and the arena page after the card flip as a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/FightAwardFixture.h"
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "engine/display/Sprite.h"
#include "platform/Json.h"

namespace {

using namespace fightaward;
using com::pelvan::display::TextFieldHtmlRenderer;
using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::ui::panel::PanelGameEndAward;

struct ArenaResult : FightAwardFixture {
    Log awards;

    ArenaResult() {
        Value simple = GlobalData::s_mConfig_simple;
        // Marks 10 for a victory, half for a defeat; experience 1 / (rival * 0.1 + 0.05); no
        // experience from level 60.
        simple.set("pvp_config", Value::newArray({5, 10, 3, 30, 60, 100, 2000, 10, 5, 0.5, 0, 10, 0.5, 0, 0.1, 0.05}));
        simple.set("exp_config", Value::newArray({0, 0, 0, 60}));
        simple.set("fragment_pk", Value::newArray({2, 5, 0.5}));
        GlobalData::s_mConfig_simple = simple;
        // Titles by rank: 1-10 is title 5, 11-20 title 6, 21-30 title 7, the rest title 8.
        GlobalData::s_config_pvp_title = Value::newArray(
            {Value::newObject({{"title", 5}, {"min", 1}, {"max", 10}}),
             Value::newObject({{"title", 6}, {"min", 11}, {"max", 20}}),
             Value::newObject({{"title", 7}, {"min", 21}, {"max", 30}}),
             Value::newObject({{"title", 8}, {"min", 31}, {"max", 100000}})});
        GlobalData::s_mConfig_pvp_robot = Value::newObject({{"5", Value::newObject({{"name", 20108}})}});
        GlobalData::s_userData(player(15));
        GlobalData::s_pvp_rival = Value::newObject({{"name", "Rook"}, {"indexID_s", 2}});
        AwardHooks::get().popAward = [this](const std::string& type, const std::string& msg, const Value&, bool,
                                            const Value&) { awards.push_back(type + " | " + msg); };
        GlobalData::s_poke_Data = threePrizes();
        // The battle screen's size, which places the result's button row, as the fight left it.
        com::pelvan::game::module::map::Position::SCREEN_WIDTH = 640;
        com::pelvan::game::module::map::Position::SCREEN_HEIGHT = 960;
    }
    ~ArenaResult() override {
        com::pelvan::game::module::map::Position::SCREEN_WIDTH = 0;
        com::pelvan::game::module::map::Position::SCREEN_HEIGHT = 0;
        AwardHooks::resetForTests();
        com::pelvan::game::module::map::GameMap::isLoad = false;
    }

    static Value player(int rank) {
        return Value::newObject({{"lv", 30}, {"exp", 10}, {"gold", 5000}, {"coin", 100}, {"mark", 1}, {"score", 2},
                                 {"medal", 3}, {"avatars", Value::newObject()},
                                 {"records", Value::newObject({{"current_rank", rank}})},
                                 {"attrs", Value::newObject({{"culture_book", 1}, {"energy_extra", 0}})},
                                 {"fragment", Value::newObject({{"equips", Value::newObject({{"E_1001_3", Value::newArray({1})}})}})}});
    }
    // `lv` 31 is a level above the player's 30: the result screen then shows its level-up clip first.
    static Value arenaResult(int sign, int rank, int gold = 5300, int lv = 31) {
        return Value::newObject({{"sign", sign}, {"gold", gold}, {"coin", 101}, {"mark", 11}, {"score", 12},
                                 {"medal", 13}, {"exp", 20}, {"lv", lv}, {"culture_book", 4},
                                 {"records", Value::newObject({{"current_rank", rank}})},
                                 {"attr_energy_extra", 6}});
    }
    // The result screen of `data` in fight mode `mode`, as the battle's end opens it.
    std::shared_ptr<PanelGameEndAward> showResult(int mode, const Value& data) {
        GlobalData::s_combatType = mode;
        GlobalData::s_gameEndAwardObj = Value::newObject({{"data", data}});
        showScreen("center_GameEndAward");
        // The pop-up layer above the screens.
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        gpu.root().addChild(pops);
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_game_end_award");
        step();
        return find(*screens);
    }
    static std::shared_ptr<PanelGameEndAward> find(engine::display::DisplayObjectContainer& in) {
        for (int i = 0; i < in.numChildren(); ++i) {
            auto child = in.getChildAt(i);
            if (auto screen = std::dynamic_pointer_cast<PanelGameEndAward>(child)) return screen;
            if (auto box = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(child))
                if (auto screen = find(*box)) return screen;
        }
        return nullptr;
    }
    // The HTML of the page's text block `i` (0 the title, 1 result, 2 labels, 3 values, then the
    // defeat button and hint).
    static std::string block(PanelGameEndAward& screen, int i) {
        auto child = screen.mBox->getChildAt(i);
        if (auto text = std::dynamic_pointer_cast<lattice::controls::text::TextFieldTextRenderer>(child))
            return text->text();
        return "";
    }
    static bool shows(const std::string& html, const std::string& value) {
        return html.find(">" + value + "<") != std::string::npos;
    }
};

TEST_F(ArenaResult, AVictoryWritesTheRecordAndShowsGoldMarksAndExperience) {
    auto screen = showResult(1, arenaResult(1, 12));
    ASSERT_TRUE(screen);
    const Value& user = GlobalData::s_userData();
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
             {"gold", 5300}, {"coin", 101}, {"mark", 11}, {"score", 12}, {"medal", 13}, {"exp", 20}, {"lv", 31}})
        EXPECT_EQ(user[key].toInt32(), value) << key;
    EXPECT_EQ(user["attrs"]["culture_book"].toInt32(), 4);
    EXPECT_EQ(user["attrs"]["energy_extra"].toInt32(), 6) << "a victory's extra energy";
    EXPECT_EQ(user["records"]["current_rank"].toInt32(), 12);
    EXPECT_EQ(screen->_lvOld, 30);
    EXPECT_FALSE(screen->mStatus_up) << "the level was copied first; the card flip's level check decides";
    EXPECT_TRUE(screen->mStatus_award);
    EXPECT_FALSE(screen->touchable()) << "untouchable until the card flip closes";
    ASSERT_EQ(screen->mBox->numChildren(), 4);
    EXPECT_TRUE(shows(block(*screen, 3), "300")) << "gold gained";
    EXPECT_TRUE(shows(block(*screen, 3), "10")) << "marks of a victory";
    EXPECT_TRUE(shows(block(*screen, 3), "4")) << "1 / (2 x 0.1 + 0.05)";
    EXPECT_EQ(PanelGameEndAward::getL, 300);
    EXPECT_NE(block(*screen, 1).find("12"), std::string::npos) << "the new rank";
}

TEST_F(ArenaResult, TheValuesOfTheReferenceCases) {
    struct Case {
        const char* what;
        int sign, lv, gold;
        std::vector<std::string> values;   // gold, marks[, experience]
    };
    const Case cases[] = {
        {"a defeat's marks are 10 x 0.5", 2, 31, 5300, {"300", "5"}},
        {"no experience at the level cap", 1, 60, 5300, {"300", "10", "0"}},
        {"gold that did not grow shows 0", 1, 31, 4000, {"0", "10", "4"}},
    };
    for (const Case& c : cases) {
        GlobalData::s_userData(player(15));
        Value data = arenaResult(c.sign, 12, c.gold);
        data.set("lv", c.lv);
        PanelGameEndAward::getL = 77;   // an earlier arena result's gain
        auto screen = showResult(1, data);
        ASSERT_TRUE(screen) << c.what;
        const std::string values = block(*screen, 3);
        for (const auto& v : c.values) EXPECT_TRUE(shows(values, v)) << c.what << ": " << v << " in " << values;
        EXPECT_EQ(values.find(">77<"), std::string::npos) << c.what;
        screens->mCurrPanel.clear();   // the next result gets a new screen
    }
}

TEST_F(ArenaResult, AnOpponentNameHoldingMarkupShowsLiterally) {
    GlobalData::s_pvp_rival = Value::newObject({{"name", "<b>Eve</b>&co"}, {"indexID_s", 2}});
    auto screen = showResult(1, arenaResult(1, 12));
    ASSERT_TRUE(screen);
    const std::string result = block(*screen, 1);
    EXPECT_NE(result.find("&lt;b&gt;Eve&lt;/b&gt;&amp;co"), std::string::npos) << result;
    EXPECT_EQ(result.find("<b>Eve"), std::string::npos);
}

TEST_F(ArenaResult, ATitleRiseIntoTheFirstFiveShowsTheAward) {
    struct Case {
        const char* what;
        int rankBefore, rankAfter;
        bool earlierRise;
        Value gift;
        bool rise;
        std::size_t awards;
    };
    const Case cases[] = {
        {"6 to 5", 15, 8, false, Value::newObject({{"coin", 50}}), true, 1},
        {"8 to 7", 40, 25, false, Value::newObject({{"coin", 50}}), false, 0},
        {"an earlier rise, no gift", 15, 14, true, Value::undefined(), true, 0},
    };
    for (const Case& c : cases) {
        GlobalData::s_userData(player(c.rankBefore));
        GlobalData::s_PVPupClip = c.earlierRise;
        awards.clear();
        Value data = arenaResult(2, c.rankAfter);
        if (!c.gift.isUndefined()) data.set("win_gift", c.gift);
        auto screen = showResult(1, data);
        ASSERT_TRUE(screen) << c.what;
        EXPECT_EQ(GlobalData::s_PVPupClip, c.rise) << c.what;
        EXPECT_EQ(awards.size(), c.awards) << c.what;
        if (!awards.empty()) {
            EXPECT_NE(awards[0].find("coin | You reached the title Result"), std::string::npos) << awards[0];
        }
        // The view goes on after the reward step: the defeat button and hint are there.
        EXPECT_EQ(screen->mBox->numChildren(), 6) << c.what;
        EXPECT_TRUE(screen->mBtn_pvp) << c.what;
        screens->mCurrPanel.clear();
    }
}

TEST_F(ArenaResult, TheDefeatButtonWaitsForTheCardFlipWhichOpensAfterTheValues) {
    auto screen = showResult(1, arenaResult(2, 15));
    ASSERT_TRUE(screen && screen->mBtn_pvp);
    EXPECT_DOUBLE_EQ(screen->mBtn_pvp->y(), 600);
    EXPECT_FALSE(popUp()) << "not before the value block has arrived";
    run(0.5);
    EXPECT_FALSE(popUp());
    run(1.0);
    auto flip = popUp();
    ASSERT_TRUE(flip) << "the card flip opens once the values are in";
    const int before = pops->numChildren();
    screen->mBtn_pvp->dispatchEventWith("triggered");
    EXPECT_EQ(pops->numChildren(), before) << "the team screen waits for the card flip";
    tapOn(*flip->_cards[0]);
    run(1.2);
    tapOn(*flip->_close);
    EXPECT_TRUE(screen->_isFightAward);
    EXPECT_TRUE(screen->touchable());
    screen->mBtn_pvp->dispatchEventWith("triggered");
    EXPECT_EQ(screen->mBox->numChildren(), 6);
    EXPECT_EQ(pops->numChildren(), 1) << "the arena team screen opens";
}

// A fight without a draw has no card flip: the bonus counts as closed once the values are in,
// and the next tap leaves for the arena hub.
TEST_F(ArenaResult, WithoutADrawTheNextTapLeaves) {
    GlobalData::s_poke_Data = Value::null();
    auto screen = showResult(1, arenaResult(1, 12, 5300, 30));
    ASSERT_TRUE(screen);
    screen->mBg_touch->dispatchEventWith("triggered");
    EXPECT_EQ(screens->mCurrPanel, "center_GameEndAward") << "the values are not in yet";
    run(1.6);
    EXPECT_FALSE(popUp()) << "no card flip";
    EXPECT_TRUE(screen->_isFightAward);
    EXPECT_TRUE(screen->touchable());
    screen->mBg_touch->dispatchEventWith("triggered");
    EXPECT_EQ(screens->mCurrPanel, "center_pvp");
}

// A result screen that goes before its blocks have arrived opens no card flip afterwards.
TEST_F(ArenaResult, AScreenLeftBeforeItsValuesArriveOpensNoCardFlip) {
    for (const int mode : {1, 2}) {
        auto screen = showResult(mode, arenaResult(1, 12));
        ASSERT_TRUE(screen);
        step();
        screen->removeFromParent(true);
        run(2);
        EXPECT_FALSE(popUp()) << mode;
        screens->mCurrPanel.clear();
    }
}

TEST_F(ArenaResult, ALocalReplayLeavesTheEnergyAlone) {
    com::pelvan::game::module::map::GameMap::isLoad = true;
    auto screen = showResult(1, arenaResult(1, 12));
    ASSERT_TRUE(screen);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["energy_extra"].toInt32(), 0);
}

TEST_F(ArenaResult, TheHuntsExperienceAndWonPiece) {
    struct Case {
        const char* what;
        int sign;
        bool piece;
        int lv;
        const char* experience;
    };
    const Case cases[] = {
        {"a won hunt: 2 x 10 + 5", 1, true, 10, "EXP: 25"},
        {"a lost hunt: (2 x 10 + 5) x 0.5, truncated", 2, false, 10, "EXP: 12"},
        {"a won hunt without the piece", 1, false, 10, "EXP: 25"},
        {"at the level cap", 1, true, 60, "EXP: 0"},
    };
    GlobalData::s_fragment_data = Value::newObject({{"eid", "E_1001_3"}, {"name", "<i>Mo</i>"}, {"indexID_s", 2}});
    for (const Case& c : cases) {
        Value user = player(15);
        user.set("lv", c.lv);
        GlobalData::s_userData(user);
        Value data = Value::newObject({{"sign", c.sign}, {"lv", c.lv}, {"coin", 120}, {"exp", 3},
                                       {"attr_fragment_energy", 7}, {"attr_fragment_energy_extra", 1},
                                       {"culture_book", 9}, {"attr_energy_extra", 2},
                                       {"the_fragment", Value::newArray({1, 2})}});
        if (c.piece) data.set("get_fragment", 1);
        auto screen = showResult(2, data);
        ASSERT_TRUE(screen) << c.what;
        const Value& record = GlobalData::s_userData();
        EXPECT_EQ(record["attrs"]["fragment_energy"].toInt32(), 7) << c.what;
        EXPECT_EQ(record["attrs"]["fragment_energy_extra"].toInt32(), 1) << c.what;
        EXPECT_EQ(record["attrs"]["culture_book"].toInt32(), 9) << c.what;
        EXPECT_EQ(record["attrs"]["energy_extra"].toInt32(), 2) << c.what;
        EXPECT_EQ(record["coin"].toInt32(), 120) << c.what;
        EXPECT_EQ(record["fragment"]["equips"]["E_1001_3"].length(), c.piece ? 2u : 1u)
            << c.what << ": the pieces are stored under the item only when one was won";
        EXPECT_EQ(screen->mFragment_ok, c.piece) << c.what;
        ASSERT_EQ(screen->mBox->numChildren(), 2) << c.what;
        const std::string result = block(*screen, 0);
        EXPECT_NE(result.find("&lt;i&gt;Mo&lt;/i&gt;"), std::string::npos) << c.what << ": " << result;
        EXPECT_NE(block(*screen, 1).find(c.experience), std::string::npos) << c.what << ": " << block(*screen, 1);
        EXPECT_EQ(screen->mBox_avatar->numChildren(), c.piece ? 1 : 0) << c.what;
        run(1.5);
        EXPECT_TRUE(popUp()) << c.what << ": the card flip opens after the experience line";
        pops->removeChildren(0, -1, true);
        screens->mCurrPanel.clear();
    }
}

// Only a player below the level cap gains experience from a hunt: a configuration without the
// cap gives none, after a won or a lost hunt.
TEST_F(ArenaResult, WithoutALevelCapAHuntGivesNoExperience) {
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("exp_config", Value());
    GlobalData::s_fragment_data = Value::newObject({{"eid", "E_1001_3"}, {"name", "Mo"}, {"indexID_s", 2}});
    for (const int sign : {1, 2}) {
        Value user = player(15);
        user.set("lv", 10);
        GlobalData::s_userData(user);
        auto screen = showResult(2, Value::newObject({{"sign", sign}, {"lv", 10}}));
        ASSERT_TRUE(screen) << sign;
        EXPECT_NE(block(*screen, 1).find("EXP: 0"), std::string::npos) << sign << ": " << block(*screen, 1);
        pops->removeChildren(0, -1, true);
        screens->mCurrPanel.clear();
    }
}

// The test gateway's arena and hunt replies carry what the views and the card flip read.
TEST_F(ArenaResult, TheGatewaysFightRepliesReachTheCardFlip) {
    useScenarioConfiguration();
    GlobalData::s_config_pvp_title = Value::null();
    for (const auto& [method, mode] : std::vector<std::pair<std::string, int>>{{"user.pk_combat_pvp", 1},
                                                                             {"user.pk_combat_fragment", 2}}) {
        const Value reply = platform::Json::parse(testing_net::defaultReply(method));
        const Value data = reply["data"];
        GlobalData::s_userData(player(120));
        GlobalData::s_poke_Data = data["poke_data"];
        ASSERT_TRUE(PanelFightAward::hasDraw(GlobalData::s_poke_Data)) << method;
        auto screen = showResult(mode, data);
        ASSERT_TRUE(screen) << method;
        EXPECT_EQ(GlobalData::s_userData()["lv"].toInt32(), data["lv"].toInt32()) << method;
        run(1.6);
        auto flip = popUp();
        ASSERT_TRUE(flip) << method;
        tapOn(*flip->_cards[0]);
        run(1.2);
        EXPECT_EQ(flip->prizeViews().size(), 3u) << method;
        tapOn(*flip->_close);
        EXPECT_TRUE(screen->_isFightAward) << method;
        screens->mCurrPanel.clear();
    }
}

TEST_F(ArenaResult, TheArenaPageAfterTheCardFlip) {
    auto screen = showResult(1, arenaResult(2, 15, 5300, 30));
    ASSERT_TRUE(screen);
    run(1.5);
    auto flip = popUp();
    ASSERT_TRUE(flip);
    tapOn(*flip->_cards[1]);
    run(1.2);
    tapOn(*flip->_close);
    // The screen already stands below the status bar's place: the layer itself stays at the top,
    // as in the game, so the button row under the result is in the picture.
    screens->setY(0);
    settle();
    compareFrame("com/arena-result-after-card-flip.png", {.channel = 24, .outliersOneIn = 500, .meanBelow = 1.5});
}

}  // namespace
