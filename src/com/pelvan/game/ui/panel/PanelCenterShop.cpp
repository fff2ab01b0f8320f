/*
 * Fills one list with the shop's entries when the panel reaches the stage. initializeHandler sets
 * the header, has the inherited setList make the list control, and then addList places that
 * control and hands it the rows that shopEntries returns, so the two calls must stay in that
 * order. The panel keeps no state of its own.
 */
#include "com/pelvan/game/ui/panel/PanelCenterShop.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalFunction;
using platform::Value;

PanelCenterShop::PanelCenterShop() = default;
PanelCenterShop::~PanelCenterShop() = default;

Value PanelCenterShop::shopEntries() {
    auto entry = [](const char* name, int title) { return Value::newObject({{"name", name}, {"title", title}}); };
    Value entries = Value::newArray();
    entries.push(entry("center_shop_coin", GlobalFunction::checkIOSvip() ? 20094 : 20224));
    entries.push(entry("center_casino", 20058));
    entries.push(entry("center_shop_energy", 20095));
    entries.push(entry("center_shop_avatar", 20096));
    entries.push(entry("center_shop_friend", 20097));
    // A negative result is the open case here; zero or more leaves the row out.
    if (GlobalFunction::checkGameFunIsOpenByType("center_pvp") < 0) entries.push(entry("center_shop_pvp", 20098));
    return entries;
}

void PanelCenterShop::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setHeaderFun(global::text(20093), "", false);
    setList();
    addList();
}

void PanelCenterShop::addList() {
    // Without a list control from setList there is nothing to place or fill.
    if (!mList) return;
    // The offset is taken from mListY, not from the list's current y, so a repeated call does not
    // move it up again.
    mList->setY(mListY - 50);
    setListHeight(50);
    setListTimer(mList, shopEntries(), element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

}  // namespace com::pelvan::game::ui::panel
