// The exploration's screens against the local test gateway: the entry page hosted by the wild-area
// hub, the start reply leading to the army pick or the map, the pick's order reaching the server,
// the map's gift and refresh replies, and the page entering by itself after a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "engine/animation/Juggler.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/ExplorationArmy.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "com/pelvan/game/ui/panel/ExplorationTeamScreen.h"
#include "com/pelvan/game/ui/panel/PanelActivityExploration.h"
#include "com/pelvan/game/ui/panel/PanelActivityExplorationMap.h"
#include "com/pelvan/game/ui/panel/PanelMaze.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::ExplorationTeam;
using com::pelvan::game::ui::panel::PanelActivityExploration;
using com::pelvan::game::ui::panel::PanelActivityExplorationMap;
using com::pelvan::game::ui::panel::PanelActivityExplorationSelect;
using com::pelvan::game::ui::panel::PanelActivityExplorationSure;
using com::pelvan::game::ui::panel::PanelMaze;
using com::pelvan::game::ui::panel::rows::ItemExplorationSelect;
using com::pelvan::game::ui::panel::rows::ItemExplorationSelectTeam;
using com::pelvan::game::ui::panel::PanelActivityExplorationMyTeam;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::game::ui::stage::OverlayHooks;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

Value json(const std::string& text) { return platform::Json::parse(text); }

// A dialog's words without their markup: no tags, line breaks as spaces, no marking brackets.
std::string plainWords(const std::string& text) {
    std::string out;
    bool inTag = false;
    // Characters are dropped from a '<' up to the next '>', so "<b>[Go]</b>\nnow" becomes "Go
    // now". A '>' is dropped outside a tag too. Tags do not nest: the first '>' ends the skipping,
    // however many '<' came before it.
    for (const char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag && c != '[' && c != ']') out += c == '\n' ? ' ' : c;
    }
    return out;
}

// The record's exploration, to change in place.
Value exploration() { return GlobalData::s_userData()["exploration"]; }

// Joins the client's real request path to a gateway owned by the fixture, with a player record
// whose numbers the tests count on. Pop-ups go to `pops` and banner words to `banners`, so a test
// sees what a tap led to. A typical step is a tap, then settled() for the answer, then settle()
// for the screens to follow. Much of the state lives in statics, which the constructor fills and
// the destructor puts back.
struct ExplorationGateway : screentest::ScreenFixture {
    // The destructor's body runs before the members go, so the connection is reset while the
    // gateway still exists.
    testing_net::TestGateway gateway;
    std::shared_ptr<LayoutUIPop> pops = std::make_shared<LayoutUIPop>();
    std::vector<std::string> banners;

    // What an earlier test left in the connection and in the request queue is cleared before
    // connecting. The replies and the tables have to be in place before a screen is shown, since
    // the screens read both.
    ExplorationGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        // The clock stands still here, so each repeated order is a tap of its own: the spending
        // guard's window is timed by its own tests.
        SendAndSelect::setSpendGuardForTests(0);
        testing_net::connectTo(gateway);
        // These commands get the default scenario's replies. A test that needs another answer
        // calls gateway.scenario for that one command before the tap that sends it.
        testing_net::serveDefaultReplies(gateway, {"user.exploration_start", "user.exploration_make_army",
                                                   "user.exploration_refresh", "user.exploration_get_reward",
                                                   "user.exploration_opponent", "user.exploration_buy_mode", "user.exploration_relive", "user.get_friends", "user.get_msg"});
        useScenarioConfiguration();
        GlobalData::s_mConfig_ploy_system_simple = Value::newObject();
        GlobalData::s_tempUserLS = 100;   // a leadership limit of 160
        // The levels 12, 20 and 5 differ so that the order of the pick's list can be checked, and
        // the A_2001 hero is there to be left out of it. The army is empty at first, while the
        // last line-up names one hero, so a test can see that line-up being emptied.
        GlobalData::s_userData(json(R"({"uid": "10001", "name": "Wanderer", "lv": 30, "coin": 100, "vip_lv": 0,
            "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 2},
                        "A_1001_3|2": {"id": "A_1001_3|2", "lv": 20, "slv": 2},
                        "A_1001_3|3": {"id": "A_1001_3|3", "lv": 5, "slv": 2},
                        "A_2001_3|4": {"id": "A_2001_3|4", "lv": 30, "slv": 2}},
            "exploration": {"stage": 1, "current_stage_finish": 0, "stage_mode": ["ap", "all", 1.1, 1],
                            "combat_army": ["A_1001_3|1"], "army": {}},
            "records": {"exploration_times": {"refresh_count": 3, "refresh_buy": 0, "relive_buy": 0, "vip_relive": 3,
                                              "mode_buy": 0}}})"));
        // Dialogs get an empty sprite and none of their buttons is pressed, so a step that waits
        // for an "ok" stops there. Tests that need the buttons put their own factory in place of
        // this one.
        GlobalFunction::s_alertFactory = [](const std::string&, const std::string&, auto)
            -> std::shared_ptr<engine::display::DisplayObject> { return std::make_shared<engine::display::Sprite>(); };
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) { pops->closePop(id, std::move(done)); };
        OverlayHooks::get().popWords = [this](const std::string& words, double, double, double) {
            banners.push_back(words);
            return OverlayHooks::Picture();
        };
        ExplorationTeam::resetForTests();
        // The screens the exploration opens go through the game's centre layer.
        game = std::make_shared<com::pelvan::game::Game>();
        // showPanel_Center reaches the screens through the game object, so the game is given the
        // fixture's own screens. Screens opened by the code under test then land where the tests
        // look for them.
        game->mLayoutUICenter = screens;
        GlobalData::s_mGameClassObject = game;
    }
    std::shared_ptr<com::pelvan::game::Game> game;
    ~ExplorationGateway() override {
        GlobalData::s_mGameClassObject.reset();
        pops->clearListener();
        LayoutUIPop::resetForTests();
        OverlayHooks::resetForTests();
        // A factory set by a test can refer to the fixture or, as in the revive test, to a local
        // vector that is gone by now. It is dropped here so that no later dialog calls it.
        GlobalFunction::s_alertFactory = nullptr;
        ExplorationTeam::resetForTests();
        GlobalData::backFromExploration = false;
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    // Runs until no request is waiting in the client's queue. An empty queue counts as done, so
    // this has to come after the step that sends. On a timeout the failure names the number of
    // waiting requests, the first one's method and the gateway's log. Timed steps such as a screen
    // opening 0.1 s later are not covered and need settle() afterwards.
    bool settled() {
        const bool done = zavtest::pumpUntil([] { return SendAndSelect::s_serviceData.empty(); });
        if (!done) ADD_FAILURE() << "pending: " << SendAndSelect::s_serviceData.size() << " " << (SendAndSelect::s_serviceData.empty() ? "" : SendAndSelect::s_serviceData[0].second.sendMethod) << " log: " << gateway.get("/__log");
        return done;
    }
    // The hub on its exploration tab, and the entry page it hosts.
    PanelActivityExploration& entry() {
        // The tab is chosen before the screen is shown, because the hub looks it up while it is
        // being built.
        GlobalData::s_tempMazeSelect = Value("exploration");
        showScreen("panel_maze");
        // Added after the screens, the pop-up layer lies above them. The parent check keeps a
        // layer that is already on the stage where it is.
        if (!pops->parent()) gpu.root().addChild(pops);
        settle(2);
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto* hub = dynamic_cast<PanelMaze*>(router->slot("mPanelMaze").get());
        EXPECT_NE(hub, nullptr);
        auto* page = hub ? dynamic_cast<PanelActivityExploration*>(hub->hostedPanel().get()) : nullptr;
        EXPECT_NE(page, nullptr) << "the hub hosts the entry page";
        return *page;
    }
    // Looks at the last pop-up only. The result is null both when none is open and when the one on
    // top is of another type, so a null check also tells which pop-up covers the others.
    template <class P>
    P* top() {
        return pops->mArr.empty() ? nullptr : dynamic_cast<P*>(pops->mArr.back().get());
    }
    // The map, opened from the entry page as its button opens it with an army formed.
    PanelActivityExplorationMap* openMap(PanelActivityExploration& page) {
        // The handler is called as a tap would call it, with no event. The map comes only after
        // the start reply, hence settled() first and then two steps for the pop-up to be added.
        // Null means that the request stayed open or that something other than the map is on top,
        // for example the pick after a reply with an empty army.
        page.onTRIGGERED_btn(nullptr);
        if (!settled()) return nullptr;
        settle(2);
        return top<PanelActivityExplorationMap>();
    }
    // The dialogs shown from now on, each with its title, words and buttons.
    struct Alert {
        std::string title, info;
        std::optional<com::pelvan::game::ui::panel::AlertButtonGroup> group;
    };
    // Dialogs are kept in the order shown, so a test uses the size to prove that a dialog did or
    // did not come, and the index to pick one.
    std::vector<Alert> alerts;
    // Takes the place of the constructor's factory, so dialogs shown earlier are not in the list.
    // The buttons are only stored: a test answers a dialog by calling `group->ok()` itself.
    void catchAlerts() {
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info, auto group)
            -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back({title, info, group});
            return std::make_shared<engine::display::Sprite>();
        };
    }
    // Collects the children of type Row and sorts them as they are read, top to bottom and then
    // left to right. The port's child order need not follow the positions. Cells at (0,0), (0,80)
    // and (100,0) come out as (0,0), (100,0), (0,80). A null list gives no rows.
    template <class Row>
    static std::vector<std::shared_ptr<Row>> rows(lattice::controls::List* list) {
        std::vector<std::shared_ptr<Row>> out;
        if (!list) return out;
        const auto& port = list->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<Row>(port->getChildAt(i))) out.push_back(row);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
        });
        return out;
    }
    Value log() const { return json(gateway.get("/__log")); }
    // The loop does not stop at the first match, so the latest request of this method wins. If it
    // was not sent, the Value comes back as it was made, without parameters.
    Value lastParams(const std::string& method) const {
        const Value entries = log();
        Value found;
        for (std::size_t i = 0; i < entries.length(); ++i)
            if (entries[i]["method"].toString() == method) found = entries[i]["envelope"]["params"];
        return found;
    }
    // Counts over the gateway's whole log, which includes the requests that entry() and openMap()
    // caused. A test compares with the total and not with the number since its last step. Each
    // comparison adds 1 or 0.
    int sent(const std::string& method) const {
        const Value entries = log();
        int n = 0;
        for (std::size_t i = 0; i < entries.length(); ++i) n += entries[i]["method"].toString() == method;
        return n;
    }
};

TEST_F(ExplorationGateway, WithoutAnArmyThePickAndItsConfirmationSendTheHeroesInTheOrderChosen) {
    // The empty army in this reply is what sends the player to the pick and not to the map.
    gateway.scenario("user.exploration_start", R"({"data": {"army": {}, "stage": 1, "stage_mode": ["ap", "all", 1.1, 1],
        "refresh_count": 3, "mode_buy": 0, "relive_buy": 0, "vip_relive": 3}})");
    PanelActivityExploration& page = entry();
    page.onTRIGGERED_btn(nullptr);
    ASSERT_TRUE(settled());
    settle(5);
    auto* pick = top<PanelActivityExplorationSelect>();
    ASSERT_NE(pick, nullptr) << "no army: the pick opens";
    auto shown = rows<ItemExplorationSelect>(pick->mList.get());
    ASSERT_EQ(shown.size(), 3u) << "the heroes of kind 1 only";
    // The ids are taken from the rows' own data, so the check covers the order on the screen and
    // not the order in the record. With equal slv, the levels 20, 12 and 5 give |2, |1, |3.
    std::vector<std::string> listed;
    for (const auto& row : shown) listed.push_back(row->data()["id"].toString());
    EXPECT_EQ(listed, (std::vector<std::string>{"A_1001_3|2", "A_1001_3|1", "A_1001_3|3"})) << "by power";
    EXPECT_FALSE(GlobalData::s_userData()["avatars"]["A_1001_3|2"].has("status")) << "the rows show copies";

    // Two chosen: the confirmation does not open.
    shown[2]->onTRIGGERED(nullptr);
    shown[0]->onTRIGGERED(nullptr);
    pick->onTRIGGERED_btn(nullptr);
    // The same pick still being on top shows that two heroes are not enough and that the refusal
    // left the pop-up open.
    EXPECT_EQ(top<PanelActivityExplorationSelect>(), pick);
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back(), text(90573));
    // Dropping one and choosing it again puts it last.
    shown[2]->onTRIGGERED(nullptr);
    shown[1]->onTRIGGERED(nullptr);
    shown[2]->onTRIGGERED(nullptr);
    // After the first two taps the choice was |3, |2. Dropping |3 left |2, then |1 and |3 were
    // added, which makes three: |2, |1, |3.
    EXPECT_EQ(PanelActivityExplorationSelect::_selectNum, 3);
    pick->onTRIGGERED_btn(nullptr);
    settle(2);
    auto* sure = top<PanelActivityExplorationSure>();
    ASSERT_NE(sure, nullptr);
    EXPECT_EQ(sure->row, 1);
    sure->confirm();
    ASSERT_TRUE(settled());
    const Value params = lastParams("user.exploration_make_army");
    // This is the order of choosing, kept through the confirmation. Had the dropped hero kept his
    // old place, |3 would stand first.
    EXPECT_EQ(platform::Json::stringify(params["aids"]), R"(["A_1001_3|2","A_1001_3|1","A_1001_3|3"])");
    // The default reply names a hero that was not among the three sent. Finding him in the record
    // proves that the army comes from the answer and not from the local choice.
    EXPECT_EQ(GlobalData::s_userData()["exploration"]["army"]["A_1301_3|2"]["id"].toString(), "A_1301_3|2")
        << "the server's army stored with its keys";
    settle(2);
    // Checked before the 0.1 s are over. Later the map would be open and the list no longer empty.
    EXPECT_TRUE(pops->mArr.empty()) << "every pop-up closed";
    settle(30);
    ASSERT_NE(top<PanelActivityExplorationMap>(), nullptr) << "the map 0.1 s later";
    EXPECT_EQ(pops->mArr.size(), 1u);
}

TEST_F(ExplorationGateway, WithAnArmyTheMapOpensAtOnceAndItsGiftRepliesNeverMissANode) {
    exploration().set("current_stage_finish", 1);
    auto* map = openMap(entry());
    ASSERT_NE(map, nullptr);
    // Opening the map also fills the table of heroes to choose from, keyed by id and with the id
    // written into the entry.
    EXPECT_EQ(GlobalData::s_exploration_select_avatar["A_1001_3|1"]["id"].toString(), "A_1001_3|1");
    EXPECT_EQ(map->freshNum, 3);
    // Each stage has two nodes, a battle and then its gift: stage s has its battle at node 2s - 1
    // and its gift at node 2s. The arrays count from 0, so node n is element n - 1.
    EXPECT_EQ(map->mPart_arr.size(), 20u) << "ten stages";

    // Stage 3: the gift of stage 2 opens with its marker, the next battle loses its tint.
    exploration().set("stage", 2);
    exploration().set("current_stage_finish", 1);
    // The reply's stage 3 means that stage 2 is done. Its gift is node 4, element 3, and the
    // battle of stage 3 is node 5, element 4.
    gateway.scenario("user.exploration_get_reward", R"({"data": {"stage": 3, "current_stage_finish": 0}})");
    map->pressNode("giftname_4");
    ASSERT_TRUE(settled());
    settle(2);
    EXPECT_NE(map->mSign_arr[3], nullptr) << "node 4 marked";
    EXPECT_EQ(map->mPart_arr[4]->color(), 0xFFFFFFu) << "node 5 untinted";
    ASSERT_NE(map->mGuideSpr, nullptr);
    EXPECT_EQ(map->mGuideSpr->x(), map->mPart_arr[4]->x()) << "the guide on node 5";
    EXPECT_EQ(map->mGuideSpr->y(), map->mPart_arr[4]->y());
    // Stage 1 and stage M + 2 name no gift node: nothing is swapped, the record is stored.
    for (const int stage : {1, 12}) {
        // The record goes back to stage 1 on both passes, because the pass before has stored its
        // reply's stage. A reply of stage s opens the gift of stage s - 1, node 2(s - 1). Stage 1
        // gives node 0 and stage 12 gives node 22, both outside the 20 nodes.
        exploration().set("stage", 1);
        exploration().set("current_stage_finish", 1);
        gateway.scenario("user.exploration_get_reward",
                         R"({"data": {"stage": )" + std::to_string(stage) + R"(, "current_stage_finish": 0}})");
        // A copy of the pointers, not of the nodes. If a node were swapped for a new object, the
        // comparison after the reply would differ at that element.
        const auto before = map->mPart_arr;
        map->pressNode("giftname_2");
        ASSERT_TRUE(settled());
        settle(2);
        EXPECT_EQ(GlobalData::s_userData()["exploration"]["stage"].toNumber(), stage);
        EXPECT_EQ(map->mPart_arr, before) << stage;
    }
}

TEST_F(ExplorationGateway, ARefreshClosesEveryPopUpAndEmptiesTheLastLineUp) {
    PanelActivityExploration& page = entry();
    auto* map = openMap(page);
    ASSERT_NE(map, nullptr);
    // A second pop-up over the map, so that the refresh has more than its own screen to close.
    GlobalFunction::showPanel_Center("exploration_select", false, true);
    settle(2);
    ASSERT_EQ(pops->mArr.size(), 2u);
    map->freeFresh();
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_TRUE(pops->mArr.empty());
    // The record started with one hero in the line-up, so a length of 0 is the refresh's doing.
    EXPECT_EQ(GlobalData::s_userData()["exploration"]["combat_army"].length(), 0u);
    EXPECT_EQ(GlobalData::s_userData()["records"]["exploration_times"]["refresh_count"].toNumber(), 2);
    // The expected words are built from the language text itself: the two characters "@0" give way
    // to the count, which fell from 3 to 2.
    EXPECT_EQ(page.mFresh_num->text(), text(90560).replace(text(90560).find("@0"), 2, "2"))
        << "the entry page shows the refreshes left";
}

TEST_F(ExplorationGateway, AfterAFightThePageEntersByItselfOnce) {
    GlobalData::backFromExploration = true;
    auto page = std::make_shared<PanelActivityExploration>();
    // The page is put on the stage by itself, without the hub. The flag was set beforehand, so the
    // page finds it when it is built.
    gpu.root().addChild(page);   // built now
    gpu.root().addChild(pops);
    // Four steps stay short of the 0.1 s and the next four pass it. The checks between them catch
    // a page that enters at once.
    settle(4);
    EXPECT_TRUE(GlobalData::backFromExploration) << "not before 0.1 s";
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty()) << "nothing sent yet";
    settle(4);
    EXPECT_FALSE(GlobalData::backFromExploration) << "cleared once it entered";
    ASSERT_TRUE(settled());
    settle(30);
    // Exactly one request: with the flag cleared on entering, the page does not start the campaign
    // a second time.
    EXPECT_EQ(sent("user.exploration_start"), 1);
    EXPECT_NE(top<PanelActivityExplorationMap>(), nullptr) << "the start reply led on";
    page->removeFromParent(true);
}



// The way back from an exploration fight: the root asks for the hub the fight was asked from,
// which the router still holds as its current screen; the hub is built anew on its exploration
// tab, and its entry page starts the campaign again by itself.
TEST_F(ExplorationGateway, BackFromAFightTheHubIsBuiltAgainAndTheCampaignGoesOn) {
    entry();
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    // Held as a shared pointer on purpose. The old hub stays alive until the end of the test, so a
    // new hub cannot get the same address and the comparison of pointers means what it says.
    const auto hubBefore = router->slot("mPanelMaze");
    ASSERT_EQ(screens->mCurrPanel, "panel_maze");
    // The root on the stage, as the screens find it after start-up: the battle's end puts the
    // screens' layer back into it.
    game->removeEventListeners(engine::events::Event::ADDED_TO_STAGE);
    // With its listeners for being added taken off, the game joins the stage without running what
    // they would start.
    gpu.root().addChild(game);
    // The fight's reply marked the way back; the battle leaves the stage.
    GlobalData::s_combatType = 4;
    GlobalData::backFromExploration = true;
    engine::events::Event back(com::pelvan::game::events::MainEvent::STAGE_UI);
    // Called directly, as the battle's end would do it through the event. The flag has to be set
    // before this, since the hub built from here hosts the page that reads it.
    game->onSTAGE(&back, Value::null());
    settle(10);
    ASSERT_TRUE(settled());
    settle(30);
    const auto hubAfter = router->slot("mPanelMaze");
    EXPECT_NE(hubAfter, nullptr);
    EXPECT_NE(hubAfter.get(), hubBefore.get()) << "the hub is built anew";
    EXPECT_EQ(hubAfter ? hubAfter->parent() : nullptr, screens.get()) << "and shown";
    EXPECT_FALSE(GlobalData::backFromExploration);
    EXPECT_EQ(sent("user.exploration_start"), 1) << "the campaign is asked for again";
    EXPECT_NE(top<PanelActivityExplorationMap>(), nullptr) << "the start reply leads on to the map";
    // The fixture's destructor does not touch this static, so the test sets it back itself.
    GlobalData::s_combatType = 0;
}

TEST_F(ExplorationGateway, TheRefreshAsksFirstAndLooksAtTheCoinsOnlyWhenItCosts) {
    catchAlerts();
    auto* map = openMap(entry());
    ASSERT_NE(map, nullptr);
    // At the very start: the question, and 0.1 s after its "ok" the price, whatever the coins.
    exploration().set("stage", 1);
    exploration().set("current_stage_finish", 0);
    { Value user = GlobalData::s_userData(); user.set("coin", 0); }
    // Stage 1 with nothing finished is the case where the price is asked for as well. The coins
    // are 0, which shows that they are not looked at up to this point.
    map->pressRefresh();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, text(90589));
    ASSERT_TRUE(alerts[0].group && alerts[0].group->ok);
    alerts[0].group->ok();
    // The second dialog waits for its 0.1 s after the "ok". The eight steps that follow are enough
    // for it.
    EXPECT_EQ(alerts.size(), 1u) << "not at once";
    settle(8);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].title, text(90619));
    EXPECT_EQ(sent("user.exploration_refresh"), 0) << "nothing sent before the price's ok";
    // Later, with no free refresh left and one coin short: the coins dialog, nothing sent.
    exploration().set("stage", 2);
    Value times = GlobalData::s_userData()["records"]["exploration_times"];
    // `times` refers to the record's own object, so this and the later set change what the map
    // reads. One refresh bought uses up the free one, and at a price of 100 the 99 coins are one
    // too few.
    times.set("refresh_buy", 1);
    { Value user = GlobalData::s_userData(); user.set("coin", 99); }
    map->pressRefresh();
    ASSERT_EQ(alerts.size(), 3u);
    // The dialog is told apart by being neither the price nor the free question, so the test does
    // not depend on its own title.
    EXPECT_NE(alerts[2].title, text(90619));
    EXPECT_NE(alerts[2].title, text(90589));
    settle(10);
    EXPECT_EQ(sent("user.exploration_refresh"), 0);
    // A free one left: its question's "ok" sends the refresh.
    times.set("refresh_buy", 0);
    map->pressRefresh();
    ASSERT_EQ(alerts.size(), 4u);
    EXPECT_EQ(alerts[3].title, text(90589));
    // Here the "ok" sends the request itself, with no second dialog between.
    alerts[3].group->ok();
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("user.exploration_refresh"), 1);
}


// The counts and the price the refresh reads are whole numbers: one that is missing or no number
// is 0 (no refresh bought, none free, no price, none left), and a huge one is no negative count.
TEST_F(ExplorationGateway, TheRefreshReadsAMissingCountOrPriceAsNone) {
    catchAlerts();
    auto* map = openMap(entry());
    ASSERT_NE(map, nullptr);
    exploration().set("stage", 2);
    { Value user = GlobalData::s_userData(); user.set("coin", 500); }
    // Names the global function in full because the fixture's own `text` would be found first.
    // This one passes on the values for the placeholders.
    const auto words = [](int id, auto... args) { return com::pelvan::game::global::text(id, args...); };
    const std::string free = words(90589), paid = words(90619);
    // A refresh is free while the number bought is below the table's free count. No count bought
    // gives 0 < 1, free. No free count gives 0 < 0, paid. A bought count of 1e10 does not fit a
    // 32-bit int, and a conversion that wrapped to a negative number would make it look free. A
    // missing price shows as 0 in the paid question.
    const struct {
        const char* what;
        const char* bought;        // the record's refresh_buy as JSON; empty for none
        const char* freeCount;     // the table's refresh_num
        const char* price;         // the table's refresh_price
        std::string title, info;
    } cases[] = {
        {"none bought yet", "", "1", "100", free, words(90616)},
        {"a count that is no number", R"("many")", "1", "100", free, words(90616)},
        {"a null count", "null", "1", "100", free, words(90616)},
        {"a huge count", "1e10", "1", "100", paid, words(90618, 100)},
        {"no free refreshes in the table", "0", "", "100", paid, words(90618, 100)},
        {"no price in the table", "1", "1", "", paid, words(90618, 0)},
    };
    Value times = GlobalData::s_userData()["records"]["exploration_times"];
    Value cfg = GlobalData::s_mConfig_simple["explore"];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty string removes the key, while "null" stores a null, so a missing value and a
        // null one are separate cases. `table` is passed by value but still refers to the same
        // object, so the record and the configuration are changed.
        const auto put = [](Value table, const char* key, const char* json) {
            if (*json) table.set(key, platform::Json::parse(json));
            else table.remove(key);
        };
        // All three values are written on every pass, so a case does not inherit a value or a
        // missing key from the one before.
        put(times, "refresh_buy", c.bought);
        put(cfg, "refresh_num", c.freeCount);
        put(cfg, "refresh_price", c.price);
        alerts.clear();
        map->pressRefresh();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, c.title);
        // Both sides lose their markup, brackets and line breaks, so the check is about the words
        // and the numbers in them and not about how the dialog decorates them.
        EXPECT_EQ(plainWords(alerts[0].info), plainWords(c.info));
    }
    EXPECT_EQ(sent("user.exploration_refresh"), 0) << "nothing sent before a question's ok";

    // Start data without a count: no refresh left, told as 0.
    Value start = GlobalData::s_exploration_data;
    // `start` refers to the shared start data, so the key is gone for the map built next. The map
    // opened earlier has already read its count, which is why a new one is made.
    start.remove("refresh_count");
    auto again = std::make_shared<PanelActivityExplorationMap>();
    gpu.root().addChild(again);
    settle(1);
    EXPECT_EQ(again->freshNum, 0);
    ASSERT_TRUE(again->mFresh_txt);
    EXPECT_EQ(again->mFresh_txt->text(), words(90560, 0));
    again->removeFromParent();
}

TEST_F(ExplorationGateway, AClosedMapStillStoresItsGiftAndARemovedPageHearsNoEvent) {
    auto page = std::make_shared<PanelActivityExploration>();
    gpu.root().addChild(page);
    gpu.root().addChild(pops);
    settle(1);
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_exploration_fresh_stage", false, json(R"({"stage": 7})"));
    EXPECT_EQ(page->mSchedule_spr ? 1 : 0, 1);
    page->removeFromParent(true);
    // Neither event reaches the removed page.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_exploration_fresh_count", false,
                                                      json(R"({"refresh_count": 1, "stage": 2})"));
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_exploration_fresh_stage", false, json(R"({"stage": 3})"));
    EXPECT_EQ(page->mFresh_num, nullptr);

    // The gift asked for, the map closed before the answer: the record still moves on.
    GlobalData::s_exploration_data = json(R"({"refresh_count": 2})");
    exploration().set("stage", 1);
    exploration().set("current_stage_finish", 1);
    // The map is opened directly, without a start request, so the start data with its refresh
    // count has to be set before this line.
    GlobalFunction::showPanel_Center("exploration_select_game", false, true);
    settle(2);
    auto* map = top<PanelActivityExplorationMap>();
    ASSERT_NE(map, nullptr);
    map->pressNode("giftname_2");
    // Closed before settled() lets the answer in. From here on the test looks only at the record
    // and no longer uses `map`.
    map->onCLOSE_PANEL_SELF();
    ASSERT_TRUE(settled());
    settle(10);
    EXPECT_EQ(GlobalData::s_userData()["exploration"]["stage"].toNumber(), 2) << "the default reply's stage";
}

// The team screen on an opponent, with an army of four heroes of kind 1 and the last line-up.
struct ExplorationTeamScreen : ExplorationGateway {
    // Stores the army and the line-up first, because the screen reads both when it opens. The
    // fourth hero has no health and serves the revive. `lineUp` is a JSON array whose position is
    // the slot, with null for an empty one: ["a", null, "b"] fills the slots 0 and 2.
    PanelActivityExplorationMyTeam& open(const char* lineUp) {
        Value ex = exploration();
        ex.set("army", json(R"({"A_1001_3|1": {"lv": 20, "slv": 2, "current_hp": 800, "max_hp": 800},
                                "A_1001_3|2": {"lv": 15, "slv": 2, "current_hp": 700, "max_hp": 800},
                                "A_1001_3|3": {"lv": 10, "slv": 2, "current_hp": 600, "max_hp": 800},
                                "A_1001_3|4": {"lv": 5, "slv": 2, "current_hp": 0, "max_hp": 800}})"));
        ex.set("combat_army", json(lineUp));
        // Without the hub nothing has put the pop-up layer on the stage yet, so the home screen is
        // shown first and the layer goes above it.
        if (!pops->parent()) {
            showScreen("center_main");
            gpu.root().addChild(pops);
        }
        GlobalFunction::showPanel_Center("exploration_myteam", false, true,
                                         json(R"({"name": "Sand Raider", "power": 1450, "is_npc": true,
                                                  "army": [["A_2001_3", 10, 2, 0, 0, 0, 0, 500]]})"));
        settle(20);
        auto* team = top<PanelActivityExplorationMyTeam>();
        EXPECT_NE(team, nullptr);
        return *team;
    }
    // Searches the list afresh on each call, so after the list is rebuilt it finds the new cell
    // and not the old one. Null when the list has no cell for this id.
    std::shared_ptr<ItemExplorationSelectTeam> cell(PanelActivityExplorationMyTeam& team, const std::string& id) {
        for (const auto& row : rows<ItemExplorationSelectTeam>(team.mList.get()))
            if (row->data()["id"].toString() == id) return row;
        return nullptr;
    }
    // An empty slot reads "-", so a check compares plain strings and needs no null test of its
    // own.
    static std::string at(PanelActivityExplorationMyTeam& team, int slot) {
        return team.figureAt(slot) ? team.figureAt(slot)->id() : "-";
    }
};

TEST_F(ExplorationTeamScreen, TheLastLineUpComesBackInItsSlotsAndAFourthHeroIsRefused) {
    PanelActivityExplorationMyTeam& team = open(R"(["A_1001_3|1", null, "A_1001_3|3"])");
    EXPECT_EQ(at(team, 0), "A_1001_3|1");
    EXPECT_EQ(at(team, 1), "-");
    EXPECT_EQ(at(team, 2), "A_1001_3|3");
    ASSERT_EQ(team.mOppAvt_arr.size(), 1u) << "one opponent figure, two numbered cards";
    // The opponent's entry ends in 0, 500. Counted from 0, element 6 is the health left and
    // element 7 the full health, which makes a ratio of 0.
    EXPECT_EQ(team.mOppAvt_arr[0]->maxHp(), 500) << "a computer opponent's health at elements 6 and 7";
    EXPECT_LE(team.mOppAvt_arr[0]->hpRatio(), 0);
    // The next tapped hero fills the middle slot.
    cell(team, "A_1001_3|2")->onTRIGGERED(nullptr);
    settle(10);
    EXPECT_EQ(at(team, 1), "A_1001_3|2");
    EXPECT_TRUE(cell(team, "A_1001_3|2")->selected());
    // A fourth (the fallen hero is the cell's business: a tap offers the revive instead).
    Value army = exploration()["army"];
    army.set("A_1001_3|5", json(R"({"lv": 1, "slv": 1})"));
    banners.clear();
    team.onSELECT_AVATAR_DATA(nullptr);
    GlobalData::s_mEventDispatcher->dispatchEventWith("select_exploration_select_avatar", false,
                                                      json(R"({"data": "A_1001_3|5", "isSelect": false, "self_power": 9})"));
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back(), text(90574));
    // The middle hero out through his figure's cell; the slot is free at once.
    cell(team, "A_1001_3|2")->changeStatus();
    // Read with no settle() before it: the slot has to be free as soon as the cell changes,
    // without waiting for the figure to leave.
    EXPECT_EQ(at(team, 1), "-");
    EXPECT_FALSE(cell(team, "A_1001_3|2")->selected());
    team.press(PanelActivityExplorationMyTeam::GO_BTN_NAME);
    // The null keeps the middle place. Without it the third hero would move up to slot 1.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_exploration_team_avtId_arr), R"(["A_1001_3|1",null,"A_1001_3|3"])");
}

TEST_F(ExplorationTeamScreen, ALineUpNamingThreeHeroesWithOneNotShownPlacesNoFourthFigure) {
    PanelActivityExplorationMyTeam& team = open(R"(["A_1001_3|1", "A_1001_3|2", "A_1001_3|9"])");
    EXPECT_EQ(at(team, 0), "A_1001_3|1");
    EXPECT_EQ(at(team, 1), "A_1001_3|2");
    EXPECT_EQ(at(team, 2), "-") << "no cell shows the third";
    banners.clear();
    auto third = cell(team, "A_1001_3|3");
    ASSERT_NE(third, nullptr);
    // Two figures stand, but the line-up names three heroes, and |9 counts although he is not in
    // the army. A tap on another hero is therefore refused with the same banner as a full team.
    third->onTRIGGERED(nullptr);
    settle(10);
    EXPECT_EQ(at(team, 2), "-") << "no slot for him: no figure";
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back(), text(90574));
    EXPECT_FALSE(third->selected()) << "the cell's tag taken back";
    // The go button with nobody placed only shows its banner.
    cell(team, "A_1001_3|1")->changeStatus();
    cell(team, "A_1001_3|2")->changeStatus();
    banners.clear();
    team.press(PanelActivityExplorationMyTeam::GO_BTN_NAME);
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back(), text(90607));
}

TEST_F(ExplorationTeamScreen, AFreeReRollGoesAtOnceAndKeepsTheTeamInItsSlots) {
    PanelActivityExplorationMyTeam& team = open(R"(["A_1001_3|2"])");
    EXPECT_EQ(team._payGold, 0);
    EXPECT_FALSE(team.mGlodSpend_spr->visible()) << "no re-roll bought: the free note";
    EXPECT_TRUE(team.mFreshInfo_txt->visible());
    team.press(PanelActivityExplorationMyTeam::FRESH_BTN_NAME);
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(sent("user.exploration_buy_mode"), 1) << "free: no question";
    // The record began with "ap" here, so "crit" can only come from the reply. The index is
    // written as a size_t because a plain 0 could also convert to a null pointer and be taken for
    // a text key.
    EXPECT_EQ(GlobalData::s_userData()["exploration"]["stage_mode"][std::size_t{0}].toString(), "crit");
    EXPECT_EQ(team._payGold, 30) << "one bought: 1 x 10 + 20";
    EXPECT_TRUE(team.mGlodSpend_spr->visible());
    EXPECT_EQ(at(team, 0), "A_1001_3|2") << "the rebuilt list places the team again";
    // A cell the list makes again for a placed hero takes over its figure's touches.
    ASSERT_NE(cell(team, "A_1001_3|2"), nullptr);
    // Giving a second cell the same hero's data is enough to hand the figure over. The figure
    // holds its cell weakly, so `again` has to stay alive here for lock() to return it.
    auto again = std::make_shared<ItemExplorationSelectTeam>();
    again->setData(cell(team, "A_1001_3|2")->data());
    EXPECT_EQ(team.figureAt(0)->item.lock(), again);
    EXPECT_EQ(at(team, 0), "A_1001_3|2") << "and the hero keeps his slot";
    EXPECT_GT(team.mBuff_spr->scaleX(), 1) << "the banner pulses";
    settle(80);
    EXPECT_NEAR(team.mBuff_spr->scaleX(), 1, 1e-6) << "and comes back within 1.2 s";
    EXPECT_TRUE(team.mOppAvt_arr[0]->hasArrow()) << "a modifier of every side touches the opponent too";
}


TEST_F(ExplorationTeamScreen, AFallenHeroIsRevivedForItsPrice) {
    gateway.scenario("user.exploration_relive", R"({"data": {"aid": "A_1001_3|4", "vip_relive": 2, "relive_buy": 3,
        "info": {"lv": 5, "slv": 2, "current_hp": 800, "max_hp": 800}}})");
    std::vector<std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>> groups;
    // Replaces the fixture's factory and keeps only the buttons. It refers to a local of this
    // test, which is why the destructor must drop it.
    GlobalFunction::s_alertFactory = [&groups](const std::string&, const std::string&, auto group)
        -> std::shared_ptr<engine::display::DisplayObject> {
        groups.push_back(group);
        return std::make_shared<engine::display::Sprite>();
    };
    GlobalData::s_exploration_select_avatar = json(R"({"A_1001_3|4": {"current_hp": 0}})");
    // With an empty line-up the slots start free, so a hero in slot 0 later on could only come
    // from the tap.
    PanelActivityExplorationMyTeam& team = open("[]");
    auto fallen = cell(team, "A_1001_3|4");
    ASSERT_NE(fallen, nullptr);
    EXPECT_TRUE(fallen->quad()) << "no health: the dead marker";
    // No revive left: a banner, no question.
    Value times = GlobalData::s_userData()["records"]["exploration_times"];
    times.set("vip_relive", 0);
    banners.clear();
    fallen->onTRIGGERED(nullptr);
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back(), text(90613));
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(at(team, 0), "-") << "a fallen hero's tap places nobody";
    // Two bought at [50, 100]: 200 coins; with 200 the question, its ok sends the revive.
    times.set("vip_relive", 3);
    times.set("relive_buy", 2);
    { Value user = GlobalData::s_userData(); user.set("coin", 200); }
    // The coins equal the price, 200 against 200. The question still comes, so having exactly
    // enough is enough.
    fallen->onTRIGGERED(nullptr);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_TRUE(groups[0] && groups[0]->ok);
    groups[0]->ok();
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(lastParams("user.exploration_relive")["aid"].toString(), "A_1001_3|4");
    EXPECT_FALSE(fallen->quad()) << "the marker goes";
    EXPECT_EQ(banners.back(), text(90614));
    EXPECT_EQ(GlobalData::s_userData()["exploration"]["army"]["A_1001_3|4"]["current_hp"].toNumber(), 800);
    // The entry began with only a health of 0 and no id. The reply has no id inside its "info"
    // either, so the id is filled in when the revived hero is stored.
    EXPECT_EQ(GlobalData::s_exploration_select_avatar["A_1001_3|4"]["id"].toString(), "A_1001_3|4");
    // Read through the handle taken before the request. It shows the reply's 3, so the record's
    // counts are updated in place and not replaced by a new object.
    EXPECT_EQ(times["relive_buy"].toNumber(), 3);
}

}  // namespace
