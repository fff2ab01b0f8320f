// The server list, the new-character screen and the naming pop-up drawn with the stand-in art and
// the language table's words, each compared with its reference picture (the naming pop-up with
// its native input composed over the picture, as the player sees it).
#include <gtest/gtest.h>

#include <memory>

#include "com/pelvan/game/ui/panel/PanelPopSelectName.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "native/text/NativeText.h"
#include "platform/utils/Random.h"

namespace {

using platform::Value;
using signin::GlobalData;

struct SignInPixels : signin::SignInFixture {
    SignInPixels() {
        // Requests go nowhere: the pictures show no reply.
        com::pelvan::net::SendAndSelect::setTransport(std::make_shared<testing_net::FakeTransport>());
        platform::utils::setRandomSourceForTests([] { return 0.4; });
    }
    ~SignInPixels() override {
        platform::utils::setRandomSourceForTests(nullptr);
        com::pelvan::net::SendAndSelect::resetForTests();
    }
    static void starters() {
        useScenarioConfiguration();
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"initialize_avatar", Value::newArray({"A_1001_3", "A_1301_3", "A_1401_4"})},
             {"initialize_info", Value::newObject({{"A_1301_3", 99101}})}});
        com::pelvan::game::global::GlobalLanguageStr::setText(
            "99101", "Calls the [tide] up to shield (friends).");
    }
};

TEST_F(SignInPixels, TheServerListShowsTheCurrentAreaWithItsZonesInTwoColumns) {
    zones({{"1-01", "Amber", 100, 0}, {"1-02", "Birch", 200, 0}, {"1-03", "Cedar", 300, 1},
           {"1-04", "Dune", 400, 0}, {"1-05", "Later", 5000, 0}, {"2-01", "Ember", 100, 0}});
    GlobalData::s_mServiceID = "1-02";
    openServerList();
    settle(60);
    compareFrame("com/sign-in-server-list.png");
}

TEST_F(SignInPixels, TheNewCharacterScreenPresentsTheChosenHero) {
    starters();
    showNewCharacter();
    settle(60);
    compareFrame("com/sign-in-new-character.png");
}

TEST_F(SignInPixels, TheNamingPopUpShowsItsInputOverTheNewCharacterScreen) {
    starters();
    GlobalData::s_mStage_Engine_h = 0.5;   // the half-size screen: half a device pixel per unit
    showNewCharacter();
    auto pop = std::make_shared<com::pelvan::game::ui::panel::PanelPopSelectName>();
    pop->mPop_currID = game->openPopForPanel(pop);
    settle(60);
    ASSERT_TRUE(pop->nt);
    pop->nt->setText("Aldren");
    gpu.frame();
    const auto screen = gpu.host.readScreen();
    zavtest::compareWithReference(*screen, "com/sign-in-naming.png");
    pop->nt->removeFromParent();
}

}  // namespace
