#include "com/pelvan/game/ui/panel/IPanelTopMain.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PlayerRecord.h"

namespace com::pelvan::game::ui::panel {

namespace {

// The energy shown again from the refill start the record holds (a date, else none).
void showEnergy() {
    IPanelTopMain* bar = IPanelTopMain::current();
    if (!bar) return;
    const platform::Value& stamp = global::GlobalData::s_userData()["energy"];
    bar->updateEn(stamp.isDate() ? stamp : platform::Value::null());
}

// The status bar listens to the player record: each figure a change wrote is shown again, in the
// order written, on the bar of the running game.
void showChange(const global::PlayerRecord::Change& change) {
    using global::GlobalFunction;
    using Figure = global::PlayerRecord::Figure;
    for (const Figure figure : change.figures) {
        switch (figure) {
            case Figure::Coin: GlobalFunction::updateCoin(); break;
            case Figure::Gold: GlobalFunction::updateGlod(); break;
            case Figure::Vip: GlobalFunction::updateVip(); break;
            case Figure::Energy: showEnergy(); break;
            case Figure::FragmentEnergy: GlobalFunction::updateFragmentEn(); break;
            case Figure::Exp: GlobalFunction::updateExp(); break;
        }
    }
}

const int listening = global::PlayerRecord::listen(&showChange);

}  // namespace

IPanelTopMain* IPanelTopMain::current() {
    (void)listening;
    const auto& game = global::GlobalData::s_mGameClassObject;
    if (!game || !game->mLayoutUITop) return nullptr;
    return dynamic_cast<IPanelTopMain*>(game->mLayoutUITop->mPanelTopMain.get());
}

}  // namespace com::pelvan::game::ui::panel
