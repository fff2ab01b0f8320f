// The medal exchange and the shop entry list drawn headless in the stand-in art with the default
// scenario's tables: the exchange's festival, cycle and permanent hero rows over its hint bar and
// medal count; the shop list's six entries of a player past the PVP unlock.
#include <gtest/gtest.h>

#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/panel/SocialShopFixture.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace {

using platform::Value;
using screentest::GlobalData;

struct SocialShopPixels : socialshoptest::SocialShopFixture {
    ~SocialShopPixels() override { com::pelvan::game::ui::element::HeroCardHooks::resetForTests(); }
};

TEST_F(SocialShopPixels, TheMedalExchangeWithFestivalCycleAndPermanentRows) {
    com::pelvan::game::module::avatar::Avatar::installDisplay();   // the rows' hero cards
    showScreenInTheGame("center_exchange");
    showPops();   // the pop-ups above the screens
    settle();
    compareFrame("com/medal-exchange.png");
}

TEST_F(SocialShopPixels, TheShopEntryListPastThePvpUnlock) {
    showScreen("center_shop");
    settle();
    compareFrame("com/shop-entry-list.png");
}

}  // namespace
