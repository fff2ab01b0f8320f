// The home screen: made once and kept by the router, its gated features, the DN button, the
// science answer, the module arrows, the event badge, the friend, mail and free-draw badges, the
// waiting rewards, the event-hub shortcut and its "rank" window, the root background it sets, and
// its picture with the team strip, the ticker and the badges in the stand-in art.
#include <exception>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/panel/PanelRollInfo.h"
#include "com/pelvan/game/ui/panel/PanelSocialMail.h"
#include "com/pelvan/game/ui/screen/ActivityWindows.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "engine/display/Image.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ZAV_TeamSet;
using com::pelvan::game::ui::panel::PanelRollInfo;
using com::pelvan::game::ui::screen::ActivityWindows;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::game::ui::screen::PanelCenterMain;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::GameCalendar;
using platform::Value;
using screentest::GlobalData;

// These tests run the home screen, the event hub and the help list against the default scenario's
// canned replies. HomeScreen sets up the globals, art and transport, and the later fixtures build
// on it, except EventWindows, which checks the opening rules with globals alone. Requests are
// queued by the transport and answered only when a test calls answerAll, and time moves only when
// a test advances the clock or settles frames. Most state sits in globals and class statics, so a
// test sets them before it shows a screen and the destructors clear them. This function reads one
// scenario reply from disk and parses it afresh on each call.
Value scenarioReply(const std::string& method) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + method + ".json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Json::parse(json);
}

// The login reply's player with a known rank and no free draws used. Each call parses the file
// again, so a test may change the result, for example its level, without touching another test's
// player.
Value player() {
    Value login = scenarioReply("user.login")["data"];
    login.set("records", Value::newObject({{"current_rank", 120}, {"free_wager_count", 0}}));
    return login;
}

// Answers each request with the default scenario's reply for its method, when asked to.
class CannedTransport : public com::pelvan::net::RpcTransport {
public:
    // Only queues the request. The failure handler is dropped, so a request here is either
    // answered with success or stays unanswered.
    void callService(const Value& rpcData, Handler reFun, Handler) override { calls.push_back({rpcData, std::move(reFun)}); }
    void answerAll() {
        while (!calls.empty()) {
            // The call is copied and taken out of the queue before its handler runs, because a
            // handler may send a new request and so grow the vector. The loop runs until the queue
            // is empty, so such follow-up requests are answered in the same pass.
            auto call = calls.front();
            calls.erase(calls.begin());
            const std::string method = call.envelope["method"].toString();
            sent.push_back(method);
            // The reply gets its own params object with the same members, so a handler that adds
            // or replaces a member does not change the stored request.
            Value params = Value::newObject();
            for (const auto& [key, value] : call.envelope["params"].object()->members()) params.set(key, value);
            // The reply repeats the method and params of the request, so a handler can tell what
            // it belongs to. The server time is in milliseconds and is the same moment as the
            // 1'772'400'000 seconds that the fixture sets as the system timer.
            call.reply(Value::newObject({{"method", call.envelope["method"]},
                                         {"params", params},
                                         {"return_code", 0},
                                         {"data", platform::Json::parse(testing_net::defaultReply(method))["data"]},
                                         {"server_now", Value::date(1'772'400'000'000)}}));
        }
    }
    struct Call {
        Value envelope;
        Handler reply;
    };
    std::vector<Call> calls;
    // Methods in the order they were answered. A request that is still queued is not in here yet.
    std::vector<std::string> sent;
};

// The base of most tests below: a root object with the fixture's screens layer as its centre, a
// transport under the test's control, and a list that collects the text of each alert instead of
// showing it.
struct HomeScreen : screentest::ScreenFixture {
    std::shared_ptr<CannedTransport> transport = std::make_shared<CannedTransport>();
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();
    std::vector<std::string> errors;

    HomeScreen() {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        // The full-screen backgrounds and backdrops and the hero pictures are art-library symbols.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/heroes_1.xml", "libs/heroes_2.xml", "libs/heroes_3.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            // The library is registered under its short name together with the manifest's path and
            // text. This comes before any screen is shown, since the backgrounds and hero pictures
            // are looked up there.
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        // Loads the scenario's configuration first, because the two entries set below are changes
        // to it.
        useScenarioConfiguration();
        GlobalData::s_mConfig_simple.set("radio", Value::newArray({5, 1, 0, 10, 8, 5}));
        // The 25 is the level the DN button asks for. A test with a level 1 player looks for this
        // number in the refusal text.
        GlobalData::s_mConfig_simple.set("dn", Value::newObject({{"1", Value::newArray({0, 0, 25})}}));
        GlobalData::s_userData(player());
        GlobalData::s_mGameClassObject = game;
        // The screens layer is hung into the root, so code that goes through the global root
        // reaches the same layer as the fixture's router.
        game->mLayoutUICenter = screens;
        SendAndSelect::setTransport(transport);
        SendAndSelect::s_systemTimer_nowSecond = 1'772'400'000;
        // Alerts end up here as plain text. The lambda holds a pointer to this fixture, so the
        // destructor has to take it out again. An empty sprite is returned because the caller gets
        // a display object back.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup>) {
            errors.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~HomeScreen() override {
        com::pelvan::sound::SoundManager::isSoundPlay = true;   // the player's settings turn sounds off; back on for the tests after this one
        art::SymbolRegistry::resetForTests();
        // Must not outlive the fixture, since the factory writes into its errors list.
        GlobalFunction::s_alertFactory = nullptr;
        GlobalData::s_mGameClassObject.reset();
        PanelRollInfo::resetForTests();
        // The ticker keeps the lines it showed in the device store: none for the tests after this one.
        try {
            // A failing store is ignored on purpose: an exception that left a destructor would end
            // the whole test run.
            com::pelvan::game::global::GlobalLocalStore::setRadio(Value::newArray());
        } catch (const std::exception&) {
        }
        // Also drops the panel factories that a derived fixture registered, which hold a pointer
        // to that fixture.
        PanelCenterActivity::resetForTests();
        ZAV_TeamSet::resetForTests();
        com::pelvan::game::ui::screen::PanelCenterTaskAward::resetForTests();
        com::pelvan::game::manager::TimeManager::resetForTests();
        SendAndSelect::resetForTests();
    }
    // Looks the panel up in the router's slot, so center_main has to be shown before this is
    // called. The slot owns the panel, and the caller gets only a reference.
    PanelCenterMain& home() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto* panel = dynamic_cast<PanelCenterMain*>(router->slot("mPanelCenterMain").get());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Sends the button's own event directly, with no touch involved. Where the button stands, or
    // what covers it, plays no part.
    void tap(const std::shared_ptr<com::pelvan::game::ui::element::ZAV_Button>& button) {
        button->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    // Counts the children of the button box that are one of the two current backdrops. A feature
    // that is closed has a null picture, which matches no child, so the result is the number of
    // backdrops really in the box.
    int backdrops(PanelCenterMain& h) {
        int n = 0;
        for (int i = 0; i < h.mBox_btns->numChildren(); ++i) {
            auto child = h.mBox_btns->getChildAt(i);
            n += child == h.mImg_equip || child == h.mImg_no;
        }
        return n;
    }
};

TEST_F(HomeScreen, IsMadeOnceKeptAndSetsTheHomeBackgroundWhileShown) {
    showScreen("center_main");
    settle(2);
    PanelCenterMain& first = home();
    ASSERT_NE(first.mPanelTeamSet, nullptr);
    ASSERT_EQ(game->mBgImg->name(), PanelCenterMain::BG_HOME);
    // Held as a shared pointer so that the check after the change of screen compares with the very
    // same image object.
    auto background = game->mBgImg;
    EXPECT_EQ(game->getChildIndex(background.get()), 0);
    EXPECT_NE(assets->getTexture(PanelCenterMain::BG_HOME), nullptr) << "the home bitmap's texture is registered";

    showScreen("center_pve");
    settle(2);
    EXPECT_EQ(game->mBgImg, background) << "one image, renamed";
    EXPECT_EQ(game->mBgImg->name(), PanelCenterMain::BG_UI);
    EXPECT_EQ(game->getChildIndex(background.get()), 0);
    EXPECT_NE(assets->getTexture(PanelCenterMain::BG_HOME), nullptr) << "kept uploaded for the way back";
    // While another screen is shown, neither the home screen nor its team strip may stay on the
    // timer. Otherwise they would go on working off the stage.
    EXPECT_FALSE(com::pelvan::game::manager::TimeManager::instance().isRegistered(PanelCenterMain::TICK_NAME));
    EXPECT_FALSE(com::pelvan::game::manager::TimeManager::instance().isRegistered(ZAV_TeamSet::TICK_NAME));

    showScreen("center_main");
    settle(2);
    // Compares addresses: coming back shows the kept panel, not a new one with the same contents.
    EXPECT_EQ(&home(), &first);
    EXPECT_EQ(game->mBgImg->name(), PanelCenterMain::BG_HOME);
    EXPECT_TRUE(com::pelvan::game::manager::TimeManager::instance().isRegistered(PanelCenterMain::TICK_NAME));
    EXPECT_TRUE(com::pelvan::game::manager::TimeManager::instance().isRegistered(ZAV_TeamSet::TICK_NAME));
    int images = 0;
    // rfind with position 0 matches only at the start of the name, so this counts the root's
    // children whose name begins with "png_bg".
    for (int i = 0; i < game->numChildren(); ++i) images += game->getChildAt(i)->name().rfind("png_bg", 0) == 0;
    EXPECT_EQ(images, 1);
    // The floating sign each refresh makes anew goes on top, over the strip's speech bubble (only
    // the free-draw badge may come after it).
    for (int shown = 0; shown < 2; ++shown) {
        // Fetched anew in each round, because update() at the end of the first round may replace
        // the objects.
        const auto bubble = first.mPanelTeamSet->getTextPop();
        ASSERT_TRUE(bubble && first.mClip_casino);
        EXPECT_GT(first.getChildIndex(first.mClip_casino.get()), first.getChildIndex(bubble.get()));
        // The sign must be the last or the second last child: with 10 children its index is 8 or
        // 9.
        EXPECT_GE(first.getChildIndex(first.mClip_casino.get()), first.numChildren() - 2);
        first.update();
    }
    // The ticker is reached through the rules' hook.
    EXPECT_EQ(GlobalFunction::radioPanel().get(), first.getRoll().get());
}

TEST_F(HomeScreen, TheGatedFeaturesTheDnButtonAndTheScienceAnswer) {
    GlobalData::s_userData(player());
    // A separate player at level 1, so the gated features and the DN button are seen in their
    // locked form first.
    Value low = player();
    low.set("lv", 1);
    GlobalData::s_userData(low);
    showScreen("center_main");
    settle(2);
    PanelCenterMain& h = home();
    // The check gives a negative number when the feature is open and the level that opens it
    // otherwise. The expectations below follow this answer, so they hold whatever level the
    // scenario's configuration names.
    const bool equipOpen = GlobalFunction::checkGameFunIsOpenByType("equip_fun_change") < 0;
    EXPECT_EQ(h.mTxt_equip->visible(), equipOpen);
    EXPECT_EQ(h.mImg_equip != nullptr, equipOpen);
    EXPECT_NE(h.mEdit->filter(), nullptr) << "below the DN level the button is greyed";
    // The button and its background share one filter object, so they turn grey together.
    EXPECT_EQ(h.mEdit->filter(), h.mEditBg->filter());
    tap(h.mEdit);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("25"), std::string::npos) << errors.back();
    tap(h.mBtn_science);
    // The transport only queues, so the science request has had no answer yet and the text stays
    // hidden.
    EXPECT_FALSE(h.mTxt_science->visible());

    // At the level, the next show opens the features with exactly one backdrop each.
    GlobalData::s_userData(player());
    // Leaves and returns three times. A show that added a backdrop without taking the earlier one
    // away would raise the count with each round.
    for (int show = 0; show < 3; ++show) {
        showScreen("center_pve");
        showScreen("center_main");
        settle(1);
    }
    // Each comparison counts as 0 or 1, so the expected number of backdrops lies between 0 and 2.
    const int open = (GlobalFunction::checkGameFunIsOpenByType("equip_fun_change") < 0) +
                     (GlobalFunction::checkGameFunIsOpenByType("center_nofun") == -1);
    EXPECT_EQ(backdrops(h), open);
    if (h.mImg_equip) {
        // An index of at most 2 keeps the picture near the bottom of the box, under the buttons
        // that are added later.
        EXPECT_EQ(h.mBox_btns->getChildIndex(h.mImg_equip.get()) <= 2, true);
    }
    EXPECT_EQ(h.mEdit->filter(), nullptr);
}

TEST_F(HomeScreen, EachFeatureStandsInTheStageClearOfTheOthersOverItsOwnBackdrop) {
    GlobalData::s_userData(player());
    // The screen is shown inside the root here, because the boxes below are measured in the root's
    // coordinates.
    showScreenInTheGame("center_main");
    settle(2);
    PanelCenterMain& h = home();
    // Both pictures are dereferenced further down, so the test stops here when one of them is
    // closed.
    ASSERT_TRUE(h.mImg_equip && h.mImg_no) << "the player's level opens both gated features";
    const double S = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_mStageHeight;
    auto box = [&](engine::display::DisplayObject& o) { return o.getBounds(game.get()); };
    // The edges count as inside: a button that ends exactly at the stage's width or height passes.
    auto inStage = [&](const platform::geom::Rectangle& r) {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= S && r.y + r.height <= H;
    };
    const std::pair<const char*, std::shared_ptr<com::pelvan::game::ui::element::ZAV_Button>> buttons[] = {
        {"draw", h.mBtn_casino}, {"heroes", h.mBtn_avatar}, {"equipment", h.mBtn_equip},
        {"science", h.mBtn_science}, {"soul shop", h.mBtn_no}, {"events", h.mBtn_award},
        {"friends", h.mBtn_friend}, {"mail", h.mBtn_mail}};
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(inStage(box(*button)));
        // Compares each button with the seven others and skips itself. Each pair is met twice,
        // once from either side, so the message names both buttons.
        for (const auto& [other, second] : buttons)
            if (button != second) {
                EXPECT_FALSE(box(*button).intersects(box(*second))) << other;
            }
    }
    // Each backdrop stands in the stage behind its own button and no other feature's.
    for (const auto& [picture, own] : {std::pair{h.mImg_equip, h.mBtn_equip}, std::pair{h.mImg_no, h.mBtn_no}}) {
        EXPECT_TRUE(inStage(box(*picture)));
        EXPECT_TRUE(box(*picture).intersects(box(*own)));
        // The events button is left out here, so it alone of the other features may touch a
        // backdrop. It still has to stay clear of the other buttons, by the loop above.
        for (const auto& [name, button] : buttons)
            if (button != own && button != h.mBtn_award) {
                EXPECT_FALSE(box(*picture).intersects(box(*button))) << name;
            }
    }
}

// The mailbox opened from the social screen leads back there; once opened by the home screen's
// mail button, its back leads home.
TEST_F(HomeScreen, TheMailButtonOpensTheMailboxWhoseBackLeadsHome) {
    using com::pelvan::game::ui::panel::PanelSocialMail;
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    // Looks the slot up at each use, since opening the mailbox again may put another panel there.
    const auto mailbox = [&] { return std::dynamic_pointer_cast<PanelSocialMail>(router->slot("mPanelSocialMail")); };
    // The mailbox keeps state in class statics, so it is cleared before the first opening and
    // again at the end.
    PanelSocialMail::resetForTests();
    showScreen("center_social_mail");
    settle(1);
    ASSERT_TRUE(mailbox());
    // The first round goes back to the social screen. It comes first on purpose: the second round
    // then proves that this way back is not remembered once the home screen's button has opened
    // the mailbox.
    mailbox()->onBTN_NAME_BACK();
    settle(1);
    EXPECT_EQ(router->shownScreenId(*screens), "center_social");

    showScreen("center_main");
    settle(2);
    tap(home().mBtn_mail);
    settle(1);
    EXPECT_EQ(router->shownScreenId(*screens), "center_social_mail");
    ASSERT_TRUE(mailbox());
    mailbox()->onBTN_NAME_BACK();
    settle(1);
    EXPECT_EQ(router->shownScreenId(*screens), "center_main");
    PanelSocialMail::resetForTests();
}

TEST_F(HomeScreen, TheModuleArrowsAndTheEventBadge) {
    // An arrow appears once the second argument has reached what the module needs: "5" has none at
    // 2 and has one at 3, while "3" has one already at 0. The ids "0" and "8" have none even at 5.
    EXPECT_TRUE(PanelCenterMain::moduleArrow("5", 2).isNull());
    EXPECT_EQ(PanelCenterMain::moduleArrow("5", 3)["x"].toNumber(), 269);
    EXPECT_EQ(PanelCenterMain::moduleArrow("3", 0)["y"].toNumber(), 171);
    EXPECT_TRUE(PanelCenterMain::moduleArrow("0", 5).isNull());
    EXPECT_TRUE(PanelCenterMain::moduleArrow("8", 5).isNull());

    showScreen("center_main");
    settle(2);
    PanelCenterMain& h = home();
    // 0.9 of a gift is no badge; one is.
    GlobalData::s_mConfig.set("everyday_gift", Value::newArray());
    // With daily gifts and tasks both emptied, the pay gift is the only thing left that can raise
    // the badge.
    GlobalData::s_mConfig.set("task", Value::newObject());
    // One gift is due for each 10, so the 9 below makes 0.9 of a gift and the 10 makes exactly
    // one.
    GlobalData::s_mConfig_simple.set("pay_gift", Value::newArray({10}));
    // A Value is a handle on shared contents. Setting a field on this copy changes the player
    // record that the screen reads.
    Value record = GlobalData::s_userData();
    record.set("attrs", Value::newObject({{"pay_gift", 9}}));
    h.awardIcon();
    EXPECT_EQ(h.mAwardIcon, nullptr);
    record.set("attrs", Value::newObject({{"pay_gift", 10}}));
    h.awardIcon();
    ASSERT_NE(h.mAwardIcon, nullptr);
    // The badge hangs in the screen's _pop layer and not on the button.
    EXPECT_EQ(h.mAwardIcon->parent(), h._pop.get());
}

TEST_F(HomeScreen, TheFriendMailFreeDrawBadgesAndTheWaitingRewards) {
    showScreen("center_main");
    settle(2);
    PanelCenterMain& h = home();
    // A present but empty request list shows no badge, even with new requests counted.
    GlobalData::s_friendReques_new_num = 3;
    // The list is empty but present, which means a reply has come. It then outweighs the counter
    // of 3 set above.
    GlobalData::s_tempFriendRequest = Value::newArray();
    h.friendIcon();
    EXPECT_EQ(h.mFriendIcon, nullptr);
    // Null means that no reply has come yet, so the counter decides and the badge appears.
    GlobalData::s_tempFriendRequest = Value::null();
    h.friendIcon();
    EXPECT_NE(h.mFriendIcon, nullptr) << "before a reply the counter alone shows it";

    // Both messages have status 1, which counts as read, so the reply must not raise the mail
    // badge.
    const Value read = Value::newObject({{"a", Value::newObject({{"status", 1}})}, {"b", Value::newObject({{"status", 1}})}});
    h.reServiceMsg(Value::newObject({{"data", Value::newObject({{"gift_msg", read}})}}));
    EXPECT_EQ(h.mMailIcon, nullptr);
    h.reServiceMsg(scenarioReply("user.get_msg"));
    EXPECT_NE(h.mMailIcon, nullptr);
    // A reply with nothing in it says nothing about the mail, so the badge raised just before has
    // to stay.
    h.reServiceMsg(Value::newObject());
    EXPECT_NE(h.mMailIcon, nullptr) << "a reply without data leaves it";

    // Free draws used up and no gold draw due: no badge.
    Value record = GlobalData::s_userData();
    // The number of free draws comes from position 15 of the draw configuration. A missing entry
    // gives NaN, which is taken as a limit of 0 below.
    const double limit = GlobalData::s_mConfig_simple["wager_avatar"][std::size_t{15}].toNumber();
    Value records = record["records"];
    // Setting the count to the limit leaves no free draw: with a limit of 5, five have been used.
    records.set("free_wager_count", std::isnan(limit) ? 0 : limit);
    // The gold draw can raise the same badge by itself, so its absence is checked only when that
    // draw is not due.
    if (GlobalFunction::checkWagerTime(1) >= 0) {
        h.checkBoosTag();
        EXPECT_EQ(h.mTag_b, nullptr);
    }

    // Waiting rewards: an empty list stays; a full one is shown once and cleared.
    record.set("reward", Value::newArray());
    h.showRewardList();
    // An empty array is left as it is, which sets it apart from a list that was shown and then set
    // to null.
    EXPECT_TRUE(GlobalData::s_userData()["reward"].isArray());
    record.set("reward", Value::newArray({Value::newObject({{"coin", 10}})}));
    h.showRewardList();
    EXPECT_TRUE(GlobalData::s_userData()["reward"].isNull());
}

TEST_F(HomeScreen, TheEventShortcutAndTheRankWindowOnTheGameCalendar) {
    // The zone opened on a day in the game zone; the "rank" event lasts 3 days, 2 tiers.
    SendAndSelect::s_serviceId = "1";
    // In milliseconds. With a zone offset of 0 this lies 20'800'000 ms, or 5 hours 46 minutes 40
    // seconds, after midnight, so counting from the opening moment and counting from the start of
    // its day give different ends.
    const double opened = 1'765'000'000'000;
    GlobalData::s_mConfig_zones = Value::newObject({{"1", Value::newArray({"Dawn Vale", Value::date(opened), 1, 0})}});
    GlobalData::s_mConfig_ploy_system_simple = Value::newObject(
        {{"fun_control", Value::newArray({"rank", "task", "morph"})},
         {"rank", Value::newObject({{"rank_end", 3}, {"gift", Value::newObject({{"rank_sort", Value::newArray({1, 2})}})}})}});
    Value record = GlobalData::s_userData();
    record.set("add_time", Value::date(opened));
    for (const std::int64_t zone : {std::int64_t{0}, std::int64_t{8 * 3'600'000}, std::int64_t{-5 * 3'600'000}}) {
        SCOPED_TRACE(zone);
        GameCalendar::setZoneOffsetMs(zone);
        // The last open moment is one second before the third day is over, counted from the start
        // of the opening day. With offset 0 the day starts at 1'764'979'200'000, three days are
        // 259'200'000, and so the end is 1'765'238'399'000.
        const double end = static_cast<double>(GameCalendar::startOfDay(static_cast<std::int64_t>(opened))) + 3 * 86'400'000.0 - 1000;
        for (const char* tz : {"UTC", "Asia/Taipei", "America/New_York"}) {
            // The device's own time zone is changed for each game zone to show that it has no say
            // in the result. tzset is needed for the new TZ to take effect.
            setenv("TZ", tz, 1);
            tzset();
            EXPECT_TRUE(ActivityWindows::rankOpen(end)) << tz;
            // The end itself still counts as open, and one millisecond later the event is closed.
            EXPECT_FALSE(ActivityWindows::rankOpen(end + 1)) << tz;
        }
    }
    GameCalendar::setZoneOffsetMs(0);
    // The environment belongs to the whole process, so the tests that follow would otherwise run
    // with the last zone of the loop.
    setenv("TZ", "UTC", 1);
    tzset();
    const double end = static_cast<double>(GameCalendar::startOfDay(static_cast<std::int64_t>(opened))) + 3 * 86'400'000.0 - 1000;
    // Joined after the tiers ran out: closed.
    record.set("add_time", Value::date(static_cast<double>(GameCalendar::startOfDay(static_cast<std::int64_t>(opened))) + 3 * 86'400'000.0));
    // The time asked about is five seconds before the end, so the event itself is still open. Only
    // the account's late join, one second after that end, closes it.
    EXPECT_FALSE(ActivityWindows::rankOpen(end - 5000));
    record.set("add_time", Value::date(opened));
    // Missing dates count as closed.
    record.remove("add_time");
    EXPECT_FALSE(ActivityWindows::rankOpen(end - 5000));
    record.set("add_time", Value::date(opened));

    // With no activity asked for, the first open one in the configured order is chosen, and "rank"
    // heads the list.
    EXPECT_EQ(ActivityWindows::activityToOpen("", end), "rank");
    // One millisecond later "rank" is closed and the choice moves on to "task".
    EXPECT_EQ(ActivityWindows::activityToOpen("", end + 1), "task");
    // An activity that is asked for by name is returned as it is, ahead of the first in the list.
    EXPECT_EQ(ActivityWindows::activityToOpen("morph", end + 1), "morph");
    // While guide "A" is running, "rank" is passed over although it is open at this moment.
    GlobalData::s_currentGuide = "A";
    EXPECT_EQ(ActivityWindows::activityToOpen("", end), "task");
    GlobalData::s_currentGuide.clear();
    GlobalData::s_mConfig_ploy_system_simple = Value::newObject();
    EXPECT_EQ(ActivityWindows::activityToOpen("", end), "") << "a missing list is empty";

    // Through the home screen's hook: the kept object names the activity.
    GlobalFunction::s_guidePromptHooks.gotoOpenActivityPanel("morph");
    EXPECT_EQ(PanelCenterActivity::s_activityFunObj["data"]["id"].toString(), "morph");
}

TEST_F(HomeScreen, TheTeamStripMarksViewEntriesAndDrawsAmongOccupiedPositions) {
    Value record = GlobalData::s_userData();
    // Five places with heroes at index 0 and 3 only, so the gaps are tested along with the heroes.
    record.set("team", Value::newArray({Value::newArray({"A_1001_3|1", Value::null(), Value::null(), "A_2001_3|2", Value::null()})}));
    // Goes through text to get a real copy. A plain copy of the Value would share its contents and
    // change along with the records, and the comparison below would then prove nothing.
    const Value before = platform::Json::parse(platform::Json::stringify(record["avatars"]));
    const Value entries = ZAV_TeamSet::teamEntries(record["team"][std::size_t{0}], ZAV_TeamSet::SHOW_TYPE_MAIN);
    std::vector<int> fights;
    for (std::size_t i = 0; i < 5; ++i) fights.push_back(entries[i]["index_fight"].toInt32());
    // The mark follows the place and not the hero: the first three places belong to fight 1 and
    // the last two to fight 2, empty or not.
    EXPECT_EQ(fights, (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(platform::Json::stringify(record["avatars"]), platform::Json::stringify(before)) << "hero records unchanged";
    EXPECT_EQ(ZAV_TeamSet::teamEntries(record["team"][std::size_t{0}], ZAV_TeamSet::SHOW_TYPE_DN)[0]["type"].toString(),
              ZAV_TeamSet::SHOW_TYPE_TEAM);

    ZAV_TeamSet strip(18, 15, ZAV_TeamSet::SHOW_TYPE_MAIN);
    for (double r : {0.0, 0.49, 0.5, 0.99}) {
        // The random source is pinned to values at and around the middle. With two heroes, 0.49
        // and 0.5 lie on either side of the border between them, and 0.99 is near the upper end.
        // Picking over all five places would land on an empty one for some of these.
        platform::utils::setRandomSourceForTests([r] { return r; });
        const Value pick = strip.randomAvatar();
        const int index = pick["index"].toInt32();
        EXPECT_TRUE(index == 0 || index == 3) << r;
    }
    // Null brings the normal random source back for the tests that follow.
    platform::utils::setRandomSourceForTests(nullptr);
    // An empty team: no bubble, and the tick returns.
    record.set("team", Value::newArray({Value::newArray({Value::null(), "", Value::null(), Value::null(), Value::null()})}));
    // Null and the empty string both count as an empty place, so nobody is left to pick.
    EXPECT_TRUE(strip.randomAvatar().isNull());
    strip.show_TextPop();
    // A text is ready to be shown, so the lack of a hero is the only reason for the bubble to stay
    // still on the tick.
    strip._rollText = Value::newArray({"hello"});
    strip.time_Tick(1);
    EXPECT_FALSE(strip.getTextPop()->isPlaying());

    // "show_type_dynamic" without data: five empty slots and the DN slot.
    const Value other = ZAV_TeamSet::dynamicEntries(Value::null());
    ASSERT_EQ(other.length(), 6u);
    EXPECT_EQ(other[0]["id"].toString(), "");
}

TEST_F(HomeScreen, DrawsWithTheStripTheTickerAndTheBadges) {
    GlobalData::s_traceRollInfoB = true;
    GlobalData::s_mConfig.set("everyday_gift", Value::newArray({Value::newObject({{"coin", 100}})}));
    showScreenInTheGame("center_main");
    settle(2);
    PanelCenterMain& h = home();
    h.reServiceMsg(scenarioReply("user.get_msg"));
    GlobalData::s_tempFriendRequest = scenarioReply("user.get_friends")["data"]["apply_list"];
    h.friendIcon();
    // Twelve steps of 100 ms move the clock by 1.2 seconds. Each step runs the timers that are due
    // and then draws frames, so what a timer starts can settle before the next step. The clock
    // moves only by hand, which keeps the picture the same on each run.
    for (int i = 0; i < 12; ++i) {   // the strip's tiles come in on the panel timer
        gpu.host.manualClock().advance(100);
        platform::utils::runDueTimers();
        settle(5);
    }
    // The ticker's list of old lines is emptied first, so lines from an earlier run cannot affect
    // what it shows from this reply.
    PanelRollInfo::radioOldList = Value::newArray();
    h.getRoll()->reGetRadio(scenarioReply("user.get_radio"));
    settle(40);
    ASSERT_NE(game->mBgImg, nullptr);
    // Checked before the picture is compared, so a background in the wrong layer is reported by
    // name and not just as a different image.
    EXPECT_EQ(game->getChildIndex(game->mBgImg.get()), 0) << "the root's background under the screens";
    compareFrame("com/home-screen.png");
}

}  // namespace

namespace {

// The event hub's windows at their boundaries (server clock in ms; the account made at kJoined).
struct EventWindows : ::testing::Test {
    static constexpr double kJoined = 1'765'000'000'000;
    static constexpr double kDay = 86'400'000;
    // The rules read only globals, so no screen, art or transport is made here. The player is
    // level 10 with VIP 0, which the level gates below are measured against.
    void SetUp() override {
        GlobalData::resetForTests();
        GlobalData::s_userData(Value::newObject({{"lv", 10}, {"vip_lv", 0}, {"add_time", Value::date(kJoined)}}));
    }
    void TearDown() override { GlobalData::resetForTests(); }
    // An event with a start, an end and a start_lv value, in the form that the spending ranking
    // and "welfare" use.
    static Value window(double start, double end, Value startLv) {
        return Value::newObject({{"start_time", Value::date(start)}, {"end_time", Value::date(end)}, {"start_lv", std::move(startLv)}});
    }
};

TEST_F(EventWindows, EachEventOpensAndClosesAtItsBoundary) {
    // The dated events start ten days after the account was made, well past the gamble and rank_lv
    // windows, which are counted from the join date.
    const double start = kJoined + 10 * kDay, end = start + 5 * kDay;
    GlobalData::s_mConfig_ploy_system_simple = Value::newObject(
        {{"gamble", Value::newObject({{"days", 3}})},
         {"rank_lv", Value::newObject({{"end_time", 2}})},
         {"spend_rank", window(start, end, Value::newArray({20, 2}))},
         {"roulette", Value::newObject({{"start_time", Value::date(start)}, {"end_time", Value::date(end)}, {"start_lv", 5}})},
         {"morph", Value::newObject({{"params", Value::newArray({1, 1, 1, 1, 30})}})}});
    // A morph chance given at the start lasts thirty minutes.
    Value(GlobalData::s_userData()).set("attrs", Value::newObject({{"morph", Value::newObject({{"chance", Value::date(start)}})}}));
    // "time_pay" and "welfare" are read from the main configuration, while the other events stand
    // in the separate ploy_system_simple table filled above.
    GlobalData::s_mConfig = Value::newObject(
        {{"task", Value::newObject({{"time_pay", Value::newObject({{"begin_time", Value::date(start)}, {"end_time", Value::date(end)}})}})},
         {"ploy_system_simple", Value::newObject({{"welfare", window(start, end, Value::newArray({5, 9}))}})}});
    // One row is a rule, a moment and the expected answer. The rules all take the time as a
    // double, so a plain function pointer can hold them.
    struct Case {
        const char* name;
        bool (*rule)(double);
        double at;
        bool open;
    };
    // The edges differ from rule to rule, so a shared comparison would break some rows. Gamble and
    // morph still count their last moment, time_pay counts its start but not its end, and welfare
    // does the opposite. Roulette counts its start. The rank_lv event runs six minutes over, up to
    // but not including 360'000 ms. The morph limit is 30 times 60'000, or 1'800'000 ms.
    const std::vector<Case> cases{
        {"gamble at its end", &ActivityWindows::gambleOpen, kJoined + 3 * kDay, true},
        {"gamble after", &ActivityWindows::gambleOpen, kJoined + 3 * kDay + 1, false},
        {"rank_lv six minutes late", &ActivityWindows::rankLevelOpen, kJoined + 2 * kDay + 359'999, true},
        {"rank_lv at six minutes", &ActivityWindows::rankLevelOpen, kJoined + 2 * kDay + 360'000, false},
        {"time_pay at begin", &ActivityWindows::timePayOpen, start, true},
        {"time_pay before", &ActivityWindows::timePayOpen, start - 1000, false},
        {"time_pay at end", &ActivityWindows::timePayOpen, end, false},
        {"welfare at start", &ActivityWindows::welfareOpen, start, false},
        {"welfare after start", &ActivityWindows::welfareOpen, start + 1000, true},
        {"welfare at end", &ActivityWindows::welfareOpen, end, true},
        {"welfare after end", &ActivityWindows::welfareOpen, end + 1000, false},
        {"roulette at start", &ActivityWindows::rouletteOpen, start, true},
        {"roulette after end", &ActivityWindows::rouletteOpen, end + 1, false},
        {"morph at its last second", &ActivityWindows::morphOpen, start + 1'800'000, true},
        {"morph after", &ActivityWindows::morphOpen, start + 1'801'000, false},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, since the expectation below is the same line for each case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule(c.at), c.open);
    }
    // The spending ranking: from its start, not at its end; level 10 is below 20, VIP 2 suffices.
    EXPECT_FALSE(ActivityWindows::spendRankOpen(start)) << "level 10, VIP 0";
    Value record = GlobalData::s_userData();
    // The two numbers of start_lv are a level and a VIP level, and reaching one of them is enough:
    // level 10 misses 20, but VIP 2 meets 2.
    record.set("vip_lv", 2);
    EXPECT_TRUE(ActivityWindows::spendRankOpen(start));
    EXPECT_FALSE(ActivityWindows::spendRankOpen(end));
    EXPECT_FALSE(ActivityWindows::spendRankOpen(start - 1));

    // Missing dates count as closed.
    GlobalData::s_mConfig = Value::newObject();
    EXPECT_FALSE(ActivityWindows::timePayOpen(start));
    EXPECT_FALSE(ActivityWindows::welfareOpen(start + 1000));
    record.remove("add_time");
    EXPECT_FALSE(ActivityWindows::gambleOpen(kJoined));
    // Without the "morph" entry there is no moment to count the thirty minutes from, so the event
    // is closed.
    record.set("attrs", Value::newObject());
    EXPECT_FALSE(ActivityWindows::morphOpen(start)) << "no chance";

    // The strip: ids without a rule are listed, closed ones are not, in the configured order.
    GlobalData::s_mConfig_ploy_system_simple.set("fun_control", Value::newArray({"task", "gamble", "pay", "spend_rank"}));
    // "gamble" drops out, since its window ended long before and the join date is gone.
    // "spend_rank" stays, because the record still has VIP 2 from above.
    const Value ids = ActivityWindows::hubActivities(start);
    ASSERT_EQ(ids.length(), 3u);
    EXPECT_EQ(ids[0].asString(), "task");
    EXPECT_EQ(ids[1].asString(), "pay");
    EXPECT_EQ(ids[2].asString(), "spend_rank");
}

}  // namespace

namespace {

// Adds the way from the home screen into the event hub. The hub is reached by tapping the home
// screen's own button, so the request for it goes through the router.
struct EventHub : HomeScreen {
    // Valid only after the hub has been opened. The router's slot owns the panel.
    com::pelvan::game::ui::screen::PanelCenterActivity& hub() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto* panel = dynamic_cast<com::pelvan::game::ui::screen::PanelCenterActivity*>(router->slot("mPanelCenterActivity").get());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The strip: "task", "pay" and "morph" (the player's morph chance came ten minutes ago and
    // lasts thirty).
    void openHub() {
        GlobalData::s_mConfig_ploy_system_simple =
            Value::newObject({{"fun_control", Value::newArray({"task", "pay", "morph"})},
                              {"morph", Value::newObject({{"params", Value::newArray({1, 1, 1, 1, 30})}})}});
        Value attrs = GlobalData::s_userData()["attrs"];
        // The timer counts seconds and the date needs milliseconds, hence the factor 1000. 600
        // seconds have gone and 1800 are allowed, so the event stays open.
        attrs.set("morph", Value::newObject({{"chance", Value::date((SendAndSelect::s_systemTimer_nowSecond - 600) * 1000)}}));
        showScreen("center_main");
        settle(2);
        // Answers what the home screen asked for and then forgets it, so that the list of sent
        // methods later holds only what came after the hub was opened.
        transport->answerAll();
        transport->sent.clear();
        tap(home().mBtn_award);
        settle(2);
    }
};

TEST_F(EventHub, TheEventButtonOpensTheHubOnTheTaskHubWhichAsksForItsData) {
    // One daily gift makes sure the task list has at least one row to show.
    GlobalData::s_mConfig.set("everyday_gift", Value::newArray({Value::newObject({{"coin", 100}})}));
    openHub();
    auto& h = hub();
    EXPECT_EQ(h.mCurr_funID, "task") << "no activity asked for: the task hub";
    EXPECT_EQ(h.mList->selectedIndex(), 0) << "its entry highlighted";
    auto* tasks = dynamic_cast<com::pelvan::game::ui::screen::PanelCenterTaskAward*>(h.mPanel.get());
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(h.getChildIndex(h.mPanel.get()), 0) << "beneath the strip";
    EXPECT_EQ(h.mPanel->y(), 140);
    // The task hub's request has only been queued until now. Answering it records the method and
    // fills the task data, including the score of 1250 checked below.
    transport->answerAll();
    EXPECT_NE(std::find(transport->sent.begin(), transport->sent.end(), "user.task_info"), transport->sent.end());
    EXPECT_EQ(com::pelvan::game::ui::screen::PanelCenterTaskAward::mTaskData_need_hero_score, 1250);
    ASSERT_NE(tasks->mList, nullptr);
    EXPECT_GE(tasks->mList->dataProvider()->length(), 1u) << "the daily gift row";

    // The strip wraps both ways; "pay" tears the shown panel down and builds none.
    EXPECT_EQ(h.getNameByIndex(1), "pay");
    // 0 steps back and 1 steps on. With three entries, a step back from index 0 lands on index 2,
    // and a step on from 2 lands on 0.
    h.nextFun(0);
    EXPECT_EQ(h.mCurr_funID, "morph");
    EXPECT_EQ(h.mList->selectedIndex(), 2) << "back from the first: the last";
    h.nextFun(1);
    EXPECT_EQ(h.mCurr_funID, "task");
    EXPECT_EQ(h.mList->selectedIndex(), 0) << "on from the last: the first";
    ASSERT_NE(h.mPanel, nullptr);
    // A weak pointer, so the test itself does not keep the panel alive and can see whether the hub
    // let it go.
    const std::weak_ptr<com::pelvan::game::ui::screen::PanelBase> shownTasks = h.mPanel;
    const int children = h.numChildren();
    h.nextFun(1);
    EXPECT_EQ(h.mCurr_funID, "pay");
    EXPECT_EQ(h.mList->selectedIndex(), 1);
    EXPECT_EQ(h.mPanel, nullptr);
    // Either outcome is right: the panel is destroyed, or somebody still holds it but it has no
    // parent any more.
    EXPECT_TRUE(shownTasks.expired() || !shownTasks.lock()->parent()) << "the task hub is off the hub";
    // One child fewer than before shows that the old panel left and that "pay" brought no panel of
    // its own.
    EXPECT_EQ(h.numChildren(), children - 1) << "nothing in its place";
    // A tapped entry's event chooses the activity.
    GlobalData::s_mEventDispatcher->dispatchEventWith(
        com::pelvan::game::ui::screen::PanelCenterActivity::UPDATE_GAME_ACTIVITY_FUN, false,
        Value::newObject({{"id", "task"}}));
    EXPECT_EQ(h.mCurr_funID, "task");
}

}  // namespace

#include "com/pelvan/game/ui/panel/PanelActivityRankList.h"
#include "com/pelvan/game/ui/screen/PanelPlaceholder.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"

namespace {

using com::pelvan::game::ui::screen::PanelBase;

// An event panel of the registry that counts its refreshes.
struct CountingPanel : PanelBase {
    explicit CountingPanel(std::string id) : id(std::move(id)) {}
    // Does nothing but count, so a test can tell whether an event reached the panel and how often.
    void update() override { ++updates; }
    std::string id;
    int updates = 0;
};

// Replaces five of the hub's panels by counting ones, so the tests see which panel the hub chose
// without building the real ones. Windows that would pop up are noted by id in the order they were
// asked for.
struct EventPanels : EventHub {
    // Weak pointers to the last panel made for each id. They leave the hub as owner, so a panel
    // that was let go shows up as expired.
    std::map<std::string, std::weak_ptr<CountingPanel>> made;
    std::vector<std::string> pops;
    EventPanels() {
        for (const char* id : {"morph", "morph_select", "morph_up", "rank", "rank_lv"})
            PanelCenterActivity::registerPanel(id, [this, id] {
                // The id points to a string literal, so the captured pointer stays valid after the
                // loop has ended.
                auto panel = std::make_shared<CountingPanel>(id);
                made[id] = panel;
                return panel;
            });
        // Takes the place of the window opener. It writes down what would be opened: a placeholder
        // by its own panel id, the standings by their fixed id, and "?" for another kind.
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                auto* placeholder = dynamic_cast<com::pelvan::game::ui::screen::PanelPlaceholder*>(panel.get());
                using com::pelvan::game::ui::panel::PanelActivityRankList;
                const bool standings = dynamic_cast<PanelActivityRankList*>(panel.get()) != nullptr;
                pops.push_back(placeholder ? placeholder->panelId() : standings ? PanelActivityRankList::PANEL_ID : "?");
                return static_cast<int>(pops.size());
            };
    }
    ~EventPanels() override { com::pelvan::game::ui::panel::PanelActivityRankList::resetForTests(); }
    // An empty string means that there is no panel or that it is not one of the counting ones, as
    // with the real task hub.
    std::string shown() {
        auto* panel = dynamic_cast<CountingPanel*>(hub().mPanel.get());
        return panel ? panel->id : std::string();
    }
    bool stripShown() { return hub().mList->visible() && hub().mBg_left->visible() && hub().mBg_right->visible(); }
    // Sends the event that a tapped entry of the strip sends, so the hub is driven from outside
    // just as it is in play.
    void choose(const std::string& id) {
        GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterActivity::UPDATE_GAME_ACTIVITY_FUN, false,
                                                          Value::newObject({{"id", id}}));
    }
};

TEST_F(EventPanels, TheMorphPanelsStepBackToTheHeroChoiceTheMorphEventOrTheTasks) {
    openHub();
    auto& h = hub();
    choose("morph");
    EXPECT_EQ(shown(), "morph");
    EXPECT_TRUE(stripShown());
    EXPECT_EQ(h.getChildIndex(h.mPanel.get()), 0);

    // The hero choice takes the whole area; back goes to the morph event and forgets the hero.
    h.setFunUIs("morph_select");
    EXPECT_EQ(shown(), "morph_select");
    EXPECT_FALSE(h.mList->visible());
    EXPECT_FALSE(h.mBg_left->visible());
    GlobalData::s_tempMorphItem = Value::newObject({{"id", "7"}});
    // The way back depends on the current panel and, for "morph_up", on whether a hero is chosen.
    // From the hero choice it leads to "morph" in any case.
    h.onBTN_NAME_BACK();
    EXPECT_EQ(shown(), "morph");
    EXPECT_TRUE(stripShown());
    EXPECT_TRUE(GlobalData::s_tempMorphItem.isNull());

    // The morph with a chosen hero: back to the hero choice, the hero forgotten.
    h.setFunUIs("morph_up");
    EXPECT_FALSE(h.mList->visible());
    // A hero is chosen, so back from "morph_up" goes just one step, to the choice of hero.
    GlobalData::s_tempMorphItem = Value::newObject({{"id", "7"}});
    h.onBTN_NAME_BACK();
    EXPECT_EQ(shown(), "morph_select");
    EXPECT_TRUE(GlobalData::s_tempMorphItem.isNull());

    // Without one: the strip is rebuilt and shown, on "task".
    h.setFunUIs("morph_up");
    // Held until the comparison below. While the old strip is alive, a new one cannot get the same
    // address by chance.
    const auto oldStrip = h.mList;
    // No hero is chosen now, because the step before cleared it, so back skips the hero choice and
    // falls to "task".
    h.onBTN_NAME_BACK();
    EXPECT_EQ(h.mCurr_funID, "task");
    ASSERT_NE(dynamic_cast<com::pelvan::game::ui::screen::PanelCenterTaskAward*>(h.mPanel.get()), nullptr);
    EXPECT_NE(h.mList, oldStrip) << "a new strip";
    EXPECT_EQ(h.mList->dataProvider()->length(), 3u);
    EXPECT_EQ(h.mList->selectedIndex(), 0);
    EXPECT_TRUE(stripShown());
    EXPECT_EQ(PanelCenterActivity::s_activityFunObj["data"]["id"].toString(), "task");
    EXPECT_TRUE(made["morph_up"].expired() || !made["morph_up"].lock()->parent()) << "the morph panel is gone";

    // Back from any other event: home.
    h.onBTN_NAME_BACK();
    settle(2);
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    EXPECT_EQ(screens->mCurrPanel, "center_main");
    ASSERT_NE(router->slot("mPanelCenterMain"), nullptr);
    EXPECT_NE(router->slot("mPanelCenterMain")->parent(), nullptr) << "the home screen is shown";
}

TEST_F(EventPanels, TheRankingPanelsHearTheirOwnEventsWhileShown) {
    openHub();
    auto& h = hub();
    // "rank" is closed (no zone record): asked for, it still gets its panel; the strip marks its
    // first entry.
    choose("rank");
    // An open window is needed for a place in the strip but not for a panel, so a direct request
    // still works.
    EXPECT_EQ(shown(), "rank");
    EXPECT_EQ(h.mList->selectedIndex(), 0);
    EXPECT_EQ(h.mPanel->y(), 140);
    using com::pelvan::game::ui::panel::PanelActivityRankList;
    const Value ranking = Value::newArray({Value::newObject({{"name", "Aldren"}, {"rank", 1}})});
    // The event carries the standings. The hub stores them in the list's static data and asks for
    // its window.
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterActivity::UPDATE_ACTIVITY_RANK_ID, false,
                                                      Value::newObject({{"info", ranking}}));
    EXPECT_EQ(pops, std::vector<std::string>{"center_activity_rank_list"});
    EXPECT_EQ(platform::Json::stringify(PanelActivityRankList::s_rankDataInfo), platform::Json::stringify(ranking));
    for (const std::string& id : GlobalData::s_panelSortArr) EXPECT_NE(id, "center_activity_rank_list") << "not in the history";
    // The window is asked for again even without info, which is why the count goes to 2 while the
    // data becomes null.
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterActivity::UPDATE_ACTIVITY_RANK_ID, false, Value::newObject());
    EXPECT_TRUE(PanelActivityRankList::s_rankDataInfo.isNull()) << "no info: none";
    EXPECT_EQ(pops.size(), 2u);
    // Sent while "rank" is shown. Its counter stays at 0, so the hub listens only to the event
    // that belongs to the current panel.
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterActivity::UPDATE_AVATAR_AWARD_RANK_LV);
    EXPECT_EQ(made["rank"].lock()->updates, 0) << "the level ranking's event is not the ranking's";

    // The level ranking refreshes on its event; the ranking list's is no longer heard.
    choose("rank_lv");
    EXPECT_EQ(shown(), "rank_lv");
    EXPECT_EQ(h.mPanel->y(), 140);
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterActivity::UPDATE_AVATAR_AWARD_RANK_LV);
    EXPECT_EQ(made["rank_lv"].lock()->updates, 1);
    // The same event opened a window while "rank" was shown. With "rank_lv" in its place the count
    // stays at 2, so the earlier listener was taken away on the change.
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterActivity::UPDATE_ACTIVITY_RANK_ID, false,
                                                      Value::newObject({{"info", ranking}}));
    EXPECT_EQ(pops.size(), 2u);

    // "pay": the panel goes and nothing hears the events any more.
    const auto level = made["rank_lv"];
    choose("pay");
    EXPECT_EQ(h.mPanel, nullptr);
    EXPECT_TRUE(level.expired() || !level.lock()->parent());
    // The check needs a live object. If the panel is already destroyed there is nobody left who
    // could hear the event.
    if (auto alive = level.lock()) {
        GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterActivity::UPDATE_AVATAR_AWARD_RANK_LV);
        EXPECT_EQ(alive->updates, 1);
    }
}

}  // namespace

#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/ui/element/ItemActivity.h"
#include "engine/animation/Juggler.h"

namespace {

using com::pelvan::game::ui::element::ItemActivity;

TEST_F(EventHub, TheHubEntryBadgeTapsAndTheLockedZoneBoss) {
    std::vector<std::string> chosen;
    // The subscription is kept in a variable for the length of the test, and the listener writes
    // down the id that each announcement carries.
    auto sub = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher, "update_game_activity_fun",
                                                    engine::events::listen([&](engine::events::Event* e) {
                                                        chosen.push_back(e->data()["id"].toString());
                                                    }));
    // Makes an entry from data alone. It is not on the stage until the test adds it, and the
    // locked boss below relies on this to be checked before that.
    const auto entry = [](const std::string& id) {
        auto made = std::make_shared<ItemActivity>();
        made->setData(Value::newObject({{"id", id}, {"ui_texture", "UI_activity_btn_task_0_0000"}}));
        return made;
    };
    // The task badge: none claimable, then three daily gifts.
    GlobalData::s_mConfig.set("task", Value::newObject());
    GlobalData::s_mConfig.set("everyday_gift", Value::newArray());
    GlobalData::s_mConfig_simple.set("pay_gift", Value::newArray({10}));
    auto task = entry("task");
    gpu.root().addChild(task);
    // Called by hand with no event, to settle the state in which nothing can be claimed.
    task->update_task_num(nullptr);
    ASSERT_NE(task->mTag_a, nullptr);
    EXPECT_FALSE(task->mTag_a->getChildAt(0)->visible()) << "the badge is there but shows nothing";
    GlobalData::s_mConfig.set("everyday_gift", Value::newArray({Value::newObject({{"coin", 1}}), Value::newObject({{"coin", 2}}),
                                                               Value::newObject({{"coin", 3}})}));
    // This time the count is refreshed through the dispatcher, which shows that the entry listens
    // by itself.
    GlobalData::s_mEventDispatcher->dispatchEventWith(ItemActivity::UPDATE_TASK_NUM);
    ASSERT_NE(task->mTag_a, nullptr);
    EXPECT_EQ(task->mTag_a->parent(), task.get());
    EXPECT_TRUE(task->mTag_a->getChildAt(0)->visible());
    EXPECT_FALSE(task->mTag_a->getChildAt(1)->visible()) << "no number";

    // A tap on an entry that is not selected announces it; on the selected one nothing.
    task->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(chosen, std::vector<std::string>{"task"});
    // A selected entry stays silent, so tapping the activity that is already shown does not build
    // it again. The count of announcements stays at 1.
    task->setIsSelected(true);
    task->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(chosen.size(), 1u);
    // With an empty id, the highlight of the selected entry is still visible.
    task->setSelect("");
    EXPECT_TRUE(task->mBg_selected->visible());

    // A zone boss below its level is locked.
    Value record = GlobalData::s_userData();
    record.set("lv", 1);
    auto boss = entry("zone_boss");
    // A number from 0 up means that the feature is locked, and it is the level that opens it. The
    // same number has to appear in the alert further down.
    const int unlock = GlobalFunction::checkGameFunIsOpenByType("center_boss");
    ASSERT_GE(unlock, 0) << "the scenario's zone boss is locked at level 1";
    EXPECT_FALSE(boss->mFunB);
    gpu.root().addChild(boss);
    // Builds a touch on the entry's own background and sends it straight to the entry. A button
    // event would not do here, because the explanation of a locked entry hangs on the phase of the
    // touch.
    const auto touch = [&](std::string_view phase) {
        auto t = std::make_shared<engine::events::Touch>(0);
        t->setTarget(boss->mBg_selected.get());
        t->setPhase(phase);
        engine::events::TouchEvent e(engine::events::TouchEvent::TOUCH, engine::events::TouchList{t});
        boss->dispatchEvent(&e);
    };
    // Drops alerts from the steps before, so that exactly one can be expected after the finished
    // touch.
    errors.clear();
    touch(engine::events::TouchPhase::BEGAN);
    EXPECT_TRUE(errors.empty()) << "only a finished touch explains";
    touch(engine::events::TouchPhase::ENDED);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::to_string(unlock)), std::string::npos) << errors[0];
    // The whole message is checked too: text 90129 with the level filled in.
    EXPECT_NE(errors[0].find(com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(90129), unlock)), std::string::npos)
        << errors[0];
    EXPECT_FALSE(boss->isSelected()) << "never selected";
    EXPECT_EQ(chosen.size(), 1u) << "nor announced";
    boss->removeFromParent(true);
    task->removeFromParent(true);
}

// An entry without an icon name reports the missing art by its id and stays usable.
TEST_F(EventHub, AnEntryWithoutItsIconReportsItsIdAndKeepsTheDefaultPicture) {
    errors.clear();
    auto entry = std::make_shared<ItemActivity>();
    // There is no "ui_texture" here, which is the missing name that the alert has to report.
    entry->setData(Value::newObject({{"id", "morph_select"}}));
    gpu.root().addChild(entry);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("morph_select\u7f3a\u7d20\u6750"), std::string::npos) << errors[0];
    // The default picture is still made and attached, so the entry has something to show and to
    // tap.
    ASSERT_NE(entry->mBg, nullptr);
    EXPECT_EQ(entry->mBg->parent(), entry.get());
    entry->removeFromParent(true);
}

// The zone-boss entry's pulsing hand: only while the boss is switched on, open to the player's
// level, open now and inside its announced window; it goes with the entry.
TEST_F(EventHub, TheZoneBossEntryPointsTheHandWhileTheBossIsOpenToThePlayer) {
    struct Case {
        const char* name;
        int openStatus;
        int level;
        int openMinutes;
        int announcedMinutes;
        bool hand;
    };
    // The first row meets all the conditions, and each of the others breaks exactly one, so a
    // failing row names the condition at fault. 1440 minutes are a whole day, which makes the
    // result independent of the time at which the test runs.
    const Case cases[] = {
        {"open to the player all day", 1, 99, 1440, 1440, true},
        {"switched off", 0, 99, 1440, 1440, false},
        {"below the unlocking level", 1, 1, 1440, 1440, false},
        {"not open now", 1, 99, 0, 1440, false},
        {"outside the announced window", 1, 99, 1440, 0, false},
    };
    auto* juggler = com::pelvan::game::global::gameJuggler();
    ASSERT_NE(juggler, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening at 0:00 and staying open for 1440 minutes covers the full day, while 0 minutes
        // covers none of it. The configuration must be in place before the entry is put on the
        // stage.
        GlobalData::s_mConfig_simple.set(
            "zone_boss", Value::newObject({{"open_status", c.openStatus},
                                           {"open_times", Value::newArray({Value::newArray({0, 0})})},
                                           {"max_alive_time", c.openMinutes},
                                           {"predict_alive_time", c.announcedMinutes}}));
        Value record = GlobalData::s_userData();
        record.set("lv", c.level);
        auto boss = std::make_shared<ItemActivity>();
        boss->setData(Value::newObject({{"id", "zone_boss"}, {"ui_texture", "UI_activity_btn_task_0_0000"}}));
        gpu.root().addChild(boss);
        // The hand and the arrow belong together: both exist or neither does.
        ASSERT_EQ(boss->m_clickImg != nullptr, c.hand);
        ASSERT_EQ(boss->m_arrowheadImg != nullptr, c.hand);
        if (c.hand) {
            const auto& icon = *boss->mBg;
            for (const auto* image : {boss->m_clickImg.get(), boss->m_arrowheadImg.get()}) {
                EXPECT_EQ(image->parent(), boss.get());
                // Both pictures stand at the icon's x and at half of its y, as an icon at y 40
                // puts them at 20.
                EXPECT_DOUBLE_EQ(image->x(), icon.x());
                EXPECT_DOUBLE_EQ(image->y(), icon.y() * 0.5);
            }
            EXPECT_DOUBLE_EQ(boss->m_clickImg->alpha(), 0.6);
            EXPECT_DOUBLE_EQ(boss->m_clickImg->scaleX(), 1.1);
            EXPECT_DOUBLE_EQ(boss->m_arrowheadImg->scaleX(), 0.7);
            EXPECT_DOUBLE_EQ(boss->m_arrowheadImg->rotation(), -2);
            ASSERT_TRUE(boss->_tween && boss->_tween1);
            // Each picture has its own tween, and both must be in the game's juggler, since a
            // tween that is not in it does not move.
            EXPECT_TRUE(juggler->contains(boss->_tween.get()));
            EXPECT_TRUE(juggler->contains(boss->_tween1.get()));
            EXPECT_EQ(boss->_tween->repeatCount(), 0) << "endless";
        }
        // Keeps the tween alive past the entry, so the juggler can still be asked about it. In the
        // rows without a hand it is null.
        const auto tween = boss->_tween;
        boss->removeFromParent(true);
        EXPECT_FALSE(boss->m_clickImg || boss->m_arrowheadImg || boss->_tween || boss->_tween1);
        if (tween) {
            // An endless tween never ends by itself, so the entry has to take it out of the
            // juggler when it leaves.
            EXPECT_FALSE(juggler->contains(tween.get()));
        }
    }
}

}  // namespace

#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/screen/PanelCenterHelp.h"
#include "com/pelvan/global/GlobalStaticConst.h"

namespace {

using com::pelvan::game::ui::screen::PanelCenterHelp;

// Gives the names in the order of the list, because the order of the entries is part of what is
// tested.
std::vector<std::string> helpNames() {
    std::vector<std::string> names;
    const Value list = PanelCenterHelp::entries();
    for (std::size_t i = 0; i < list.length(); ++i) names.push_back(list[i]["name"].toString());
    return names;
}

TEST_F(HomeScreen, TheHelpHubsEntriesByPlatformChannelAndConfiguration) {
    using com::pelvan::game::global::GlobalLocalStore;
    using com::pelvan::global::GlobalStaticConst;
    // These five open the list in each case, whatever the platform or channel.
    const std::vector<std::string> fixed{"center_help_notice", "center_help_avatar", "center_help_setting", "center_help_help",
                                         "center_help_name"};
    struct Case {
        const char* name;
        bool android;
        const char* pf;
        Value client;
        std::vector<std::string> extra;
    };
    // The extra entries hang on platform and channel together: tv91 adds its three on Android and
    // none elsewhere. The forum address is looked up under the current channel, so an address for
    // "tvpp" adds nothing on "local".
    const std::vector<Case> cases{
        {"desktop, nothing configured", false, "local", Value::newObject(), {}},
        {"android tv91", true, "tv91", Value::newObject(), {"ext_help_91_pf", "ext_help_91_bbs", "ext_help_91_FeedBack"}},
        {"tv91 off android", false, "tv91", Value::newObject(), {}},
        {"ios tvpp", false, "tvpp", Value::newObject(), {"ext_help_pp_accountmanager"}},
        {"forum and gift code", false, "local",
         Value::newObject({{"is_vip", 1}, {"award_code", 1}, {"pf_bbs_url", Value::newObject({{"local", "http://forum"}})}}),
         {"center_help_bbs", "center_help_award_code"}},
        {"forum of another channel", false, "local",
         Value::newObject({{"is_vip", 1}, {"pf_bbs_url", Value::newObject({{"tvpp", "http://forum"}})}}), {}},
        {"own accounts", false, "local", Value::newObject({{"self_login", 1}}), {"pelvan_sys_change_password"}},
        {"tvky", false, "tvky", Value::newObject(), {"ext_help_ky_user"}},
        {"qvnaver", false, "qvnaver", Value::newObject(), {"center_help_uid_change"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalStaticConst::s_isAndroid = c.android;
        GlobalLocalStore::s_pf_type_curr = c.pf;
        GlobalData::s_mConfig_client = c.client;
        // The expected list is the fixed entries, then the extras of the case, then the quit
        // entry, which has to come last.
        std::vector<std::string> want = fixed;
        want.insert(want.end(), c.extra.begin(), c.extra.end());
        want.push_back("center_help_quit");
        const auto got = helpNames();
        // The password change also follows the channels that use the game's own accounts.
        std::vector<std::string> filtered;
        // Drops the password entry unless the case asks for it. The other names keep their order,
        // so the comparison still finds a misplaced one.
        for (const auto& n : got)
            if (n != "pelvan_sys_change_password" || std::find(c.extra.begin(), c.extra.end(), n) != c.extra.end()) filtered.push_back(n);
        EXPECT_EQ(filtered, want);
    }
    // The rating gift: configured for the channel, not yet taken, from its level.
    GlobalStaticConst::s_isAndroid = false;
    GlobalLocalStore::s_pf_type_curr = "local";
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}, {"pf_comment_url", Value::newObject({{"local", "http://rate"}})}});
    // The gift is offered from level 20, which the scenario's player has passed.
    GlobalData::s_mConfig_simple.set("pf_comment_lv", Value::newArray({20}));
    auto names = helpNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "pf_comment_gift_fun"), names.end()) << "level 30 of 20";
    Value record = GlobalData::s_userData();
    // The handle shares its contents with the player record, so the mark set next is seen when the
    // list is built again.
    Value attrs = record["attrs"];
    attrs.set("comment_gift", true);
    names = helpNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "pf_comment_gift_fun"), names.end()) << "taken";

    // Through the router: the help hub lists them in its rows.
    showScreen("center_help");
    settle(2);
    // The clock is moved on by a second and the due timers are run before the list is looked at,
    // so work that the screen put off to a timer has been done.
    gpu.host.manualClock().advance(1000);
    platform::utils::runDueTimers();
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    auto* help = dynamic_cast<PanelCenterHelp*>(router->slot("mPanelCenterHelp").get());
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->mList, nullptr);
    // The bottom edge is position plus height, and it has to meet the centre height less 121. With
    // a centre height of 900 that would be 779.
    EXPECT_EQ(help->mList->y() + help->mList->height(), GlobalData::s_center_height_curr - 121.0)
        << "the list ends at the navigation bar, so its last row can be seen whole";
    // The channel is a static that the fixture's destructor does not put back, so it is left on
    // "local" for the tests that follow.
    GlobalLocalStore::s_pf_type_curr = "local";
}

}  // namespace
