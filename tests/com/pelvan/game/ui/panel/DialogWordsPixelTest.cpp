// Every dialog kind shows its words with the fonts the client is configured with (no family
// registered by the test, the families of a fresh start): the alert's title, message and captions,
// the information dialog's title and text, the award pop-up's message. Each text is drawn where it
// stands: hiding it changes the pixels inside its bounds. The pictures are kept as references
// (ZAV_WRITE_REFERENCE=1 writes them anew), drawn over the stand-in art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalConstUIName.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/game/ui/panel/PanelBetterStart.h"
#include "com/pelvan/game/ui/panel/PanelInforPop.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/Xml.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ManualClock.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::Game;
using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalConstUIName;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::ui::panel::PanelAwardTips;
using com::pelvan::game::ui::panel::PanelInforPop;
using com::pelvan::game::ui::panel::PanelPop;
using platform::display::BitmapData;

// Pixels inside the box whose colour differs by more than 40 in some channel.
int changedPixels(const BitmapData& a, const BitmapData& b, const platform::geom::Rectangle& box) {
    int changed = 0;
    const int x0 = std::max(0, int(box.x)), y0 = std::max(0, int(box.y));
    const int x1 = std::min(a.width(), int(box.x + box.width)), y1 = std::min(a.height(), int(box.y + box.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = a.getPixel(x, y), q = b.getPixel(x, y);
            for (int shift : {0, 8, 16}) {
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 40) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return changed;
}

struct DialogWords : testing::Test {
    zavtest::HeadlessEngine gpu{640, 720};
    zavtest::StandinArtAssets standin;
    std::shared_ptr<Game> game;

    DialogWords() {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 720;
        Position::SCREEN_WIDTH = 640;
        GlobalConstUIName::s_S9_UI_BG = std::make_shared<lattice::textures::Scale9Textures>(
            GlobalFunction::getTexture("UI_bg_0_9_0000"), platform::geom::Rectangle(70, 57, 60, 35));
        // The client's own texts.
        std::ifstream table(zavtest::sourceDir() + "/assets/config/language_tw.xml", std::ios::binary);
        std::ostringstream bytes;
        bytes << table.rdbuf();
        GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(bytes.str()));
        GameHooks::get().setAuto = [](bool) {};
        game = std::make_shared<Game>();
        game->initFirstData();
        GlobalData::s_mGameClassObject = game;
        gpu.root().addChild(std::make_shared<engine::display::Image>(GlobalFunction::getTexture("UI_main_bg_modified_0000")));
    }
    ~DialogWords() override {
        if (game->mPopUpContentManager) game->mPopUpContentManager->close();
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        gpu.root().removeChildren(0, -1, true);
        GlobalConstUIName::s_S9_UI_BG.reset();
        Position::SCREEN_WIDTH = 0;
        GameHooks::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        com::pelvan::global::GlobalConfig::resetForTests();
        GlobalData::resetForTests();
        com::pelvan::sound::SoundManager::resetForTests();   // the game's first data set its sound settings
    }

    void frames(int count, double ms = 50) {
        for (int i = 0; i < count; ++i) {
            gpu.host.manualClock().advance(ms);
            gpu.host.dispatchEvents();
            gpu.engine->advanceTime(ms / 1000);
            gpu.frame();
        }
    }

    // The text is drawn: hiding it changes at least `least` pixels inside its bounds on the stage.
    void expectDrawn(const std::shared_ptr<engine::display::DisplayObject>& text, const std::string& what,
                     int least = 30) {
        ASSERT_TRUE(text) << what;
        const auto shown = gpu.frame();
        const auto box = text->getBounds(&gpu.root());
        EXPECT_GT(box.width, 0) << what;
        EXPECT_GT(box.height, 0) << what;
        text->setVisible(false);
        const auto hidden = gpu.frame();
        text->setVisible(true);
        EXPECT_GE(changedPixels(*shown, *hidden, box), least) << what << " is not drawn in its box";
    }
};

TEST_F(DialogWords, TheAlertDrawsItsTitleMessageAndCaptions) {
    com::pelvan::game::ui::panel::AlertButtonGroup group;
    group.ok = [] {};
    group.no = [] {};
    group.okUI = "OK";
    group.noUI = "Cancel";
    auto pop = std::make_shared<PanelPop>(
        "Leave the battle", "<p align=\"center\">Your heroes keep their rewards.<br>Leave now?</p>", group);
    game->openPopUp(pop, true);
    frames(20);
    ASSERT_TRUE(pop->laidOut());
    expectDrawn(pop->titleLabel() ? std::static_pointer_cast<engine::display::DisplayObject>(pop->titleLabel())
                                  : std::static_pointer_cast<engine::display::DisplayObject>(pop->plainTitle()),
                "the title");
    expectDrawn(pop->messageRenderer(), "the message");
    zavtest::compareWithReference(*gpu.frame(), "com/standin/words-alert.png");
}

TEST_F(DialogWords, TheInformationDialogDrawsItsTitleAndText) {
    auto dialog = std::make_shared<PanelInforPop>("Rules", "<p>Play fair.<br>Every stage can be fought again.</p>");
    game->openPopUp(dialog, true);
    frames(20);
    ASSERT_TRUE(dialog->mTxt_titile && dialog->mInfo);
    expectDrawn(dialog->mTxt_titile, "the title");
    expectDrawn(dialog->mInfo, "the text");
    zavtest::compareWithReference(*gpu.frame(), "com/standin/words-information.png");
}

TEST_F(DialogWords, TheAwardPopUpDrawsItsMessage) {
    auto tips = std::make_shared<PanelAwardTips>("coin", "[50] coins", 50);
    gpu.root().addChild(tips);
    frames(10, 60);
    ASSERT_TRUE(tips->message());
    expectDrawn(tips->message(), "the message");
    zavtest::compareWithReference(*gpu.frame(), "com/standin/words-award.png");
}

// The tournament blessing's award: the giver's name and the energy it brings, as the claim shows
// them, stand on the frame's paper, right of the award picture, not past the frame's edge.
TEST_F(DialogWords, TheBlessingAwardKeepsItsWordsOnItsFrame) {
    const std::string message = GlobalLanguageStr::getLanguageStr(platform::Value(90358), "Ostrel") +
                                GlobalFunction::getAwardByType("energy", 10, false, platform::Value::null(), "", true, -1,
                                                               nullptr).msg;
    auto tips = std::make_shared<PanelAwardTips>("energy", message, 10, false);
    gpu.root().addChild(tips);
    frames(10, 60);
    ASSERT_TRUE(tips->message() && tips->background() && tips->awardPicture());
    expectDrawn(tips->message(), "the message");
    const auto words = tips->message()->getBounds(&gpu.root());
    const auto frame = tips->background()->getBounds(&gpu.root());
    const auto picture = tips->awardPicture()->getBounds(&gpu.root());
    EXPECT_LE(words.x + words.width, frame.x + frame.width - 30) << message << ": the words run past the frame";
    EXPECT_GE(words.x, picture.x + picture.width) << message << ": the words stand over the award picture";
    EXPECT_GE(words.y, frame.y + 30);
    EXPECT_LE(words.y + words.height, frame.y + frame.height - 30);
    zavtest::compareWithReference(*gpu.frame(), "com/standin/words-blessing-award.png");
}

}  // namespace

// The first dialog a player can meet, before any frame art is loaded: the common error dialog in its
// plain form over the loading screen. Its title stands above its message, the message's lines wrap
// inside the dialog, and both are drawn over the loading screen, not under it.
TEST_F(DialogWords, ThePlainErrorDialogIsReadableOverTheLoadingScreen) {
    GlobalConstUIName::s_S9_UI_BG.reset();
    gpu.root().addChild(game);
    auto loading = std::make_shared<com::pelvan::game::LoadingScreen>(640, 720, "Energy refills over time.");
    loading->setProgress(0.9);
    game->addChild(loading);
    GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(platform::Value(99006)));
    frames(5);
    auto pop = std::dynamic_pointer_cast<PanelPop>(game->mPopUpContentManager->getContent());
    ASSERT_TRUE(pop);
    ASSERT_FALSE(pop->framed());
    ASSERT_TRUE(pop->plainTitle() && pop->messageRenderer());
    expectDrawn(pop->plainTitle(), "the title");
    expectDrawn(pop->messageRenderer(), "the message", 300);

    const auto title = pop->plainTitle()->getBounds(&gpu.root());
    const auto message = pop->messageRenderer()->getBounds(&gpu.root());
    EXPECT_LE(title.y + title.height, message.y) << "the title overlaps the message";
    // Every line of the message is inside the dialog, and the dialog inside the stage.
    const auto dialog = pop->getBounds(&gpu.root());
    const auto lines = pop->messageRenderer()->getTextSnapshotFrame();
    EXPECT_LE(lines.width, message.width + 1);
    EXPECT_GE(lines.height, 3 * 20.0) << "a long message wraps into several lines";
    EXPECT_GE(dialog.x, 0);
    EXPECT_LE(dialog.x + dialog.width, 640);
    EXPECT_GE(message.y + lines.height, message.y);
    EXPECT_LE(message.y + lines.height, dialog.y + dialog.height);
    zavtest::compareWithReference(*gpu.frame(), "com/standin/words-plain-error.png");
}

namespace {

// The words a player reads on the stage while the dialog stands: every visible text, markup taken
// out, joined by " | ".
std::string shownWords(zavtest::HeadlessEngine& gpu) {
    std::string out;
    for (const std::string& text : com::pelvan::game::GamePlayProbe().visibleTexts(*gpu.engine, gpu.host)) {
        const std::string plain = std::regex_replace(text, std::regex("<[^>]*>"), "");
        out += (out.empty() ? "" : " | ") + plain;
    }
    return out;
}

void expectWords(const std::string& shown, std::initializer_list<const char*> wanted,
                 std::initializer_list<const char*> unwanted) {
    for (const char* words : wanted) EXPECT_NE(shown.find(words), std::string::npos) << "no \"" << words << "\" in " << shown;
    for (const char* words : unwanted) EXPECT_EQ(shown.find(words), std::string::npos) << "\"" << words << "\" in " << shown;
}

}  // namespace

// A player with 9 coins taps something that costs 10: the dialog says coins are short and how
// many are needed, and offers the coin shop; it does not read as a purchase.
TEST_F(DialogWords, TheShortOfCoinsDialogSaysWhatIsShortAndOffersTheShop) {
    gpu.root().addChild(game);
    GlobalData::s_userData(platform::Value::newObject({{"coin", 9}, {"lv", 30}}));
    GlobalFunction::popErrorCoin(10);
    frames(20);
    expectWords(shownWords(gpu), {"Not enough coins", "needs 10 coins", "coin shop", "OK", "Cancel"},
                {"Spend", "@0"});
    zavtest::compareWithReference(*gpu.frame(), "com/standin/words-coins-short.png");
}

// The hero bag is full: the dialog says so, and its three buttons name what they open:
// enhancement, selling and the purchase of slots.
TEST_F(DialogWords, TheHeroBagFullDialogNamesItsThreeWaysOut) {
    gpu.root().addChild(game);
    GlobalData::s_userData(platform::Value::newObject({{"coin", 9}, {"lv", 30}}));
    GlobalFunction::popAvatarLen();
    frames(20);
    expectWords(shownWords(gpu), {"Hero bag full", "hero bag is full", "Enhance", "Sell heroes", "More slots"},
                {"coins", "Become VIP", "Later"});
    zavtest::compareWithReference(*gpu.frame(), "com/standin/words-hero-bag-full.png");
}

// After a lost fight the advice says the fight was lost and how to grow stronger; its buttons
// open enhancement and the equipment screen, and after a shard hunt one more fights again.
TEST_F(DialogWords, TheDefeatAdviceSaysHowToGrowStronger) {
    gpu.root().addChild(game);
    GlobalData::s_userData(platform::Value::newObject({{"coin", 9}, {"lv", 30}}));
    for (bool hunt : {false, true}) {
        SCOPED_TRACE(hunt ? "after a shard hunt" : "after a stage");
        GlobalFunction::popLoseGuide(hunt);
        frames(20);
        const std::string shown = shownWords(gpu);
        expectWords(shown, {"You lost", "Enhance", "Raise equipment"}, {"tutorial", "Buy", "Show me"});
        EXPECT_EQ(shown.find("Fight again") != std::string::npos, hunt) << shown;
        if (hunt) zavtest::compareWithReference(*gpu.frame(), "com/standin/words-defeat-advice.png");
        game->mPopUpContentManager->close();
        frames(20);
    }
}

// Enhancement's automatic choice found nothing the hero may eat while it still lacks experience and
// the player has the gold: the dialog says nothing suitable can be picked. It is no sale, and it
// is not the gold that is short.
TEST_F(DialogWords, TheAutoPickWithNothingToFeedSaysNothingSuitableCanBePicked) {
    using com::pelvan::game::ui::panel::PanelBetterStart;
    gpu.root().addChild(game);
    GlobalData::s_userData(platform::Value::newObject({{"coin", 9}, {"gold", 5000}, {"lv", 30}}));
    PanelBetterStart::AutoChoice nothing;
    nothing.need = 120;
    const com::pelvan::game::module::avatar::Avatar target("A_1001_3|4", platform::Value::null(), true);
    PanelBetterStart::explainNothingPicked(nothing, target);
    frames(20);
    expectWords(shownWords(gpu), {"Nothing suitable can be picked."}, {"sale", "gold", "@"});
}
