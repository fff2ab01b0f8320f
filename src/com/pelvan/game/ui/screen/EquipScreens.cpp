/*
 * Gives the panel registry one factory for each equipment screen and lets the row classes register
 * themselves. Nothing is built here: a screen comes into being when its factory is called, and
 * each call makes a new one, so no state passes from one opening to the next through these
 * functions. The lambdas capture nothing and can therefore outlive the call that registers them.
 */
#include "com/pelvan/game/ui/screen/EquipScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ItemEquipAward.h"
#include "com/pelvan/game/ui/element/ItemEquipBook.h"
#include "com/pelvan/game/ui/element/ItemEquipRender.h"
#include "com/pelvan/game/ui/element/ItemEquipSelect.h"
#include "com/pelvan/game/ui/element/ItemEquipSell.h"
#include "com/pelvan/game/ui/screen/PanelEquipBook.h"
#include "com/pelvan/game/ui/screen/PanelEquipBookSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipChange.h"
#include "com/pelvan/game/ui/screen/PanelEquipInfoSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipMagic.h"
#include "com/pelvan/game/ui/screen/PanelEquipRise.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "com/pelvan/game/ui/screen/PanelEquipWash.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::screen {

void EquipScreens::register_() {
    // The arguments arrive as a list and the change screen gets element 0, so its opener has to
    // put the data in first place.
    PanelRegistry::register_(PanelEquipChange::CLASS_NAME,
                             [](const platform::Value& args) { return std::make_shared<PanelEquipChange>(args[std::size_t{0}]); });
    // No header named after PanelEquipAttrs is included above. Its declaration comes in through
    // another include, so removing one that looks superfluous can break this line.
    PanelRegistry::register_(PanelEquipAttrs::CLASS_NAME,
                             [](const platform::Value& args) { return std::make_shared<PanelEquipAttrs>(args[std::size_t{0}]); });
    // From here on the factories ignore the arguments; data passed when opening one of these
    // screens does not reach its constructor.
    PanelRegistry::register_(PanelEquipInfoSelect::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipInfoSelect>(); });
    PanelRegistry::register_(PanelEquipSellSelect::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipSellSelect>(); });
    PanelRegistry::register_(PanelEquipRise::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipRise>(); });
    PanelRegistry::register_(PanelEquipMagic::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipMagic>(); });
    PanelRegistry::register_(PanelEquipWash::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipWash>(); });
    PanelRegistry::register_(PanelEquipBook::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipBook>(); });
    PanelRegistry::register_(PanelEquipBookSelect::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelEquipBookSelect>(); });
    // Each row class supplies its own registration, so a new row type needs both its include and a
    // call here.
    element::ItemEquipSelect::registerRow();
    element::ItemEquip::registerRow();
    element::ItemEquipAward::registerRow();
    element::ItemEquipRender::registerRow();
    element::ItemEquipSell::registerRow();
}

}  // namespace com::pelvan::game::ui::screen
