// The naming pop-up against the local test gateway: one random name asked for in the game's
// language and shown in the native input (placed in device pixels), the first focus emptying the
// input, the local checks that send nothing, the creation request with the name first and the
// hero chosen last, and the accepted reply: the record's name, heroes and team are the reply's,
// the game's screens are built and the input is gone. Replies of the wrong shape change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelPopSelectName.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/display/Scale3Image.h"
#include "native/text/NativeText.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/text/StageText.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextFormat.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::Game;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelPopSelectName;
using platform::Value;

// Stands in for the game's dialog manager with a single public slot. Opening replaces what was
// there and ignores the flag, and closing empties it. Tests also write the slot directly, to put a
// dialog over the input or take it away without any touch.
class OneDialog : public com::pelvan::game::GameHooks::PopUpContentManager {
public:
    std::shared_ptr<engine::display::DisplayObject> getContent() const override { return content; }
    void close() override { content.reset(); }
    void openOne(const std::shared_ptr<engine::display::DisplayObject>& c, bool) override { content = c; }
    std::shared_ptr<engine::display::DisplayObject> content;
};

// Opens the naming pop-up inside a recording engine while the gateway answers its requests. Engine
// frames and network replies advance separately: frames() moves the display, waitForAnswers()
// pumps until replies have come. SetUp already opens one pop-up, so each test starts with its
// request for a random name under way, and that reply counts as the first answer.
class NamingGatewayTest : public testing_net::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        rec.engine->start();
        // Controls take their text renderer from this factory, so it is replaced before any of
        // them is built. TearDown puts the earlier one back.
        lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<paneltest::FormatLabel>(); };
        serveDefaultReplies({"user.get_uname", "user.init_user"});
        MainConfig::s_gameLanguage = "tw";

        // The deleter does nothing because the recording engine owns the object; the global
        // pointer only borrows it and must not free it.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_assetManager = assets;
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_mStage_Engine_h = 2;   // two device pixels per layout unit
        for (const char* name : {"UI_bg_9slice_1_0000", "UI_bg_9slice_2_0000", "UI_bg_9slice_3_0000", "UI_btn_9slice_0000",
                                 "UI_bg_9slice_7_0000", "UI_bg_9slice_6_0000", "UI_btn_normalFun_0000", "png_bg_ui",
                                 "ui_img_index_bg", "guideClick0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(200, 120, 0xFF808080));
        // The last text is a template: @0 takes the refused name and @1 the reason, so a notice
        // for "Al dren" holds both the quoted name and E-SPACE.
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"90011", "E-EMPTY"}, {"10012", "E-LENGTH"}, {"90123", "E-SPACE"}, {"90122", "E-WORD"},
                 {"99305", "\"@0\" refused. @1"}})
            GlobalLanguageStr::setText(id, text);
        // Keeps the text of each notice for the tests and hands back an empty sprite, which is
        // enough to occupy the dialog slot.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto) {
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
        // The record starts with no name, heroes or team, so whatever a test later finds in them
        // was written by a reply.
        GlobalData::s_mUserData = Value::newObject({{"uid", "10001"}, {"name", ""}, {"lv", 1},
                                                   {"avatars", Value::newObject()}, {"team", Value::newArray()}});
        GlobalData::s_mInitAvatarID = Value("A_1001_3");

        game = std::make_shared<Game>();
        GlobalData::s_mGameClassObject = game;
        // Set so that the tests can tell the two outcomes of a creation apart: an accepted one
        // clears this layer, a refused one leaves it.
        game->mLayoutUIService = std::make_shared<com::pelvan::game::ui::stage::LayoutUIService>();
        game->mLayoutUIPop = pops;
        game->mPopUpContentManager = dialogs;
        com::pelvan::game::ui::stage::LayoutUIPop::_effect = false;
        rec.stage->addChild(pops);
        pop = std::make_shared<PanelPopSelectName>();
        // The pop-up has to be given the id it was opened under, since opening returns the id and
        // the caller stores it.
        pop->mPop_currID = game->openPopForPanel(pop);
        // The native input does not exist right after construction; it is there once the pop-up
        // has been placed, which the two frames allow for. Every test uses it, so SetUp stops here
        // without it.
        frames(2);
        ASSERT_TRUE(pop->nt) << "the pop-up was placed and built its input";
    }
    void TearDown() override {
        // The input hangs on the host's stage root, outside the engine's display list, so removing
        // the stage's children below does not take it away. The null check covers a SetUp that
        // stopped early.
        if (pop && pop->nt) pop->nt->removeFromParent();
        pops->clearListener();
        rec.stage->removeChildren(0, -1, true);
        pop.reset();
        game.reset();
        GlobalData::s_mGameClassObject.reset();
        com::pelvan::game::ui::stage::LayoutUIPop::resetForTests();
        lattice::core::LatticeControl::defaultTextRendererFactory = previousFactory;
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        GatewayTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rec.engine->advanceTime(1.0 / 60);
    }
    // The count runs from the start of the test, not from the last call: after the opening name,
    // the answer to a second request is awaited with 2.
    bool waitForAnswers(int count) {
        return zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) >= count; });
    }
    // The requests the gateway received: method and params without the action id.
    std::vector<std::string> requests() {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < log.length(); ++i) {
            Value params = Value::newObject();
            // The action id is left out so that requests compare as fixed strings. The other
            // params keep the order they were sent in, so a comparison checks that order too.
            for (const auto& [k, v] : log[i]["envelope"]["params"].object()->members())
                if (k != "actionID") params.set(k, v);
            out.push_back(log[i]["envelope"]["method"].toString() + " " + platform::Json::stringify(params));
        }
        return out;
    }
    // Raises the button's event directly, so neither the touch position nor anything lying over
    // the button matters.
    void press(const std::shared_ptr<com::pelvan::game::ui::element::ZAV_Scale9Button>& button) {
        button->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    // Only the event is sent, which is what the pop-up's handling of focus listens for.
    void focus() { pop->nt->stageText().dispatchEventWith(platform::events::Event::FOCUS_IN); }

    zavtest::RecordingEngine rec;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<com::pelvan::game::ui::stage::LayoutUIPop> pops = std::make_shared<com::pelvan::game::ui::stage::LayoutUIPop>();
    std::shared_ptr<Game> game;
    std::shared_ptr<OneDialog> dialogs = std::make_shared<OneDialog>();
    std::shared_ptr<PanelPopSelectName> pop;
    std::vector<std::string> alerts;
    // Read when the fixture is constructed, before SetUp replaces the factory, so this holds the
    // one to restore.
    lattice::core::LatticeControl::TextRendererFactory previousFactory =
        lattice::core::LatticeControl::defaultTextRendererFactory;
};

TEST_F(NamingGatewayTest, OpeningAsksForOneNameInTheGamesLanguageAndShowsItInTheInput) {
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(requests(), (std::vector<std::string>{R"(user.get_uname {"lan_type":"tw"})"}));
    // The name in the gateway's default reply.
    EXPECT_EQ(pop->nt->text(), "Aldren");
    EXPECT_EQ(pop->y(), 50) << "placed near the top";
    // In device pixels: the input background's top on the screen plus 10, the native stage's width.
    EXPECT_EQ(pop->nt->parent(), &rec.host.stageRoot());
    // The sum is in layout units and is doubled for the two device pixels per unit: a background
    // at y 100 in a pop-up at 50 puts the input at (100 + 50 + 10) * 2 = 320.
    EXPECT_EQ(pop->nt->y(), std::trunc((pop->_mBg_input->y() + 50 + 10) * 2));
    EXPECT_EQ(pop->nt->width(), rec.host.stageWidth());
}

TEST_F(NamingGatewayTest, TheFirstFocusEmptiesTheInputLaterOnesKeepIt) {
    ASSERT_TRUE(waitForAnswers(1));
    focus();
    EXPECT_EQ(pop->nt->text(), "");
    // A second random name fills the input again, so the next focus has something it could wrongly
    // empty.
    press(pop->mBtn_random);
    ASSERT_TRUE(waitForAnswers(2));
    EXPECT_EQ(pop->nt->text(), "Aldren");
    focus();
    EXPECT_EQ(pop->nt->text(), "Aldren");
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(NamingGatewayTest, RefusedNamesShowTheirTextAndSendNothing) {
    ASSERT_TRUE(waitForAnswers(1));
    struct Case {
        std::string name;
        const char* text;
        int characters;
    };
    // "Al dren" has seven characters and is refused for its space, not its length. The last name
    // repeats one three-byte UTF-8 character nine times: 27 bytes, but the selection must end at
    // 9, as it counts characters.
    const Case cases[] = {{"", "E-EMPTY", 0},
                          {"A", "E-LENGTH", 1},
                          {"Al dren", "E-SPACE", 7},
                          {"\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d\xe5\x90\x8d",
                           "E-LENGTH", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        pop->nt->setText(c.name);
        press(pop->mBtn_enterGame);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(c.text), std::string::npos) << alerts[0];
        EXPECT_EQ(pop->nt->text(), c.name) << "the input keeps the name";
        // An empty name leaves nothing to select.
        if (c.characters > 0) {
            // Selected whole, so that the next name typed replaces it rather than runs on from it.
            EXPECT_EQ(std::min(pop->nt->selectionAnchorIndex(), pop->nt->selectionActiveIndex()), 0);
            // The anchor may be at either end of the selection, so the smaller and larger index
            // are compared, not the anchor and the active end.
            EXPECT_EQ(std::max(pop->nt->selectionAnchorIndex(), pop->nt->selectionActiveIndex()), c.characters);
        }
    }
    // Gives a request that was wrongly queued the chance to leave before the gateway's log is
    // read.
    platform::MainLoop::step(nullptr);
    EXPECT_EQ(requests().size(), 1u) << "only the random name was asked for";
}

// The input is hidden while a notice stands over it: the notice of a refused name names it (as
// typed, brackets and markup included), and once the notice closes the input takes the keys again
// with the name selected whole, so the first key typed replaces it.
TEST_F(NamingGatewayTest, ARefusedNameIsNamedInItsNoticeAndTheInputTakesTheKeysWhenItCloses) {
    ASSERT_TRUE(waitForAnswers(1));
    int focused = 0;
    // Counts how often the input gains focus, so that taking the keys once can be told from taking
    // them on every frame.
    pop->nt->stageText().addEventListener(platform::events::Event::FOCUS_IN, [&](platform::events::Event&) { ++focused; });
    for (const char* name : {"Al dren", "(A) <b>&"}) {
        SCOPED_TRACE(name);
        alerts.clear();
        focused = 0;
        pop->nt->setText(name);
        press(pop->mBtn_enterGame);
        ASSERT_EQ(alerts.size(), 1u);
        // The notice is markup, with the name's special characters written as entities. Parsing it
        // as the field does gives back the typed name, which the raw string would not contain for
        // "(A) <b>&".
        const std::string notice =
            platform::text::StyledText::fromHtml(alerts[0], platform::text::TextFormat{}).plain();
        EXPECT_NE(notice.find(std::string("\"") + name + "\" refused."), std::string::npos)
            << "the field shows the entities as characters: " << alerts[0];
        // The input follows the dialog slot frame by frame, so each change of the slot needs a
        // frame before it shows.
        frames(1);
        EXPECT_FALSE(pop->nt->stageText().visible()) << "hidden under the notice";
        EXPECT_EQ(focused, 0);
        dialogs->content.reset();   // the tap that closes the notice
        frames(1);
        EXPECT_TRUE(pop->nt->stageText().visible());
        EXPECT_EQ(focused, 1) << "the input takes the keys again";
        EXPECT_EQ(pop->nt->text(), name) << "the refused name stays to be corrected";
        EXPECT_EQ(std::min(pop->nt->selectionAnchorIndex(), pop->nt->selectionActiveIndex()), 0);
        // Both names are plain ASCII, so the byte length equals the number of characters: 7 and 8.
        EXPECT_EQ(std::max(pop->nt->selectionAnchorIndex(), pop->nt->selectionActiveIndex()),
                  static_cast<int>(std::string(name).size()));
        // Focus belongs to the moment the notice goes. A further frame with the slot still empty
        // must not ask for it again.
        frames(1);
        EXPECT_EQ(focused, 1) << "once";
    }
}

TEST_F(NamingGatewayTest, APassingNameCreatesTheCharacterAndTheGameScreensTakeOver) {
    ASSERT_TRUE(waitForAnswers(1));
    GlobalData::s_mInitAvatarID = Value("A_2001_3");   // the hero tapped last, after the pop-up opened
    pop->nt->setText("Kestrel");
    press(pop->mBtn_enterGame);
    ASSERT_TRUE(waitForAnswers(2));
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], R"(user.init_user {"name":"Kestrel","aid":"A_2001_3"})");
    // This keeps the name as typed, while the record below takes the one in the reply. The default
    // reply says "Aldren" whatever was sent, so the two differ here.
    EXPECT_EQ(GlobalData::s_mUserName, "Kestrel");

    // The expected values are read from the gateway's own reply, so the test follows that reply if
    // its heroes or team change.
    const Value reply = platform::Json::parse(testing_net::defaultReply("user.init_user"))["data"];
    const Value& user = GlobalData::s_userData();
    EXPECT_EQ(user["name"].toString(), reply["name"].toString());
    EXPECT_EQ(platform::Json::stringify(user["avatars"]), platform::Json::stringify(reply["avatars"]));
    EXPECT_EQ(platform::Json::stringify(user["team"]), platform::Json::stringify(reply["team"]));
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), static_cast<std::int32_t>(reply["avatars"].object()->members().size()));
    EXPECT_EQ(pop->nt->parent(), nullptr) << "the input is gone";
    EXPECT_FALSE(game->mLayoutUIService) << "the sign-in layer went";
    EXPECT_TRUE(game->mLayoutUICenter) << "the game's screens are built";
}

TEST_F(NamingGatewayTest, ARefusedCreationLeavesTheRecordAndThePopUp) {
    ASSERT_TRUE(waitForAnswers(1));
    // Replaces the default answer after the opening name has come, so only the creation is
    // refused.
    gateway.scenario("user.init_user", R"({"return_code": 10013, "data": {"msg": "taken"}})");
    pop->nt->setText("Kestrel");
    press(pop->mBtn_enterGame);
    // A refusal is announced by its own event, so the wait is for that one and not for a count of
    // answers.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents("error_broadcast") >= 1; }));
    EXPECT_EQ(GlobalData::s_userData()["name"].toString(), "");
    EXPECT_TRUE(game->mLayoutUIService);
    EXPECT_EQ(pop->nt->parent(), &rec.host.stageRoot());
    EXPECT_EQ(pop->nt->text(), "Kestrel");
}

TEST_F(NamingGatewayTest, RepliesAfterThePopUpClosedTouchNoInputButStillCreateTheCharacter) {
    // The random name answers after the pop-up went: nothing of the pop-up is touched.
    game->closePopForPanel(-1);
    frames(2);
    EXPECT_EQ(pop->nt->parent(), nullptr) << "the input left with the pop-up";
    // The request outlives the pop-up, so its answer still arrives. The text staying empty shows
    // that the reply did not write "Aldren" into the closed pop-up's input.
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(pop->nt->text(), "");

    // A creation sent from a pop-up that then closed still names the character.
    auto again = std::make_shared<PanelPopSelectName>();
    again->mPop_currID = game->openPopForPanel(again);
    frames(2);
    ASSERT_TRUE(again->nt);
    // The first pop-up's name was answer one; the new pop-up asks for its own, which is answer
    // two.
    ASSERT_TRUE(waitForAnswers(2));
    again->nt->setText("Kestrel");
    press(again->mBtn_enterGame);
    // Closed before the creation is answered, so the reply finds no open pop-up and must still
    // write the record and build the screens.
    game->closePopForPanel(-1);
    frames(2);
    ASSERT_TRUE(waitForAnswers(3));
    EXPECT_EQ(GlobalData::s_userData()["name"].toString(), "Aldren");
    EXPECT_TRUE(game->mLayoutUICenter);
    // TearDown removes only the input of the fixture's own pop-up, so this second one is taken off
    // here.
    again->nt->removeFromParent();
}

TEST_F(NamingGatewayTest, TheInputHidesWhileADialogIsOpen) {
    frames(1);
    EXPECT_TRUE(pop->nt->stageText().visible());
    // Fills the slot directly, so the hiding is shown to depend on an open dialog and not on a
    // refused name.
    dialogs->content = std::make_shared<engine::display::Sprite>();
    frames(1);
    EXPECT_FALSE(pop->nt->stageText().visible());
    dialogs->content.reset();
    frames(1);
    EXPECT_TRUE(pop->nt->stageText().visible());
}

// Hands parsed reply data straight to the static function that writes the record, so it needs no
// gateway, engine or open pop-up.
TEST(NamingReply, FieldsOfTheWrongKindChangeNothing) {
    using com::pelvan::game::global::GlobalData;
    struct Case {
        const char* data;
        bool named;
        const char* name;
        int heroes;
        bool teamOfAnotherShape = false;   // not written, and the reply is told as unreadable
    };
    // The name decides whether anything is written. With a text name, bad parts are dropped one by
    // one: of three heroes given as null, an object and 7, one remains. Without it, even
    // well-formed heroes and teams are ignored.
    const Case cases[] = {
        {R"({"name":"Kestrel","avatars":{"A_1|1":{"id":"A_1|1"}},"team":[["A_1|1"]]})", true, "Kestrel", 1},
        // A hero that is no object is left out (a null one stopped the client).
        {R"({"name":"Kestrel","avatars":{"A_1|1":null,"A_2|1":{"id":"A_2|1"},"A_3|1":7},"team":[["A_2|1"]]})", true,
         "Kestrel", 1},
        // A hero's member of another kind is left out of the hero (the new hero's level as text).
        {R"({"name":"Kestrel","avatars":{"A_1|1":{"id":"A_1|1","lv":12,"slv":"2"}},"team":[["A_1|1"]]})", true,
         "Kestrel", 1},
        // A team that is an object is not written.
        {R"({"name":"Kestrel","avatars":{"A_1|1":{"id":"A_1|1"}},"team":[{"0":"A_1|1"}]})", true, "Kestrel", 1, true},
        // Without the name none of it is written: its heroes are no one's.
        {R"({"avatars":{"A_1|1":{"id":"A_1|1"}},"team":[["A_1|1"]]})", false, "", 0},
        {R"({"name":null,"avatars":{"A_1|1":{"id":"A_1|1"}}})", false, "", 0},
        {R"({"name":7,"avatars":[1,2],"team":{"a":1}})", false, "", 0},
        {R"("Kestrel")", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Each case starts from an empty record, so nothing written by the case before can pass
        // for its result.
        GlobalData::s_userData(Value::newObject({{"name", ""}, {"avatars", Value::newObject()}, {"team", Value::newArray()}}));
        com::pelvan::utils::ReplyFields::resetForTests();
        {
            // A reply without the character's name is one the player is told of.
            com::pelvan::utils::ReplyFields::Scope scope;
            EXPECT_EQ(PanelPopSelectName::applyInitUser(platform::Json::parse(c.data)), c.named);
            // Dropping a hero or a hero's member does not make the reply unreadable; a missing
            // name or a team of another shape does. The fourth case is both named and unreadable.
            EXPECT_EQ(com::pelvan::utils::ReplyFields::unreadableSoFar(), !c.named || c.teamOfAnotherShape);
        }
        const Value& user = GlobalData::s_userData();
        EXPECT_EQ(user["name"].toString(), c.name);
        EXPECT_TRUE(user["avatars"].isObject());
        EXPECT_TRUE(user["team"].isArray());
        // A refused team leaves the empty array in place, so the length is 0 there even though the
        // name and the hero were written.
        EXPECT_EQ(user["team"].length(), c.named && !c.teamOfAnotherShape ? 1u : 0u);
        // The level given as the text "2" must be absent from the hero, neither kept as text nor
        // replaced by something else.
        for (const auto& [key, hero] : user["avatars"].object()->members())
            EXPECT_TRUE(hero["slv"].isUndefined() || hero["slv"].isNumber()) << key.view();
        EXPECT_EQ(GlobalData::s_userData_avatarNum(), c.heroes);
    }
    // There is no fixture here to restore the globals, so the test clears the record itself for
    // those that follow.
    GlobalData::resetForTests();
}

}  // namespace
