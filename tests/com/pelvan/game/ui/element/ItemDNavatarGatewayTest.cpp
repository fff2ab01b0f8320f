// A DN slot tile's taps, and the unlock of a slot against the local test gateway: a locked slot
// of the player's own whose needs are met asks first and then sends "user.dn_unlock" with the
// slot's key; the reply's slots and stones go into the player record and "update_dn_team_ui" is
// raised. Short needs say which is short and send nothing; another player's slots and a screen
// swiped sideways take no tap.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemDNavatar.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/stage/OverlayEffectRecorder.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/TextField.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemDNavatar;
using com::pelvan::game::ui::panel::AlertButtonGroup;
using com::pelvan::game::ui::screen::PanelCenterDNTeam;
using platform::Value;

// One alert as the tile asked for it. The group holds the button callbacks, and calling its ok
// plays the part of the player who agrees.
struct Alert {
    std::string info;
    std::optional<AlertButtonGroup> group;
};

// Joins the test gateway with a recording engine: the tile is a real one on a stage, its requests
// go over the gateway, and alerts are caught instead of shown.
class DNSlotTile : public testing_net::GatewayTest {
protected:
    zavtest::RecordingEngine rec;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<PanelCenterDNTeam> screen;
    std::shared_ptr<ItemDNavatar> tile;
    std::vector<Alert> alerts;
    // Counts how often "update_dn_team_ui" was raised; one unlock must raise it once.
    int refreshes = 0;

    void SetUp() override {
        GatewayTest::SetUp();
        rec.engine->start();
        serveDefaultReplies({"user.dn_unlock"});
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_assetManager = assets;
        for (const char* name : {"UI_dn_bg_0_0000", "UI_dn_lock_0000", "UI_tag_warn_0_0000", "guideClick0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(40, 40, 0xFF808080));
        GlobalData::s_mStageWidth = 640;
        // In the unlock question @0 is the level and @1 the stones, so for slot "2" it reads
        // "Unlock for 20 stones at level 22?".
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"90425", "Unlock for @1 stones at level @0?"}, {"90428", "Opens at level @0"}, {"90429", "Needs @0 stones"}})
            GlobalLanguageStr::setText(id, text);
        // Slot "2" opens after "1" at level 22 for 20 stones.
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"dn", Value::newObject({{"1", Value::newArray({25101, "0", 20, 0, 2, "all", 0.02, 0.005})},
                                      {"2", Value::newArray({25102, "1", 22, 20, 2, "hp", 0.05, 0.005})}})}});
        // Takes the place of the alert window: text and buttons are stored and a null object is
        // returned, so a request goes on only when a test calls ok itself. The lambda holds this,
        // hence the GlobalFunction reset in TearDown.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<AlertButtonGroup> group) {
            alerts.push_back({info, std::move(group)});
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        GlobalData::s_mEventDispatcher->addEventListener("update_dn_team_ui",
                                                         engine::events::Listener([this] { ++refreshes; }));
        com::pelvan::sound::SoundManager::getOnlyExample();
        screen = std::make_shared<PanelCenterDNTeam>();
    }
    void TearDown() override {
        // The tile goes before the screen because it was given a plain pointer to it, which does
        // not keep the screen alive.
        if (tile) tile->removeFromParent(true);
        tile.reset();
        screen.reset();
        com::pelvan::sound::SoundManager::resetForTests();
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        GatewayTest::TearDown();
    }

    // Only slot "1" is in the record at first, so finding "2" there later proves that the reply
    // was taken in.
    static void player(int level, int stones) {
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", 10001}, {"lv", level},
             {"attrs", Value::newObject({{"dn", Value::newObject({{"1", Value::newArray({1, Value::null()})}})},
                                         {"dn_stone", stones}})}});
    }
    // The needs and their colours come from the player record, so player has to be called before
    // this. A locked slot is given level 0, an open one level 1.
    void showTile(const char* slot, int lock, bool own = true) {
        tile = std::make_shared<ItemDNavatar>(screen.get());
        tile->setData(Value::newObject({{"indexID_s", slot}, {"data_base", GlobalData::s_mConfig_simple["dn"][slot]},
                                        {"x", 0}, {"y", 0}, {"lock", lock}, {"dnlv", lock ? 0 : 1},
                                        {"aid", Value::null()}, {"id", Value::null()}, {"dn_self", own}}));
        rec.stage->addChild(tile);
    }
    // Raises the event directly, without a touch, so the tile's own handler alone decides whether
    // the tap counts.
    void tap() { tile->dispatchEventWith(engine::events::Event::TRIGGERED); }
    // The gateway's own list of the requests it received. Length 0 therefore means that nothing
    // was sent at all, whatever the client believes.
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
    bool waitForAnswer() {
        // The condition is at least one answer since the start of the test, so it can wait for the
        // first request only; after a second it would return at once.
        return zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) >= 1; });
    }
};

// Level 30 against 22 and 60 stones against 20 meet both needs, and after the reply 40 stones are
// left in the record.
TEST_F(DNSlotTile, TheUnlockAsksSendsTheKeyAndTakesTheSlotsAndStones) {
    overlaytest::OverlayEffectRecorder effects;
    player(30, 60);
    showTile("2", 1);
    // Measured before the unlock, because the expected place of the effect is worked out from the
    // locked tile as it stood on the stage.
    const auto b = tile->getBounds(rec.stage.get());
    EXPECT_TRUE(tile->mImg_lock);
    EXPECT_TRUE(tile->mImg_tag) << "both needs met";
    EXPECT_TRUE(tile->mTxt_stone->visible()) << "the level is met: the stones show";
    EXPECT_FALSE(tile->mTxt_lv->visible());
    tap();
    ASSERT_EQ(alerts.size(), 1u);
    // The "20" can only be the number of stones here, as the level in the same sentence is 22.
    EXPECT_NE(alerts[0].info.find("20"), std::string::npos) << alerts[0].info;
    ASSERT_TRUE(alerts[0].group && alerts[0].group->ok);
    EXPECT_EQ(log().length(), 0u) << "nothing goes before the answer";
    // Stands for the player pressing the confirm button; the request leaves only now.
    alerts[0].group->ok();
    ASSERT_TRUE(waitForAnswer());
    const Value sent = log();
    ASSERT_EQ(sent.length(), 1u);
    EXPECT_EQ(sent[0]["method"].toString(), "user.dn_unlock");
    EXPECT_EQ(sent[0]["envelope"]["params"]["key"].toString(), "2");
    const Value& attrs = GlobalData::s_userData()["attrs"];
    EXPECT_TRUE(attrs["dn"].has("2"));
    EXPECT_EQ(attrs["dn_stone"].toNumber(), 40);
    EXPECT_EQ(refreshes, 1);
    // The slot opens with its effect over the tile, played at three quarters of its speed.
    ASSERT_EQ(effects.played.size(), 1u);
    // The effect is centred a little off the middle, at 0.42 of the width and 0.4 of the height,
    // cut to whole pixels. A tile at x 0 and 40 wide would give 16.8 and so 16.
    EXPECT_EQ(effects.played[0], (overlaytest::PlayedEffect{"E_4009", std::trunc(b.x + b.width * 0.42),
                                                            std::trunc(b.y + b.height * 0.4), 1, -1, 0.75, 0}));
}

// The destiny team screen answers "update_dn_team_ui" by replacing every tile, this one too: the
// effect is played over the tile before the event goes.
TEST_F(DNSlotTile, TheUnlockEffectPlaysOverTheTileBeforeTheScreenReplacesIt) {
    overlaytest::OverlayEffectRecorder effects;
    player(30, 60);
    showTile("2", 1);
    const auto b = tile->getBounds(rec.stage.get());
    // 99 is a count the test never reaches, so the check below also fails if the listener did not
    // run.
    std::size_t playedBeforeTheEvent = 99;
    GlobalData::s_mEventDispatcher->addEventListener("update_dn_team_ui", engine::events::Listener([&] {
                                                         playedBeforeTheEvent = effects.played.size();
                                                         // Removes and disposes the tile while its reply is
                                                         // still being handled. The fixture's pointer keeps
                                                         // the object itself alive until TearDown.
                                                         if (tile) tile->removeFromParent(true);
                                                     }));
    tap();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].group->ok();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(playedBeforeTheEvent, 1u);
    ASSERT_EQ(effects.played.size(), 1u);
    EXPECT_EQ(effects.played[0], (overlaytest::PlayedEffect{"E_4009", std::trunc(b.x + b.width * 0.42),
                                                            std::trunc(b.y + b.height * 0.4), 1, -1, 0.75, 0}));
}

// The cases sit on the borders: level 21 misses the 22 and 19 stones miss the 20. For the screen's
// x, 0 and 5 still let a tap through, while -1 and 6 count as swiped.
TEST_F(DNSlotTile, ShortNeedsOtherPlayersSlotsAndASwipedScreenSendNothing) {
    struct Case {
        const char* what;
        int level, stones;
        bool own;
        double screenX;
        std::string alert;  // "" for none
    };
    const std::vector<Case> cases = {
        {"level short", 21, 60, true, 0, "Opens at level 22"},
        {"level and stones short: the level first", 10, 0, true, 0, "Opens at level 22"},
        {"stones short", 30, 19, true, 0, "Needs 20 stones"},
        {"another player's slot", 30, 60, false, 0, ""},
        {"the screen swiped left", 30, 60, true, -1, ""},
        {"the screen swiped right", 30, 60, true, 6, ""},
        {"the screen at rest", 30, 60, true, 5, "Unlock for"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player(c.level, c.stones);
        // The tile looks at its screen's position, so a swipe is played by moving the screen and
        // not the tile.
        screen->setX(c.screenX);
        showTile("2", 1, c.own);
        // The list belongs to the fixture and would still hold the previous case's alert.
        alerts.clear();
        tap();
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].info.find(c.alert), std::string::npos) << alerts[0].info;
        }
        if (c.own) {
            // An own locked slot shows one need at a time: the level until it is reached, the
            // stones from then on.
            EXPECT_EQ(tile->mTxt_lv->visible(), c.level < 22);
            EXPECT_EQ(tile->mTxt_stone->visible(), c.level >= 22);
        } else {
            EXPECT_FALSE(tile->mTxt_lv->visible() || tile->mTxt_stone->visible()) << "no needs on another's slot";
        }
        tile->removeFromParent(true);
        tile.reset();
    }
    // This covers the last case too, where the question was asked but never answered with ok.
    EXPECT_EQ(log().length(), 0u);
}

// A tap on an open slot asks nothing; it leaves the tile's data in s_tempTeamSelect, where the
// detail view can pick it up.
TEST_F(DNSlotTile, AnOpenSlotHandsItsDataToTheDetail) {
    player(30, 60);
    showTile("1", 0);
    EXPECT_FALSE(tile->mImg_lock);
    tap();
    EXPECT_EQ(GlobalData::s_tempTeamSelect["indexID_s"].toString(), "1");
    EXPECT_TRUE(alerts.empty());
}

// The bonus text is made of the sign, the rounded percentage and the attribute's name: 0.125 is
// 12.5 %, rounded to 13, so "hp" gives "+13% HP".
TEST_F(DNSlotTile, EveryTileEndsInItsBonusAndTheNeedsShowInTheirColours) {
    GlobalLanguageStr::setText("25053", "+");
    GlobalLanguageStr::setText("20283", "HP");
    GlobalLanguageStr::setText("90448", "All");
    // Adds a slot that needs level 20 and 300 stones. It has to be in the configuration before the
    // first case, since showTile looks the row up there by its key.
    Value(GlobalData::s_mConfig_simple["dn"]).set("3", Value::newArray({25103, "1", 20, 300, 2, "hp", 0.125, 0.01}));
    struct Case {
        const char* what;
        const char* slot;
        int lock, level, stones;
        std::string bonus;
        // An empty value means the colour is not checked in that case; it does not say that the
        // line is hidden.
        std::optional<std::uint32_t> levelColour, stoneColour;   // of the line shown
    };
    const std::vector<Case> cases = {
        {"a locked slot shows its level-1 bonus, 0.125 as 13 %", "3", 1, 19, 500, "+13% HP", 0x990000u, std::nullopt},
        {"stones short at level 20", "3", 1, 20, 100, "+13% HP", std::nullopt, 0x990000u},
        {"both needs met", "3", 1, 20, 300, "+13% HP", std::nullopt, 0x00FF66u},
        {"an open slot of level 1 shows the row's base", "1", 0, 30, 0, "+2% All", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player(c.level, c.stones);
        showTile(c.slot, c.lock);
        ASSERT_TRUE(tile->mTxt_status);
        EXPECT_EQ(tile->mTxt_status->text(), c.bonus);
        EXPECT_TRUE(tile->mImg_status);
        if (c.levelColour) {
            EXPECT_TRUE(tile->mTxt_lv->visible());
            EXPECT_EQ(tile->mTxt_lv->textfield()->color(), *c.levelColour);
        }
        if (c.stoneColour) {
            EXPECT_TRUE(tile->mTxt_stone->visible());
            EXPECT_EQ(tile->mTxt_stone->textfield()->color(), *c.stoneColour);
        }
        // The tag marks a locked slot that could be opened right now, which is true of the third
        // case alone. An open slot has none even though level 30 would do.
        EXPECT_EQ(bool(tile->mImg_tag), c.lock == 1 && c.level >= 20 && c.stones >= 300);
        tile->removeFromParent(true);
        tile.reset();
    }
    EXPECT_EQ(ItemDNavatar::getAttrBgByType("all"), "UI_dn_tag_0000");
    EXPECT_EQ(ItemDNavatar::getAttrBgByType("de_ph"), "UI_dn_tag_0004");
    EXPECT_EQ(ItemDNavatar::getAttrBgByType("speed"), "UI_dn_tag_0003");
}

// The request must not depend on the tile that sent it. The tile is disposed and released after ok
// but before the answer is awaited, and the record and the event still have to follow.
TEST_F(DNSlotTile, AReplyAfterTheTileWentAwayStillUpdatesTheRecord) {
    player(30, 60);
    showTile("2", 1);
    tap();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].group->ok();
    tile->removeFromParent(true);
    tile.reset();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn_stone"].toNumber(), 40);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
