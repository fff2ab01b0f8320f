/*
 * Runs the coin-paid variant of the inherited pop-up: it builds the panel, refreshes the balance
 * line and turns a draw into a checked request. formatTxtInfo stores the two prices that
 * checkWager later checks and quotes, so it has to run before a paid draw; until then both are
 * NaN. Accepted draws leave through the inherited requestDraw, with re_wager_avatar handling the
 * reply.
 */
#include "com/pelvan/game/ui/panel/PanelCasinoB.h"

#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;

PanelCasinoB::PanelCasinoB() = default;
PanelCasinoB::~PanelCasinoB() = default;

void PanelCasinoB::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // Without a dispatcher the panel still opens, but its balance line does not follow later coin
    // changes.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_CASION_COIN,
                               listen([this] { formatTxtInfo(); }));
    setPopPanelBg(global::text(20068), 730, 640, true);
    addEventListener(events::MainEvent::CLOSE_PANEL_SELF, listen(this, &PanelCasinoB::onCLOSE_PANEL_SELF));
    setPopUI(false);
}

// Entries 0 and 1 of "wager_avatar" are the coin prices of one and ten draws. A balance event
// reruns all of this, guideNext included.
void PanelCasinoB::formatTxtInfo() {
    const platform::Value& w = GlobalData::s_mConfig_simple["wager_avatar"];
    mNum_one = platform::ToNumber(w[std::size_t{0}]);
    mNum_ten = platform::ToNumber(w[std::size_t{1}]);
    setTxtInfo(GlobalData::s_userData()["coin"], true);
    global::RuleHooks::guideNext();
}

void PanelCasinoB::checkWager(int _times, int _free) {
    const int count = GlobalData::s_userData_avatarNum();
    casino::DrawAsk ask;
    ask.coinPool = true;
    ask.times = _times;
    ask.free = _free != 0;
    ask.heroCount = count;
    ask.bagSize = platform::ToNumber(GlobalData::s_userData()["attrs"]["avatar_len"]);
    ask.balance = platform::ToNumber(GlobalData::s_userData()["coin"]);
    ask.priceOne = mNum_one;
    ask.priceTen = mNum_ten;
    switch (casino::refusal(ask)) {
    case casino::Refusal::HeroBag: GlobalFunction::popAvatarLen(); return;
    case casino::Refusal::Coins:
        // Quotes the ten-draw price only when _times is exactly 10, otherwise the single price.
        GlobalFunction::popErrorCoin(platform::ToInt32(_times == 10 ? mNum_ten : mNum_one), {}, "");
        return;
    default: break;
    }
    // Sends the same hero count that was checked above.
    requestDraw(casino::Pool::Coin, _times, ask.free, count, re_wager_avatar());
}

void PanelCasinoB::onREMOVED_FROM_STAGE(Event* _event) {
    // The balance listener is an owned subscription; it ends here with the others.
    PanelCasinoA::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
