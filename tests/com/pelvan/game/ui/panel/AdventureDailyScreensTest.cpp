// The sign-in garden and the box-and-key treasure on a stage of their own, over the default
// scenario's tables, on the manual clock: the garden's faces, its button checks, the growth run
// under the game-wide touch lock (the garden torn down mid-run included), the watering jug; the
// treasure's collect and open replies, the opening clip and its gifts, the sea's phases and
// recycling, and the exchange dialog's buttons and late replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemBoxKeySea.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_ScrollText.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelActivityBoxKey.h"
#include "com/pelvan/game/ui/panel/PanelActivitySign.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale3Image.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"

namespace {

using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ItemBoxKeySea;
using com::pelvan::game::ui::panel::AlertButtonGroup;
using com::pelvan::game::ui::panel::PanelActivityBoxKey;
using com::pelvan::game::ui::panel::PanelActivitySign;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// JSON with {"$date": ms} objects read as dates, as the gateway's replies carry them.
Value dated(const std::string& text) {
    // The option has to reach the parser itself: these tests write dates only as {"$date": ms}
    // objects, and the record fields t, last_time and login_time are meant to arrive as date
    // values rather than as nested objects.
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text, options);
}

using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

// The clock value is in seconds while the two below are in milliseconds, so code that builds a
// date from it multiplies by 1000, as the login_time of the first garden test does.
constexpr double kNowS = 1772366400;              // 2026-03-01 12:00 UTC
constexpr double kYesterday = 1772290800000;      // 2026-02-28 15:00 UTC
// One minute past midnight UTC: still the same day as kNowS, though almost twelve hours earlier,
// so a day check that counted elapsed hours would be told apart from one that compares dates.
constexpr double kToday = 1772323260000;          // 2026-03-01 00:01 UTC

// Each test gets a fresh player, a fake transport and recorders for alerts and awards. A test
// opens a panel, calls its handlers directly, answers the recorded request by hand with answer(),
// and moves time only through frames(), so nothing depends on the real clock or on a server.
struct Dailies : screentest::ScreenFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();
    struct Alert {
        std::string info;
        AlertButtonGroup group;
    };
    // Alerts and awards are kept in the order they were raised and are emptied only where a test
    // does so itself, so the counts in a test add up over its whole length.
    std::vector<Alert> alerts;
    std::vector<std::string> awards;
    // The fixture holds the panels as well as the stage does, so a test can still read a panel
    // after taking it off the stage.
    std::shared_ptr<PanelActivitySign> sign;
    std::shared_ptr<PanelActivityBoxKey> treasure;

    Dailies() {
        // The manifests are read from the assets directory and registered under their short
        // library path, before any panel that may look up a symbol is built.
        for (const char* library : {"libs/1x/screen_bg.xml", "libs/1x/anim_frames.xml", "libs/heroes_1.xml"}) {
            const std::string manifest = standinart::assetsDir() + "/" + library;
            std::ifstream in(manifest);
            art::SymbolRegistry::registerLibrary(library, manifest, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        // A constant source makes whatever draws from it repeat exactly from run to run.
        platform::utils::setRandomSourceForTests([] { return 0.5; });
        useScenarioConfiguration();
        // The ploy table has a global of its own beside the whole configuration, so it is pointed
        // at the scenario's entry after the scenario has been loaded.
        GlobalData::s_mConfig_ploy_system_simple = GlobalData::s_mConfig["ploy_system_simple"];
        // The reset comes first, because the transport and the clock set next belong to the same
        // class-wide state.
        SendAndSelect::resetForTests();
        SendAndSelect::setTransport(transport);
        SendAndSelect::s_systemTimer_nowSecond = kNowS;
        // The game object is registered globally because touches are switched off and on for the
        // whole game. It starts touchable, so a false from rootTouchable() can only come from
        // something the test did.
        GlobalData::s_mGameClassObject = game;
        game->setTouchable(true);
        game->start();
        // Alerts are recorded and an empty sprite is returned in place of a dialog. The lambda
        // captures this fixture, which is why the destructor has to clear the factory.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<AlertButtonGroup> group)
            -> std::shared_ptr<engine::display::DisplayObject> {
            // An alert raised without a group is stored with a default one, so tests can read
            // group.aid without asking first whether a group was given.
            alerts.push_back({info, group ? *group : AlertButtonGroup{}});
            return std::make_shared<engine::display::Sprite>();
        };
        AwardHooks::get().popAward = [this](const std::string& type, const std::string&, const Value&, bool, const Value&) {
            awards.push_back(type);
        };
        // The default player has two of three signs, the last one yesterday: today's sign-in is
        // open and would fill the cycle.
        player(2, Value::date(kYesterday));
    }
    ~Dailies() override {
        // The panels go first, while the game object, the hooks and the transport still exist:
        // leaving the stage runs their teardown, which may give back the touch lock on the game.
        // Only then are the globals reset that hold lambdas bound to this fixture.
        if (sign) sign->removeFromParent(true);
        if (treasure) treasure->removeFromParent(true);
        sign.reset();
        treasure.reset();
        AwardHooks::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        GlobalData::s_mGameClassObject.reset();
        SendAndSelect::resetForTests();
        art::SymbolRegistry::resetForTests();
        platform::utils::setRandomSourceForTests(nullptr);
    }
    // A player in the first cycle (3 signs) with `n` signs, the last at `t`; two boxes collected
    // today and no key.
    void player(int n, const Value& t) {
        // This replaces the whole user record, so a test that changes attrs has to do so after its
        // call to player(); an earlier change would be lost.
        GlobalData::s_userData(dated(R"({
            "uid": "10001", "lv": 30, "coin": 100, "gold": 5000, "login_time": {"$date": 1772366400000},
            "avatars": {"a1": {"id": "a1"}, "a2": {"id": "a2"}}, "my_equips": {},
            "attrs": {"avatar_len": 50, "dust": 7,
                      "box_key": {"box": {"num": 2, "last_time": {"$date": 1772323260000}}, "key": {"num": 0}}}
        })"));
        // The record is written through the value that attrs() returns. This works because such a
        // value refers to the stored object, and the tests rely on it throughout to prepare data
        // before they open a panel.
        attrs().set("sign_in", Value::newObject({{"k", 1}, {"n", n}, {"t", t}}));
        GlobalData::s_userData_avatarNum(2);
    }
    void openSign() {
        // Opening again only replaces the pointer. The earlier garden stays on the stage unless
        // the test has removed it.
        sign = std::make_shared<PanelActivitySign>();
        gpu.root().addChild(sign);
    }
    void openTreasure() {
        treasure = std::make_shared<PanelActivityBoxKey>();
        gpu.root().addChild(treasure);
    }
    void frames(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number does not lose one: 1.2 s gives 72 frames and 0.1 s gives 6.
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) gpu.engine->advanceTime(1.0 / 60);
    }
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& c : transport->calls) out.push_back(c.envelope["method"].toString());
        return out;
    }
    int sentCount(const std::string& method) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of requests with this name since
        // the fixture was built, answered ones included.
        for (const auto& m : sent()) n += m == method;
        return n;
    }
    void answer(const std::string& method, const char* data) {
        // Replies go to the latest request of that name. If there is none, the assertion leaves
        // only this helper, and the test itself runs on with the failure recorded.
        auto* call = transport->last(method);
        ASSERT_TRUE(call) << method << " was not sent";
        testing_net::FakeTransport::succeed(*call, Value::newObject({{"data", dated(data)}}));
    }
    // Both accessors fetch the record anew on each call, so they follow a player() call that has
    // replaced it.
    static Value user() { return GlobalData::s_userData(); }
    static Value attrs() { return GlobalData::s_userData()["attrs"]; }
    static bool rootTouchable() { return GlobalData::s_mGameClassObject->touchable(); }
};

// ---- The garden ----

TEST_F(Dailies, SignedTodayTheSignButtonIsDimmedAndAPressExplainsAndSendsNothing) {
    // The last sign falls on the login day, so today's sign-in is already used while one of the
    // three is still open.
    player(2, Value::date(kToday));
    openSign();
    ASSERT_TRUE(sign->signButton());
    EXPECT_FALSE(sign->signButton()->enabled());
    // The garden keeps looking while the button is dimmed, since a change of day may open it
    // without the panel being reopened.
    EXPECT_TRUE(sign->recheckRunning());
    EXPECT_FALSE(sign->rewardButton()->visible());
    EXPECT_TRUE(sign->infoTimer()) << "signs remain: the info line counts them";
    // The handler is called directly, past the disabled button, so this covers the check inside
    // the handler and not just the look of the button.
    sign->pressButton(PanelActivitySign::BTN_SIGN);
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].group.aid, "A_1078_5");
    // A new login on the next day: the next re-check opens the button.
    user().set("login_time", Value::date(kNowS * 1000 + 86400000));
    // The timer's handler is run by hand. Only login_time has moved, by 86400000 ms to noon of 2
    // March, while the system clock has stayed, so the button opens on the strength of the login
    // date.
    sign->onTIMER_sign();
    EXPECT_TRUE(sign->signButton()->enabled());
}

TEST_F(Dailies, AFullCycleShowsTheClaimFaceWithATurningLight) {
    // Three signs of three fill the cycle, and from then on the garden offers the claim instead of
    // counting the signs that remain.
    player(3, Value::date(kToday));
    openSign();
    EXPECT_TRUE(sign->rewardButton()->visible());
    ASSERT_TRUE(sign->light());
    EXPECT_FALSE(sign->giftBox()->filter()) << "the gift box in colour";
    EXPECT_TRUE(sign->infoIcon());
    EXPECT_FALSE(sign->infoTimer());
    EXPECT_EQ(sign->plantId(), "A_1996_4");
    const double before = sign->light()->rotation();
    gpu.engine->advanceTime(1.0 / 60);
    // Rotation is in radians, so the expected step for a single frame is one degree, about
    // 0.01745.
    EXPECT_NEAR(sign->light()->rotation() - before, 3.141592653589793 / 180, 1e-9);
    // The info line built again replaces its widget.
    sign->changeInfo();
    sign->changeInfo();
    int icons = 0;
    for (int i = 0; i < sign->numChildren(); ++i) icons += sign->getChildAt(i).get() == sign->infoIcon().get();
    EXPECT_EQ(icons, 1);
}

TEST_F(Dailies, AClaimWithAFullBagOpensThatBagsDialogAndSendsNothing) {
    struct Case {
        const char* what;
        int heroes, items;
        bool heroDialog;
    };
    // The item limit is read from the scenario's table, so the second case stays exactly at the
    // limit if that table changes.
    const int equipLimit = static_cast<int>(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}].toNumber());
    // Both cases sit right on a limit: 50 heroes against an avatar_len of 50 already count as
    // full. In the second case 3 heroes leave plenty of room, so only the items can stop the
    // claim.
    const Case cases[] = {{"exactly avatar_len heroes", 50, 0, true}, {"room for heroes, items at the limit", 3, equipLimit, false}};
    for (const Case& c : cases) {
        player(3, Value::date(kToday));
        Value heroes = Value::newObject(), items = Value::newObject();
        // Empty objects under distinct keys are enough here, because what matters is how many
        // entries each bag has.
        for (int i = 0; i < c.heroes; ++i) heroes.set("h" + std::to_string(i), Value::newObject());
        for (int i = 0; i < c.items; ++i) items.set("e" + std::to_string(i), Value::newObject());
        user().set("avatars", heroes);
        user().set("my_equips", items);
        alerts.clear();
        openSign();
        sign->pressButton(PanelActivitySign::BTN_REWARD);
        EXPECT_TRUE(sent().empty()) << c.what;
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        // The two sides are compared as truths: the button words 20308 must appear for the hero
        // bag and must not appear for the item bag.
        EXPECT_EQ(alerts[0].group.okUI == ScreenFixture::text(20308), c.heroDialog) << c.what;
        // The next round opens a new garden, so this one has to leave the stage first or both
        // would be running.
        sign->removeFromParent(true);
    }
}

TEST_F(Dailies, ASignInGrowsThePlantWhileTheGameIgnoresTouches) {
    openSign();
    ASSERT_TRUE(sign->signButton()->enabled());
    sign->pressButton(PanelActivitySign::BTN_SIGN);
    ASSERT_EQ(sent(), std::vector<std::string>{"user.sign_in"});
    // The reply raises n from 2 to 3 and names a gift of 10 gold but no gold total. The total in
    // the user record must therefore stay at 5000: a gift describes what was won and is not added
    // on the client.
    answer("user.sign_in", R"({"sign_in": {"k": 1, "n": 3, "t": {"$date": 1772366400000}}, "gift_dict": {"gold": 10}})");
    EXPECT_TRUE(awards.empty()) << "a sign-in's gift is not shown";
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 5000) << "a reply without gold keeps the gold";
    EXPECT_FALSE(rootTouchable());
    EXPECT_TRUE(sign->rewardButton()->visible()) << "the record already holds the full cycle";
    ASSERT_TRUE(sign->jug());
    // The times add up from the reply on: 1.15 s here, then 1.25, 1.85, 3.75 and 4.1 s. Each check
    // stands shortly before or after a step of the run, so a shifted step fails the check next to
    // it.
    frames(1.15);
    EXPECT_FALSE(sign->growth()) << "the growth sprite comes at 1.2 s";
    frames(0.1);
    ASSERT_TRUE(sign->growth());
    EXPECT_FALSE(rootTouchable());
    frames(0.6);   // 1.85 s
    EXPECT_TRUE(sign->jug()->cleared());
    ASSERT_EQ(sign->jug()->numChildren(), 1) << "only the jug's group is left";
    auto* group = dynamic_cast<engine::display::Sprite*>(sign->jug()->getChildAt(0).get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->numChildren(), 0) << "and it is empty";
    // A finished jug must also stop listening for frames, otherwise it would go on working for as
    // long as the garden is open.
    EXPECT_FALSE(sign->jug()->hasEventListener(engine::events::Event::ENTER_FRAME));
    EXPECT_FALSE(sign->plant()->visible()) << "blinking: the old plant hidden for good from 2.5 s";
    frames(1.9);   // 3.75 s
    EXPECT_FALSE(rootTouchable());
    // Together with the check at 3.75 s this brackets the release of the touch lock: still held
    // there, given back by 4.1 s.
    frames(0.35);   // 4.1 s
    EXPECT_TRUE(rootTouchable());
    ASSERT_TRUE(sign->plant());
    EXPECT_EQ(sign->plantId(), "A_1996_4");
    EXPECT_EQ(sign->plant()->parent(), sign.get()) << "the new plant lies above the buttons";
    EXPECT_TRUE(sign->plant()->visible());
    EXPECT_EQ(sign->growth()->numChildren(), 0) << "the burst removed itself";
}

TEST_F(Dailies, TheGardenTornDownMidRunLeavesTheGameTouchable) {
    openSign();
    sign->pressButton(PanelActivitySign::BTN_SIGN);
    answer("user.sign_in", R"({"sign_in": {"k": 1, "n": 3, "t": {"$date": 1772366400000}}})");
    // Two seconds lie in the middle of the run, well before the lock would be given back in the
    // normal course.
    frames(2);
    ASSERT_FALSE(rootTouchable());
    sign->removeFromParent(true);
    EXPECT_TRUE(rootTouchable());
    // The count covers locks of any owner, so it also catches one that was left behind although
    // the game already looks touchable.
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);
    frames(3);   // the pending steps of the gone garden do nothing
    EXPECT_TRUE(rootTouchable());
    // Until here the fixture's pointer kept the removed garden alive. Letting it go and running
    // another second covers steps that might still reach for the object itself.
    sign.reset();
    frames(1);
}

TEST_F(Dailies, AClaimStoresTheDustByKindInAttrsAndStartsTheNextCycle) {
    player(3, Value::date(kToday));
    // Dust is given as a list with one count per kind here, not as the single number player()
    // sets, so the test can see that the list is stored as a list.
    attrs().set("dust", Value::newArray({5, 0, 7, 1}));
    openSign();
    sign->pressButton(PanelActivitySign::BTN_REWARD);
    ASSERT_EQ(sent(), std::vector<std::string>{"user.sign_reward"});
    answer("user.sign_reward",
           R"({"sign_in": {"k": 2, "n": 0, "t": {"$date": 1772366400000}}, "dust": [155, 0, 7, 1], "gift_dict": {}})");
    // The reply carries new totals, so the first kind becomes 155 outright and is not added to the
    // old 5. It arrives at the top level of the reply but belongs in attrs, which is why the next
    // line makes sure no second copy appears beside it.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]["dust"]), "[155,0,7,1]");
    EXPECT_FALSE(GlobalData::s_userData().has("dust"));
    ASSERT_EQ(alerts.size(), 1u) << "an empty claim is reported, and nothing else";
    EXPECT_EQ(alerts[0].group.aid, "A_1078_5");
    EXPECT_FALSE(sign->light());
    EXPECT_TRUE(sign->giftBox()->filter()) << "the new cycle greys the gift box";
    // The plant follows both the cycle and the signs: cycle 1 with three signs showed A_1996_4,
    // while cycle 2 with none shows A_1997_1.
    EXPECT_EQ(sign->plantId(), "A_1997_1");
}

// ---- The treasure ----

TEST_F(Dailies, WithNothingDueOnlyTheExchangeButtonShows) {
    openTreasure();
    ASSERT_TRUE(treasure->what());
    EXPECT_EQ(treasure->what()->id, "box");
    // The collect button carries the id of the active window as its name, so the two must agree.
    EXPECT_EQ(treasure->getButton()->name(), "box");
    EXPECT_FALSE(treasure->getButton()->visible()) << "boxes collected today";
    EXPECT_FALSE(treasure->openButton()->visible()) << "no key";
    EXPECT_TRUE(treasure->exchangeButton()->visible());
    EXPECT_EQ(sentCount("user.box_gift_record"), 1);
    // The button is not visible, but its handler still has to refuse by itself: it explains and
    // sends no request.
    treasure->onTRIGGERED_get();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].group.aid, "A_1011_3");
    EXPECT_EQ(sentCount("user.get_box_key"), 0);
}

TEST_F(Dailies, ACollectionCountsTheGainOfTheActiveWindowsKind) {
    attrs().set("box_key", dated(R"({"box": {"num": 2}, "key": {"num": 0}})"));
    // The box entry prepared above has no last_time, which counts as never collected, so the
    // collection is due.
    openTreasure();
    ASSERT_TRUE(treasure->getButton()->visible());
    treasure->onTRIGGERED_get();
    ASSERT_EQ(sentCount("user.get_box_key"), 1);
    EXPECT_EQ(transport->last("user.get_box_key")->envelope["params"]["what"].toString(), "box");
    answer("user.get_box_key", R"({"attr_box_key": {"box": {"num": 5, "last_time": {"$date": 1772366400000}}, "key": {"num": 0}}})");
    // The gain is worked out from the stored count and the new one: 5 in the reply less the 2
    // owned before gives 3. The record must therefore be compared before it is overwritten.
    EXPECT_EQ(treasure->collected(), 3);
    EXPECT_EQ(awards, std::vector<std::string>{"box"});
    EXPECT_FALSE(treasure->getButton()->visible());
    EXPECT_EQ(treasure->boxCounter()->text(), ScreenFixture::text(20193) + "5");
}

TEST_F(Dailies, AnOpeningShowsItsGiftsOnceTheClipEndsAndAsksForTheRecordAgain) {
    attrs().set("box_key", dated(R"({"box": {"num": 2, "last_time": {"$date": 1772323260000}}, "key": {"num": 1}})"));
    openTreasure();
    // The record asked for on opening is answered: only one request per command is in flight, so
    // an unanswered one would keep the second ask from going out.
    answer("user.box_gift_record", R"({"box_record": []})");
    // One key and two boxes are enough to open, while today's last_time keeps the collection out
    // of this test.
    ASSERT_TRUE(treasure->openButton()->visible());
    treasure->onTRIGGERED_open();
    ASSERT_EQ(sentCount("user.box_key_gift"), 1);
    // The reply gives totals and gifts side by side. Gold has both, and its total of 8000 is
    // stored as it is. Coin appears only among the gifts, so the stored 100 stays and the 5 is
    // merely shown.
    answer("user.box_key_gift", R"({"attr_box_key": {"box": {"num": 1}, "key": {"num": 0}}, "gold": 8000,
        "get_avatars": {"h9": {"id": "A_1001_3"}}, "gift": {"gold": 3000, "dust": 40, "coin": 5}})");
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 8000);
    EXPECT_TRUE(GlobalData::s_userData()["avatars"].has("h9"));
    EXPECT_TRUE(GlobalData::s_userData()["avatars"].has("a1")) << "heroes are added, never removed";
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 100) << "a total the reply lacks stays";
    ASSERT_TRUE(treasure->openClip());
    EXPECT_TRUE(awards.empty()) << "the gifts wait for the clip";
    EXPECT_EQ(sentCount("user.box_gift_record"), 1);
    EXPECT_FALSE(treasure->openButton()->enabled()) << "no second opening over a running one";
    treasure->onTRIGGERED_open();
    EXPECT_EQ(sentCount("user.box_key_gift"), 1);
    EXPECT_TRUE(alerts.empty()) << "a press during the clip does nothing";
    // The clip lasts one second, and the extra 0.2 s leaves room for its end to be handled.
    frames(1.2);   // 15 frames at 15 fps
    EXPECT_EQ(awards, (std::vector<std::string>{"gold", "dust", "coin"}));
    EXPECT_EQ(sentCount("user.box_gift_record"), 2);
    EXPECT_FALSE(treasure->openClip()->visible());
    // Another full clip length passes to show that the end of the clip is not handled a second
    // time.
    frames(1);
    EXPECT_EQ(awards.size(), 3u) << "once per opening";
}

// A gift of several dust kinds ticks a line per kind, each with the player's name: on one line
// they would run past the ticker's width and wrap under the next line.
TEST_F(Dailies, AGiftOfSeveralDustKindsTicksALinePerKind) {
    openTreasure();
    answer("user.box_gift_record",
           R"({"box_record": [{"name": "Mira", "gift": {"dust": [3, 0, 5, 2]}}, {"name": "Oren", "gift": {"dust": [0, 4, 0, 0]}}]})");
    ASSERT_TRUE(treasure->ticker());
    std::vector<std::string> lines;
    // The ticker shows some lines and keeps the rest queued, so both lists have to be searched to
    // find every line it was given.
    for (const auto* list : {&treasure->ticker()->texts(), &treasure->ticker()->waiting()})
        for (const auto& line : *list)
            if (line && !line->text().empty()) lines.push_back(line->text());
    std::vector<std::string> kinds;
    {
        const std::string all = ScreenFixture::text(90197);
        // This splits the kind names at each dollar sign. For "a$b" the first round takes "a" and
        // the second starts at 2. There find() returns npos, substr() cuts the overlong length at
        // the end of the text and yields "b", and the loop stops on that npos.
        for (std::size_t start = 0, at = 0; at != std::string::npos; start = at + 1)
            kinds.push_back(all.substr(start, (at = all.find('$', start)) - start));
    }
    ASSERT_EQ(kinds.size(), 4u);
    struct Case { const char* player; std::size_t kind; const char* count; };
    // The position in a dust list is the kind: Mira's [3, 0, 5, 2] gives kinds 0, 2 and 3, and the
    // zero for kind 1 must not produce a line.
    for (const Case c : {Case{"Mira", 0, "3"}, Case{"Mira", 2, "5"}, Case{"Mira", 3, "2"}, Case{"Oren", 1, "4"}}) {
        const std::string words = std::string(c.count) + " " + kinds[c.kind];
        const auto found = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(c.player) != std::string::npos && l.find(words) != std::string::npos;
        });
        EXPECT_EQ(found, 1) << c.player << ": " << words;
    }
    EXPECT_EQ(lines.size(), 4u) << "a line per kind given, none for a kind of none";
}

TEST_F(Dailies, TheSeaWrapsItsPhasesAndShowsNoGap) {
    ItemBoxKeySea strip(1.44, 1.28, 2, 0);
    strip.setPhase(359);
    strip.setVx(5, 30, 2);
    // Phases run in degrees: 359 plus a step of 2 is 361, which wraps to 1.
    EXPECT_EQ(strip.phase(), 1);
    // Moving right: the right picture comes in front as soon as the left one's x rises above -10.
    const auto* pictures = strip.pictures();
    ASSERT_TRUE(pictures);
    const double w = strip.pictureWidth();
    // After a step of 5 the pair stands at -w + 5 and 5, exactly one picture width apart, so the
    // join stays closed.
    EXPECT_NEAR((*pictures)[0]->x(), -w + 5, 1e-9);
    EXPECT_NEAR((*pictures)[1]->x(), 5, 1e-9);
    ItemBoxKeySea left(1, 1, 2, 0);
    for (int i = 0; i < 3; ++i) left.setVx(-5, 0, 1);   // the second picture's x stays above -10
    EXPECT_NEAR((*left.pictures())[0]->x(), -15, 1e-9);
    openTreasure();
    treasure->setBoatPhase(358);
    treasure->onENTER_FRAME_clip(0);
    // One call takes 358 to 0 and not to 360, so a full turn is stored as zero.
    EXPECT_EQ(treasure->boatPhase(), 0);
}

TEST_F(Dailies, TheExchangeButtonsFollowTheCostsAndAShortTradeSendsNothing) {
    // Rates of the scenario: 2 boxes for 1 key, 3 keys for 1 box.
    attrs().set("box_key", dated(R"({"box": {"num": 2, "last_time": {"$date": 1772323260000}}, "key": {"num": 2}})"));
    openTreasure();
    treasure->setExChangeUIs();
    treasure->setExChangeUIs();
    int dialogs = 0;
    for (int i = 0; i < gpu.root().numChildren(); ++i) dialogs += gpu.root().getChildAt(i).get() == treasure->dialog().get();
    EXPECT_EQ(dialogs, 1) << "opening twice leaves one dialog";
    // The bottom owned line is an icon text on its bar, as wide as the frame less 65, 30 in from
    // the frame's left and 357 below its top.
    com::pelvan::game::ui::element::ZAV_IconText* owned = nullptr;
    engine::display::DisplayObject* frame = nullptr;
    for (int i = 0; i < treasure->dialog()->numChildren(); ++i) {
        auto* child = treasure->dialog()->getChildAt(i).get();
        // The frame is recognised by its size alone, and the first child that fits is kept. A
        // change to the dialog's dimensions has to be made here too.
        if (!frame && child->width() == 595 && child->height() == 425) frame = child;
        if (auto* line = dynamic_cast<com::pelvan::game::ui::element::ZAV_IconText*>(child)) owned = line;
    }
    ASSERT_TRUE(owned && frame);
    EXPECT_EQ(owned->infoStr(), com::pelvan::game::global::text(20458));
    EXPECT_EQ(owned->bg()->width(), 595 - 65);
    EXPECT_EQ(owned->x(), frame->x() + 30);
    EXPECT_EQ(owned->y(), frame->y() + 357);
    // The top owned line stands inside the container, whose top the status bar borders: above
    // it, the bar would hide the counts.
    for (int i = 0; i < treasure->dialog()->numChildren(); ++i) {
        const auto& child = treasure->dialog()->getChildAt(i);
        if (!dynamic_cast<engine::text::TextField*>(child.get())) continue;
        // Bounds are taken in the dialog's own coordinates, where 0 is the top of the container.
        EXPECT_GE(child->getBounds(treasure->dialog().get()).y, 0) << "text " << i;
    }
    EXPECT_TRUE(treasure->tradeBoxButton()->enabled()) << "owned equal to the cost";
    EXPECT_FALSE(treasure->tradeKeyButton()->enabled()) << "one key short";
    treasure->onTRIGGERED_kb();
    EXPECT_EQ(sentCount("user.box_key_exchange"), 0);
    ASSERT_EQ(alerts.size(), 1u);
    // The names tell what is given: bk pays boxes and sends "box". Two boxes for one key turn 2
    // and 2 into 0 and 3, which is just enough for the opposite trade.
    treasure->onTRIGGERED_bk();
    ASSERT_EQ(sentCount("user.box_key_exchange"), 1);
    EXPECT_EQ(transport->last("user.box_key_exchange")->envelope["params"]["what"].toString(), "box");
    answer("user.box_key_exchange", R"({"attr_box_key": {"box": {"num": 0}, "key": {"num": 3}}})");
    EXPECT_FALSE(treasure->tradeBoxButton()->enabled()) << "no boxes left";
    EXPECT_TRUE(treasure->tradeKeyButton()->enabled()) << "three keys now";
    EXPECT_EQ(alerts.size(), 2u) << "the trade's result";
    // The dialog closed before the next reply: the record is stored all the same.
    treasure->onTRIGGERED_kb();
    treasure->delExChangeUIs();
    answer("user.box_key_exchange", R"({"attr_box_key": {"box": {"num": 1}, "key": {"num": 0}}})");
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["box_key"]["box"]["num"].toNumber(), 1);
    EXPECT_EQ(alerts.size(), 2u) << "nothing shown for a closed dialog";
    // Leaving the panel with the dialog open removes it too.
    treasure->setExChangeUIs();
    // The test keeps a pointer of its own, so the dialog can still be asked for its parent after
    // the panel has gone.
    auto dialog = treasure->dialog();
    treasure->removeFromParent(true);
    EXPECT_FALSE(dialog->parent());
}

TEST_F(Dailies, WithoutExchangeRatesBothTradesAreOffAndSilent) {
    Value ploy = GlobalData::s_mConfig_ploy_system_simple;
    ploy.set("box_key", dated(
                            R"({"start_lv": 10, "time": {"box": [[3, 1, 3, 10]], "key": []}, "exchange": {"box": [2]}})"));
    // Nine of each would pay for either trade, so the disabled buttons can only come from the
    // rates: the box entry has a single number and the key entry does not exist.
    attrs().set("box_key", dated(R"({"box": {"num": 9}, "key": {"num": 9}})"));
    openTreasure();
    treasure->setExChangeUIs();
    EXPECT_FALSE(treasure->tradeBoxButton()->enabled());
    EXPECT_FALSE(treasure->tradeKeyButton()->enabled());
    const std::size_t before = alerts.size();
    treasure->onTRIGGERED_bk();
    treasure->onTRIGGERED_kb();
    EXPECT_EQ(alerts.size(), before);
    EXPECT_EQ(sentCount("user.box_key_exchange"), 0);
}

TEST_F(Dailies, AReplyAfterTheTreasureLeftStoresTheRecordOnly) {
    attrs().set("box_key", dated(R"({"box": {"num": 2}, "key": {"num": 1}})"));
    openTreasure();
    treasure->onTRIGGERED_open();
    treasure->removeFromParent(true);
    // The reply arrives when the panel is already off the stage. The spent key must still be
    // booked, but no clip runs and so no gift is announced, even after two seconds.
    answer("user.box_key_gift", R"({"attr_box_key": {"box": {"num": 1}, "key": {"num": 0}}, "gift": {"gold": 1}})");
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["box_key"]["key"]["num"].toNumber(), 0);
    frames(2);
    EXPECT_TRUE(awards.empty());
}

}  // namespace
