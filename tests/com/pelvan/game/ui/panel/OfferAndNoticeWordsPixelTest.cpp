// Offers and notices as the player reads them, with the language table's words: the energy offer
// (a whole bar added to what the player has), the hero-bag offer (the figures are the bag's size
// and the largest it can grow to), the shop's friend-places offer (the places bought, the price,
// the list's size and its largest, every figure with its words), the notice after buying places (what was bought, then the VIP
// points of the coins, with the way to the coin shop), the notice of a refused name (the name as
// typed, which the input hidden under the notice no longer shows), and the broadcast's refusal of a
// text too long, over the broadcast pop-up (its limit in letters and wide characters, each figure
// with its words).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemShop.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "native/text/NativeText.h"
#include "platform/Value.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::AlertButtonGroup;
using com::pelvan::game::ui::panel::PanelPop;
using platform::Value;

constexpr double kNow = 1'772'000'000;

struct OfferAndNoticeWords : screentest::ScreenFixture {
    struct Shown {
        std::string title, info;
        std::optional<AlertButtonGroup> group;
    };
    std::vector<Shown> shown;
    const double previousNow = com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond;

    OfferAndNoticeWords() {
        useScenarioConfiguration();
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = kNow;
        GlobalData::s_userData(Value::newObject(
            {{"uid", 10001},
             {"lv", 12},
             {"coin", 500},
             {"vip_lv", 0},
             {"energy", Value::date((kNow - 3600) * 1000)},
             {"avatars", Value::newObject()},
             {"attrs", Value::newObject({{"avatar_len", 50}, {"friend_len", 20}, {"energy_extra", 0}})},
             {"records", Value::newObject({{"energy_times", 1}})}}));
        // The dialogs the purchase code opens, drawn as the game draws them.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<AlertButtonGroup> group) {
            shown.push_back({title, info, group});
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~OfferAndNoticeWords() override {
        GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = previousNow;
    }

    void picture(const std::string& reference) {
        ASSERT_FALSE(shown.empty());
        const Shown& s = shown.back();
        auto layer = std::make_shared<engine::display::Sprite>();
        layer->setScaleX(0.5);
        layer->setScaleY(0.5);
        layer->addChild(std::make_shared<PanelPop>(s.title, s.info, s.group, 370));
        gpu.root().addChild(layer);
        settle(40);
        // Centred on the stage, as the pop-up layer shows it.
        layer->setX(std::trunc((320 - layer->width()) / 2));
        layer->setY(std::trunc((480 - layer->height()) / 2));
        settle(1);
        compareFrame(reference);
    }
    // The words drawn on the stage: every visible text, markup taken out, its lines joined by
    // blanks, the texts by " | ".
    std::string shownWords() {
        std::string out;
        for (const std::string& text : com::pelvan::game::GamePlayProbe().visibleTexts(*gpu.engine, gpu.host)) {
            std::string plain = std::regex_replace(text, std::regex("<br\\s*/?>|\n"), " ");
            plain = std::regex_replace(plain, std::regex("<[^>]*>"), "");
            plain = std::regex_replace(plain, std::regex(" {2,}"), " ");
            out += (out.empty() ? "" : " | ") + plain;
        }
        return out;
    }
};

TEST_F(OfferAndNoticeWords, PictureOfTheEnergyOffer) {
    GlobalFunction::popEnergy();
    picture("com/purchase-energy-offer.png");
}

TEST_F(OfferAndNoticeWords, PictureOfTheHeroBagOffer) {
    // The full-bag dialog's buy button opens the offer.
    GlobalFunction::popAvatarLen();
    ASSERT_EQ(shown.size(), 1u);
    const AlertButtonGroup full = *shown.back().group;
    bool keep = false;
    full.no(AlertButtonGroup::takeArgs(full.noA, true, keep));
    ASSERT_EQ(shown.size(), 2u);
    picture("com/purchase-hero-bag-offer.png");
}

// The shop's row of friend places, for a list of 20 that grows by 5 for 50 coins up to 40.
TEST_F(OfferAndNoticeWords, PictureOfTheFriendPlacesOffer) {
    com::pelvan::game::ui::element::ItemShop::runEntry("center_shop_friend", text(20097));
    ASSERT_EQ(shown.size(), 1u);
    picture("com/purchase-friend-places-offer.png");
    const std::string words = shownWords();
    for (const char* wanted : {"Buy 5 more friend places for 50 coins?", "Your list has room for 20 friends",
                               "can grow to 40."})
        EXPECT_NE(words.find(wanted), std::string::npos) << "no \"" << wanted << "\" in " << words;
}

TEST_F(OfferAndNoticeWords, PictureOfTheNoticeAfterBuyingHeroPlaces) {
    GlobalFunction::re_fun(Value::newObject({{"method", "user.expand_avatar_len"}, {"data", Value::newObject()}}));
    picture("com/purchase-hero-bag-bought.png");
}

// The home screen's broadcast pop-up with a text of 54 letters (a broadcast holds no blank):
// sending it is refused, and the notice over the pop-up says how long a broadcast may be.
TEST_F(OfferAndNoticeWords, PictureOfTheBroadcastsLimitOverItsPopUp) {
    using com::pelvan::game::ui::panel::PanelMail;
    using com::pelvan::game::ui::screen::PanelPopHost;
    using com::pelvan::game::ui::stage::LayoutUIPop;
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->mLayoutUICenter = screens;
    GlobalData::s_mGameClassObject = game;
    auto pops = std::make_shared<LayoutUIPop>();
    struct Undo {
        std::shared_ptr<LayoutUIPop> pops;
        ~Undo() {
            pops->clearListener();
            LayoutUIPop::resetForTests();
            PanelPopHost::resetForTests();
            GlobalData::s_mGameClassObject.reset();
        }
    } undo{pops};
    PanelPopHost::get().openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& panel) {
        return pops->addPop(panel);
    };
    PanelPopHost::get().closePopForPanel = [pops](int id, PanelPopHost::Done done) { pops->closePop(id, std::move(done)); };
    // The pop-up layer over the game's dark backdrop (the home screen it opens from stands under
    // the backdrop's dimming in the game; here it is left out).
    gpu.root().addChild(std::make_shared<engine::display::Quad>(320, 480, 0x1E2A36));
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    gpu.root().addChild(pops);
    GlobalFunction::setMail(PanelMail::TYPE_RADIO_SEND, Value::newObject({{"name", ""}}));
    settle(30);
    auto mail = pops->mArr.empty() ? nullptr : std::dynamic_pointer_cast<PanelMail>(pops->mArr.back());
    ASSERT_TRUE(mail && mail->nt && mail->mBtn_b);
    mail->nt->setText("Looking-for-friends-to-clear-The-Gate-with-add-me-now!");
    mail->mBtn_b->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(shown.size(), 1u) << "the text is refused";
    picture("com/broadcast-limit-notice.png");
    const std::string words = shownWords();
    EXPECT_NE(words.find("A broadcast holds at most 48 letters or 24 wide characters."), std::string::npos) << words;
}

TEST_F(OfferAndNoticeWords, PictureOfTheNoticeOfARefusedName) {
    // What the naming pop-up shows for a name with a blank and brackets.
    const std::string typed = "Al (the) dren";
    const std::string why = GlobalFunction::checkName(Value(typed)).toString();
    ASSERT_FALSE(why.empty());
    GlobalFunction::popError(
        com::pelvan::game::global::text(99305, com::pelvan::utils::Tools::escapeMarkedText(typed), why));
    picture("com/naming-refused-notice.png");
}

}  // namespace
