// The store-review prompt against the local test gateway: the dialog and its three buttons, the
// review gift's reply (the currency of the last award, one award pop-up per award, the two
// announcements), and a channel without a review page, which shows and sends nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/DesktopOpener.h"
#include "platform/Json.h"
#include "platform/store/EncryptedLocalStore.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "support/PumpUntil.h"

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using platform::Value;

namespace {

// Replaces everything the prompt reaches outside itself: alerts land in shown, opened pages in
// opened, events in announced, and refreshes in bar. A test calls popAppleComment, presses a
// button, waits for the gateway's reply and then compares these records.
class ReviewGatewayTest : public testing_net::GatewayTest {
protected:
    // One captured alert. The group is optional because the factory can be called without buttons;
    // press() throws if it is absent.
    struct Shown {
        std::string title, info;
        std::optional<GlobalFunction::AlertButtonGroup> group;
    };

    void SetUp() override {
        GatewayTest::SetUp();
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        // awardPopUps() reads the dialogs and the waiting list held by this recorder.
        bar.install();
        // The award pop-ups' pictures.
        GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
        // Plain single-coloured pictures are enough, because the tests count the pop-ups and do
        // not look at them.
        for (const char* name : {GlobalFunction::TEXTURE_DEFAULT, "UI_award_ui_type_0000", "UI_award_ui_type_0001"})
            GlobalData::s_assetManager->addTexture(name, engine::textures::Texture::fromColor(40, 30, 0xFF808080));
        serveDefaultReplies({"user.comment_gift"});
        // The space and semicolon would split the address if it went through a shell, so they show
        // whether it stays in one piece. The "local" key is the one that applies to this channel.
        GlobalData::s_mConfig_client = Value::newObject(
            {{"pf_comment_url", Value::newObject({{"local", "https://example.test/a;touch x"}})}});
        // Element 0 is the level step, element 1 the award: 50 coins here.
        GlobalData::s_mConfig_simple =
            Value::newObject({{"pf_comment_lv", Value::newArray({5, Value::newObject({{"coin", 50}})})}});
        // Starting at 500 keeps the outcomes apart: 500 means untouched, 550 would mean the award
        // was added, and 1250 is the total from the reply.
        GlobalData::s_mUserData = Value::newObject({{"uid", 10001}, {"coin", 500}, {"gold", 7}, {"attrs", Value::newObject()}});
        GlobalLanguageStr::setText("90010", "Hint");
        GlobalLanguageStr::setText("90159", "Rate us?");
        GlobalLanguageStr::setText("90173", "Never");
        GlobalLanguageStr::setText("90175", "Rate");
        GlobalLanguageStr::setText("90176", "Later");
        // The returned sprite takes the dialog's place, so an award pop-up arriving later has to
        // wait behind it.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            shown.push_back({title, info, group});
            return std::make_shared<engine::display::Sprite>();
        };
        // Only the arguments are recorded and success is reported; no browser is started.
        platform::DesktopOpener::setLauncher([this](const std::string&, const std::vector<std::string>& arguments) {
            opened.push_back(arguments);
            return true;
        });
        for (const char* type : {com::pelvan::game::events::MainEvent::UPDATE_AVATAR_AWARD,
                                 com::pelvan::game::events::MainEvent::UPDATE_HELE_COMMENT_GIFT_FUN}) {
            // Both event types go into one list, so their order can be compared too.
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::Listener([this](engine::events::Event* e) { announced.push_back(e->type()); }));
        }
    }
    // The hooks set in SetUp capture this fixture and are held in statics, so they must be dropped
    // before it is destroyed.
    void TearDown() override {
        platform::store::EncryptedLocalStore::resetForTests();
        platform::DesktopOpener::resetForTests();
        GlobalFunction::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        GlobalLanguageStr::resetForTests();
        GatewayTest::TearDown();
    }
    // The gift request is answered asynchronously, so its effects may only be checked once this
    // has returned true.
    bool waitForReply() { return zavtest::pumpUntil([&] { return countEvents("event_re") >= 1; }); }
    // The gateway's own record of requests, so a length of 0 means that none arrived.
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
    const Value& user() { return GlobalData::s_userData(); }
    // The award pop-ups shown or waiting.
    int awardPopUps() {
        using com::pelvan::game::ui::panel::PanelAwardTips;
        // One pop-up at most is on show; the others stand in the waiting list. A failed cast, also
        // from an empty pointer, counts as 0.
        int n = std::dynamic_pointer_cast<PanelAwardTips>(bar.dialogs->content) ? 1 : 0;
        for (const auto& [dialog, modal] : bar.game->mlist) n += std::dynamic_pointer_cast<PanelAwardTips>(dialog) ? 1 : 0;
        return n;
    }
    // The names are button slots, not meanings: "ok" is labelled Never, "no" is Rate and anything
    // else takes the append slot, Later. It always acts on the first alert and throws if there was
    // none.
    void press(const std::string& button) {
        const auto& g = shown.at(0).group.value();
        const auto fn = button == "ok" ? g.ok : button == "no" ? g.no : g.append;
        fn({});
    }

    zavtest::RecordingEngine gpu;
    zavtest::ScratchDir dir{"zav-review"};
    testing_buy::StatusBarRecorder bar;
    std::vector<Shown> shown;
    std::vector<std::vector<std::string>> opened;
    std::vector<std::string> announced;
};

TEST_F(ReviewGatewayTest, TheReviewGiftSetsTheCoinsShowsOnePopUpAndAnnouncesIt) {
    // With true the player is asked first; with false the gift is requested straight away.
    GlobalFunction::popAppleComment(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Hint");
    // A search rather than a comparison, so the text may be wrapped in other content.
    EXPECT_NE(shown[0].info.find("Rate us?"), std::string::npos);
    const auto& group = shown[0].group.value();
    EXPECT_EQ(group.okUI.value_or(""), "Never");
    EXPECT_EQ(group.noUI.value_or(""), "Rate");
    EXPECT_EQ(group.appendUI.value_or(""), "Later");
    EXPECT_EQ(log().length(), 0u) << "nothing is sent before the player chooses";

    press("no");
    // The page goes to the opener as one argument; nothing else is started.
    EXPECT_EQ(opened, std::vector<std::vector<std::string>>{{"https://example.test/a;touch x"}});
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(log()[0]["envelope"]["method"].toString(), "user.comment_gift");
    EXPECT_EQ(user()["coin"].toNumber(), 1250) << "the reply's total, not 500 + 50";
    EXPECT_TRUE(user()["attrs"]["comment_gift"].asBool());
    EXPECT_EQ(awardPopUps(), 1) << "waiting behind the question, which closes after its button";
    EXPECT_EQ(bar.calls(), std::vector<std::string>{"coin 0"});
    EXPECT_EQ(announced, (std::vector<std::string>{"update_avatar_award", "update_hele_comment_gift_fun"}));
}

// A gift reply whose total is missing or no integer leaves the coins as they were.
class ReviewGiftMalformedTest : public ReviewGatewayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReviewGiftMalformedTest, KeepsTheCoins) {
    // Replaces the default reply for this method, so it has to be set before the button sends the
    // request.
    gateway.scenario("user.comment_gift", GetParam());
    GlobalFunction::popAppleComment(true);
    press("no");
    ASSERT_TRUE(waitForReply());
    // Checked apart from the figure, because copying the reply's data unchecked could leave text
    // or true in the record.
    EXPECT_TRUE(user()["coin"].isNumber());
    EXPECT_EQ(user()["coin"].toNumber(), 500);
    EXPECT_TRUE(user()["attrs"]["comment_gift"].asBool()) << "the gift was taken all the same";
}

// The text "1250" is refused although the number 1250 is accepted, and 1e20 is whole but beyond
// the 64-bit integer range of about 9.2e18.
INSTANTIATE_TEST_SUITE_P(Replies, ReviewGiftMalformedTest,
                         ::testing::Values(R"({})", R"({"data": null})", R"({"data": {}})", R"({"data": "abc"})",
                                           R"({"data": "1250"})", R"({"data": []})", R"({"data": true})",
                                           R"({"data": 1e20})"));

TEST_F(ReviewGatewayTest, TwoAwardsQueueTwoPopUpsAndTheLastOneTakesTheReplysNumber) {
    // Coin comes first and gold last, so the reply's 1250 replaces the 7 gold while the coins stay
    // at 500.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"pf_comment_lv", Value::newArray({5, Value::newObject({{"coin", 50}, {"gold", 20}})})}});
    GlobalFunction::popAppleComment(false);
    EXPECT_TRUE(shown.empty()) << "no question asked";
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(awardPopUps(), 2);
    // No question occupies the dialog this time, so the first pop-up is on show at once.
    EXPECT_TRUE(std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelAwardTips>(bar.dialogs->content));
    EXPECT_EQ(bar.game->mlist.size(), 1u) << "the second waits behind the first";
    EXPECT_EQ(user()["gold"].toNumber(), 1250);
    EXPECT_EQ(user()["coin"].toNumber(), 500);
    EXPECT_EQ(bar.calls(), std::vector<std::string>{"gold 0"});
}

TEST_F(ReviewGatewayTest, DismissingStoresTheAnswerAndLaterOnlyCloses) {
    GlobalFunction::popAppleComment(true);
    // Later goes first, while the store is still empty; after Never there would be an answer to
    // find.
    press("append");
    EXPECT_EQ(GlobalLocalStore::getIOSComment(), "");
    press("ok");
    EXPECT_EQ(GlobalLocalStore::getIOSComment(), GlobalFunction::REVIEW_DISMISSED);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log().length(), 0u);
}

TEST_F(ReviewGatewayTest, AChannelWithoutAReviewPageShowsAndSendsNothing) {
    // Two ways to have no page: an address for another channel only, and no "pf_comment_url" at
    // all.
    for (const Value& urls : {Value::newObject({{"tvios", "https://example.test/tv"}}), Value::undefined()}) {
        GlobalData::s_mConfig_client = Value::newObject();
        // Undefined stands for the round in which the key is left out.
        if (!urls.isUndefined()) GlobalData::s_mConfig_client.set("pf_comment_url", urls);
        GlobalFunction::popAppleComment(true);
        // Skipping the question must not get round the check either, or a gift would be requested
        // without a page.
        GlobalFunction::popAppleComment(false);
    }
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log().length(), 0u);
}

}  // namespace
