/*
 * Enters the ranking panels in two different registries and then registers the row types their
 * lists use. Nothing is built here: the registries only receive factories, so this has to run
 * before a panel is opened.
 */
#include "com/pelvan/game/ui/panel/RankingScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemActivityList.h"
#include "com/pelvan/game/ui/element/ItemActivityRank.h"
#include "com/pelvan/game/ui/element/ItemActivityRankLevel.h"
#include "com/pelvan/game/ui/element/ItemSpendRankRows.h"
#include "com/pelvan/game/ui/panel/PanelActivityRank.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankLevel.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankList.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRankInfo.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void RankingScreens::register_() {
    using screen::PanelRegistry;
    // These two are pages inside the event hub, so they go to PanelCenterActivity under their
    // activity id, with factories that take no argument.
    screen::PanelCenterActivity::registerPanel(PanelActivityRank::ACTIVITY_ID,
                                               [] { return std::make_shared<PanelActivityRank>(); });
    screen::PanelCenterActivity::registerPanel(PanelActivityRankLevel::ACTIVITY_ID,
                                               [] { return std::make_shared<PanelActivityRankLevel>(); });
    // The remaining three are panels of their own, found in the general registry by class name.
    // Their factories must accept a Value to fit its signature, but ignore it.
    PanelRegistry::register_(PanelActivityRankList::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivityRankList>(); });
    PanelRegistry::register_(PanelActivitySpendRankInfo::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivitySpendRankInfo>(); });
    PanelRegistry::register_(PanelActivitySpendRankList::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivitySpendRankList>(); });
    // Rows are registered apart from the panels, so a new list panel with its own row type needs
    // an entry in both places.
    element::ItemActivityRank::registerRow();
    element::ItemActivityList::registerRow();
    element::ItemActivityRankLevel::registerRow();
    element::ItemSpendRankInfo::registerRow();
    element::ItemSpendRankList::registerRow();
}

}  // namespace com::pelvan::game::ui::panel
