/*
 * Fills three lookup tables with factories for the hero-offering panels and picker rows: the panel
 * registry, the activity centre's page table and the row registry. A factory builds a new object
 * when it is called, so registering creates no panel or row. The morph choice and the morph
 * confirmation stand in two tables, under their class name and under a short key, and can
 * therefore be reached by either road.
 */
#include "com/pelvan/game/ui/panel/HeroOfferingScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemActivityOfferingRows.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/PanelActivityExpedition.h"
#include "com/pelvan/game/ui/panel/PanelActivityExpeditionSelect.h"
#include "com/pelvan/game/ui/panel/PanelActivityMorph.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void HeroOfferingScreens::register_() {
    using screen::PanelRegistry;
    using Args = const platform::Value&;
    // The registry hands its factories an argument value; this panel takes nothing from it, while
    // the reward pop-up further down needs element 0.
    PanelRegistry::register_(PanelActivityExpedition::CLASS_NAME,
                             [](Args) { return std::make_shared<PanelActivityExpedition>(); });
    PanelRegistry::register_(PanelActivityExpeditionSelect::CLASS_NAME,
                             [](Args) { return std::make_shared<PanelActivityExpeditionSelect>(); });
    // The reward pop-up: [the gained heroes].
    PanelRegistry::register_(PanelActivityExpeditionAward::CLASS_NAME,
                             [](Args args) { return std::make_shared<PanelActivityExpeditionAward>(args[0]); });
    PanelRegistry::register_(PanelActivityMorphSelect::CLASS_NAME,
                             [](Args) { return std::make_shared<PanelActivityMorphSelect>(); });
    PanelRegistry::register_(PanelActivityMorphUp::CLASS_NAME, [](Args) { return std::make_shared<PanelActivityMorphUp>(); });
    screen::PanelCenterActivity::registerPanel(PanelActivityMorph::ACTIVITY_ID,
                                               [] { return std::make_shared<PanelActivityMorph>(); });
    // These two keys are plain strings here, so code that asks the activity centre for these pages
    // must spell them identically.
    screen::PanelCenterActivity::registerPanel("morph_select", [] { return std::make_shared<PanelActivityMorphSelect>(); });
    screen::PanelCenterActivity::registerPanel("morph_up", [] { return std::make_shared<PanelActivityMorphUp>(); });
    // Rows are looked up by class name as well, and their factories take no arguments.
    element::ItemRowRegistry::register_(element::ItemActivityExpeditionSelect::CLASS_NAME,
                                        [] { return std::make_shared<element::ItemActivityExpeditionSelect>(); });
    element::ItemRowRegistry::register_(element::ItemActivityMorphSelect::CLASS_NAME,
                                        [] { return std::make_shared<element::ItemActivityMorphSelect>(); });
}

}  // namespace com::pelvan::game::ui::panel
